// A real MainDlg window in this process, over the window kit set up as the program sets it up.
#pragma once

#include <memory>
#include <string>

#include "app_fixture.h"
#include "deploy/deploy_progress.h"
#include "gui_helpers.h"
#include "main_window/main_dlg.h"

class MainDlgTest : public AppKitTest {
 protected:
  void TearDown() override {
    dlg.reset();
    kittest::Pump();
    AppKitTest::TearDown();
  }

  // Creates, initialises and shows the window as the program does, with these start arguments.
  void Open(StartArguments start);
  void OpenInstaller(const std::wstring& folder = L"C:\\Program Files (x86)\\Tallisko") { Open({false, folder}); }
  void OpenUninstaller(const std::wstring& folder) { Open({true, folder}); }

  HWND hwnd() const { return dlg->m_hWnd; }
  // The control of that name; a missing one fails the test (and the helpers below answer empty,
  // false).
  SOUI::SWindow* Find(const wchar_t* name) const;
  SOUI::SStringW Text(const wchar_t* name) const;
  bool Visible(const wchar_t* name) const;
  bool Enabled(const wchar_t* name) const;
  bool Checked(const wchar_t* name) const;
  // A real click (mouse messages) in the middle of the control; messages waiting after it are handled.
  void Click(const wchar_t* name);
  // Window height in pixels.
  int Height() const;
  // Handles every message waiting for this thread.
  static void Pump() { kittest::Pump(); }

  std::unique_ptr<MainDlg> dlg;
};

// A record whose first text holds a large buffer of its own, so that the test can tell whether the
// window gave the record's memory back.
struct TrackedRecord {
  TrackedRecord(int percent, const std::wstring& first_text = L"");
  std::unique_ptr<DeployProgressRecord> record;
  const void* buffer;
  // True once the buffer's memory is no longer committed (the record was freed).
  bool Freed() const;
};
