/*
 * Runs a dialog modally while test code acts from inside its message loop, and reads what the
 * pages report from a log. SetUp opens the host window and marks the log's current length, and the
 * note lookups skip entries before that mark. Waiting is done by pumping messages, so the dialog
 * and its page stay alive meanwhile.
 */
#include "dialog_fixture.h"

#include <map>

#include "gui_helpers.h"
#include "kit/notify_center.h"
#include "scratch_dir.h"
#include "test_env.h"

void DialogTest::SetUp() {
  BrowserHostTest::SetUp();
  WriteStandinSettings(
      "[UrlManager]\r\nOpenExternal=record\r\n"
      "[GameManager]\r\nClientVersion=3.14.15\r\n"
      "[AuthorityManager]\r\nKind1=1\r\n");
  config = dir + L"\\host.ini";
  scratch::WriteFile(config, "[main]\r\n");
  Open(config);
  window->CenterWindow(::GetDesktopWindow());
  window->ShowWindow(SW_SHOWNORMAL);
  notesBefore = testenv::ReadEvents(L"page-log.jsonl").size();
}

void DialogTest::TearDown() {
  BrowserHostTest::TearDown();
  WriteStandinSettings("");
}

// The work is queued first because DoModal doesn't return until the dialog ends.
INT_PTR DialogTest::Run(SZTHostDialog& dialog, const std::function<void()>& during) {
  SOUI::SNotifyCenter::getSingletonPtr()->RunOnUIAsync([&dialog, during] {
    during();
    // A dialog the test did not end (or that a failed check left open) ends with -1 after a while.
    if (!kittest::PumpUntil([&] { return !dialog.IsWindow() || !::IsWindowVisible(dialog.m_hWnd); }, 20000)) {
      dialog.EndDialog(-1);
    }
  });
  return dialog.DoModal(window->m_hWnd);
}

std::vector<Json::Value> DialogTest::Notes(const std::string& tag, int ms) {
  std::vector<Json::Value> found;
  kittest::PumpUntil(
      [&] {
        // Each poll reads the whole log again, so earlier matches are dropped to avoid duplicates.
        found.clear();
        const std::vector<Json::Value> all = testenv::ReadEvents(L"page-log.jsonl");
        for (size_t i = notesBefore; i < all.size(); ++i) {
          if (all[i]["said"]["tag"].asString() == tag) found.push_back(all[i]);
        }
        return !found.empty();
      },
      ms);
  return found;
}

Json::Value DialogTest::Note(const std::string& tag, int ms) {
  const std::vector<Json::Value> notes = Notes(tag, ms);
  return notes.empty() ? Json::Value() : notes.back()["said"];
}

// Returns false as soon as a note appears; success takes the full wait.
bool DialogTest::NoNote(const std::string& tag, int ms) { return Notes(tag, ms).empty(); }

bool DialogTest::WaitLoaded(const std::wstring& url, int ms) {
  return kittest::PumpUntil(
      [&] {
        // One millisecond makes this a quick look, as the outer loop does the waiting.
        for (const Json::Value& n : Notes("loaded", 1)) {
          if (testenv::Wide(n["said"]["href"].asString()).rfind(url, 0) == 0) return true;
        }
        return false;
      },
      ms);
}

namespace {
// Keyed by timer id, because a plain timer callback can't capture its condition and action.
std::map<UINT_PTR, std::pair<std::function<bool()>, std::function<void()>>>& Waiting() {
  static std::map<UINT_PTR, std::pair<std::function<bool()>, std::function<void()>>> waiting;
  return waiting;
}
}  // namespace

void DialogTest::When(std::function<bool()> ready, std::function<void()> action) {
  const UINT_PTR id = SetTimer(nullptr, 0, 50, [](HWND, UINT, UINT_PTR timer, DWORD) {
    auto it = Waiting().find(timer);
    if (it == Waiting().end() || !it->second.first()) return;
    // The timer and its entry go before the action runs: an action that pumps messages would
    // otherwise be started again by the next tick.
    KillTimer(nullptr, timer);
    auto action = std::move(it->second.second);
    Waiting().erase(it);
    action();
  });
  Waiting()[id] = {std::move(ready), std::move(action)};
}

void DialogTest::Script(SOUI::SBaseBrowserEx* browser, const std::wstring& script) {
  if (browser) browser->ExecuteScript(script.c_str());
}

void DialogTest::ClickControl(SOUI::SHostWnd& host, const wchar_t* name) {
  SOUI::SWindow* w = host.FindChildByName(name);
  if (!w) return;
  POINT p = kittest::CenterOf(w);
  ClientToScreen(host.m_hWnd, &p);
  kittest::RealClick(p);
}

std::wstring PageAt(const char* name, const char* host, const char* scheme, int port) {
  return testenv::Wide(std::string(scheme) + "://" + host + ":" + std::to_string(port) + "/pages/" + name);
}
