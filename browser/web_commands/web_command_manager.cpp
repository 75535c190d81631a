/*
 * Carries out what a page asks for, by address or by numbered command. Execute decodes an address
 * value into the stored box record, which GetBoxParams hands out as a copy. RunCommand looks an id
 * up in a table filled by the constructor, and its box command acts on the live dialog instead of
 * the record. CheckUrl decides whether a navigation goes on. The public entry points that parse or
 * run page input catch exceptions and turn them into their fallback answer.
 */
#include "browser/web_commands/web_command_manager.h"

#include <algorithm>
#include <climits>
#include <cwctype>

#include "framework/framework_host.h"
#include "browser/popup_open.h"
#include "util/encoding.h"
#include "browser/web_commands/box_geometry.h"
#include "browser/web_commands/box_json.h"
#include "browser/clipboard_text.h"
#include "browser/web_commands/run_param.h"
#include "framework/zentari_services.h"
#include "browser/web_commands/web_command_owner.h"

namespace {

constexpr wchar_t kTargetMarker[] = L"#ztarg_";
constexpr int kTargetOutside = 8;  // flag: open the address outside

}  // namespace

WebCommandManager::WebCommandManager(WebCommandOwner* owner) : m_owner(owner) { RegisterCommands(); }

WebCommandManager::~WebCommandManager() = default;

void WebCommandManager::RegisterCommands() {
  // The table's entries capture this, so a copied manager would act on the one it was copied from;
  // copying is deleted in the class.
  m_commands[kWebCommandClose] = [this](const std::string& text) { return CloseOwner(text); };
  m_commands[kWebCommandJump] = [this](const std::string& text) { return CheckJump(text); };
  m_commands[kWebCommandBox] = [this](const std::string& text) { return ApplyBox(text); };
  m_commands[kWebCommandCopy] = [this](const std::string& text) { return CopyText(text); };
}

bool WebCommandManager::Execute(std::wstring url) {
  try {
    const std::wstring value = FindRunParam(url);
    if (value.empty()) return false;
    const std::string json = DecodeRunParam(value);
    return !json.empty() && ParseBoxJson(json);
  } catch (...) {
    return false;
  }
}

bool WebCommandManager::RunCommand(int id, std::string text) {
  try {
    // Looked up with find because operator[] would add an empty function for an unknown id, and
    // calling that throws.
    const auto command = m_commands.find(id);
    return command != m_commands.end() && command->second(text);
  } catch (...) {
    return false;
  }
}

bool WebCommandManager::CheckUrl(int /*transition*/, std::wstring url) {
  try {
    int flags = 0;
    const size_t marker = url.find(kTargetMarker);
    if (marker != std::wstring::npos) {
      // The flags are read before the resize cuts them off. sizeof counts the NUL, so 8 - 1 = 7
      // characters are skipped, and "#ztarg_8" gives 8.
      flags = ParseTargetFlags(url.substr(marker + (sizeof(kTargetMarker) / sizeof(wchar_t) - 1)));
      url.resize(marker);
    }
    // Only web addresses go outside: the host's opener would start a program for any other scheme.
    if (!(flags & kTargetOutside) || !IsWebAddress(url.c_str())) return true;
    IZentariFramework* host = GetFramework();
    auto* urls = host ? static_cast<IZentariUrlManager*>(host->GetInterface(IZentariUrlManager::kName)) : nullptr;
    // Without a host or its URL manager the answer is true, so the dialog loads the address
    // itself.
    if (!urls) return true;
    urls->OpenExternal(url.c_str());
    return false;
  } catch (...) {
    return true;
  }
}

BrowserBoxParams WebCommandManager::GetBoxParams() { return m_box; }

bool WebCommandManager::ParseBoxJson(const std::string& json) {
  try {
    Json::Value root;
    if (!ParseJsonObject(json, &root)) return false;
    const BoxMembers members = ReadBoxMembers(root);
    // Changes go into a copy, so an exception midway leaves the record whole. Members the text
    // lacks keep their values from earlier calls: a text with just a title keeps the last size.
    BrowserBoxParams box = m_box;
    box.valid = true;
    if (members.type) box.box_type = *members.type;
    if (members.size) {
      const SIZE page = ClampPageSize(*members.size, OwnerWorkArea());
      box.width = page.cx;
      box.height = page.cy;
    }
    if (members.title) box.title = *members.title;
    m_box = std::move(box);
    return true;
  } catch (...) {
    return false;
  }
}

int WebCommandManager::ParseTargetFlags(const std::wstring& text) {
  size_t i = 0;
  while (i < text.size() && std::iswspace(text[i])) ++i;
  const bool negative = i < text.size() && text[i] == L'-';
  if (i < text.size() && (text[i] == L'-' || text[i] == L'+')) ++i;
  long long value = 0;
  for (; i < text.size() && text[i] >= L'0' && text[i] <= L'9'; ++i) {
    // The cap at INT_MAX + 1 stops a long run of digits from overflowing, since the next step
    // stays near 21 billion. It is one above INT_MAX so that "-99999999999" still reaches INT_MIN;
    // without the sign, the final clamp gives INT_MAX.
    value = std::min<long long>(value * 10 + (text[i] - L'0'), static_cast<long long>(INT_MAX) + 1);
  }
  if (negative) value = -value;
  return static_cast<int>(std::clamp<long long>(value, INT_MIN, INT_MAX));
}

bool WebCommandManager::CloseOwner(const std::string& /*text*/) {
  if (m_owner) m_owner->EndDialog(1);
  return true;
}

bool WebCommandManager::CheckJump(const std::string& text) {
  // A jump request ("url", "jump_type", "box_size", "box_title") is not acted on: the answer says
  // whether the page sent one.
  Json::Value root;
  return ParseJsonObject(text, &root);
}

// Works on the dialog directly and leaves m_box alone; a "box_type" has no effect here. Any JSON
// object is answered with true, even when there is no owner or nothing to change.
bool WebCommandManager::ApplyBox(const std::string& text) {
  Json::Value root;
  if (!ParseJsonObject(text, &root)) return false;
  const BoxMembers members = ReadBoxMembers(root);
  if (!m_owner) return true;
  if (members.title && !members.title->empty()) m_owner->SetTitle(members.title->c_str());
  if (members.size) {
    const SIZE page = ClampPageSize(*members.size, OwnerWorkArea());
    // Negative sides were clamped to 0, so [-5, 600] and [0, 600] both leave the window as it is.
    if (page.cx != 0 && page.cy != 0) ResizeOwner(page);
  }
  return true;
}

void WebCommandManager::ResizeOwner(const SIZE& page) {
  HWND window = m_owner ? m_owner->OwnerWindow() : nullptr;
  // IsWindow guards against a handle whose window is already destroyed.
  if (window && IsWindow(window)) CenterBoxWindow(window, page);
}

bool WebCommandManager::CopyText(const std::string& text) {
  // The command's answer is false whether or not the text went on the clipboard.
  PutTextOnClipboardOrSay(Utf8ToUtf16(text), nullptr);
  return false;
}

RECT WebCommandManager::OwnerWorkArea() const {
  HWND window = m_owner ? m_owner->OwnerWindow() : nullptr;
  return WorkAreaNear(window && IsWindow(window) ? window : nullptr);
}
