// Accelerator texts such as "Esc", "Ctrl+S", "Alt+F4".
#include "kit/controls.h"

namespace SOUI {

// Packs the virtual key into the low byte and the modifier flags above it. "Ctrl+S" gives FCONTROL
// (0x08) shifted by 8 plus 'S' (0x53), so 0x0853. Zero stands for both empty and unparsable text,
// so a caller that must tell them apart has to look at the text too.
DWORD ParseAccel(const SStringW& textIn) {
  SStringW text(textIn);
  text.Trim();
  if (text.IsEmpty()) return 0;
  DWORD mods = 0;
  std::vector<SStringW> parts = SplitString(text, L'+');
  if (parts.empty()) return 0;
  // Stops before the last part, which is the key; one unknown modifier rejects the whole text.
  for (size_t i = 0; i + 1 < parts.size(); ++i) {
    SStringW m = parts[i];
    m.MakeLower();
    if (m == L"ctrl") mods |= FCONTROL;
    else if (m == L"alt") mods |= FALT;
    else if (m == L"shift") mods |= FSHIFT;
    else return 0;
  }
  SStringW key = parts.back();
  SStringW lower = key;
  lower.MakeLower();
  static const struct { const wchar_t* name; UINT vk; } named[] = {
      {L"esc", VK_ESCAPE}, {L"escape", VK_ESCAPE}, {L"enter", VK_RETURN}, {L"return", VK_RETURN},
      {L"space", VK_SPACE}, {L"tab", VK_TAB}, {L"backspace", VK_BACK}, {L"delete", VK_DELETE},
      {L"insert", VK_INSERT}, {L"home", VK_HOME}, {L"end", VK_END}, {L"pageup", VK_PRIOR},
      {L"pagedown", VK_NEXT}, {L"left", VK_LEFT}, {L"right", VK_RIGHT}, {L"up", VK_UP}, {L"down", VK_DOWN}};
  UINT vk = 0;
  for (auto& n : named) {
    if (lower == n.name) vk = n.vk;
  }
  // Virtual-key codes of letters and digits equal their upper-case character codes, so no table is
  // needed.
  if (!vk && key.GetLength() == 1) {
    wchar_t c = static_cast<wchar_t>(towupper(key[0]));
    if ((c >= L'A' && c <= L'Z') || (c >= L'0' && c <= L'9')) vk = c;
  }
  // "F4" parses to 4 and becomes VK_F1 + 3, which is VK_F4.
  if (!vk && lower.GetLength() >= 2 && lower[0] == L'f') {
    int n = 0;
    if (ParseInt(lower.Mid(1), n) && n >= 1 && n <= 12) vk = VK_F1 + static_cast<UINT>(n - 1);
  }
  return vk ? (vk | (mods << 8)) : 0;
}

}  // namespace SOUI
