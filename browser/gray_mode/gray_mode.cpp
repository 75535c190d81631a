/*
 * Reads the gray setting afresh on each IsGrayModeSet call, through a holder that pairs GetValue
 * with FreeValue.
 */
#include "browser/gray_mode/gray_mode.h"

#include <cwchar>

#include "framework/zentari_services.h"
#include "framework/framework_host.h"

GrayValueHolder::GrayValueHolder() {
  if (IZentariFramework* host = GetFramework()) {
    m_config = static_cast<IZentariGeneralConfig*>(host->GetInterface(IZentariGeneralConfig::kName));
  }
  if (m_config) m_value = m_config->GetValue(-1, L"main", L"gray", nullptr);
}

GrayValueHolder::~GrayValueHolder() {
  if (m_config) m_config->FreeValue(m_value);
}

bool GrayValueHolder::IsSet() const { return m_value && std::wcscmp(m_value, L"1") == 0; }

// The temporary holder lives until the return expression is evaluated, so the text is compared
// before it is freed.
bool IsGrayModeSet() { return GrayValueHolder().IsSet(); }

COLORREF GetGrayColour() { return 0xFF000000; }
