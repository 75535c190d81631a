// The main window in this process: its looks, its handlers and what the workers' messages do to it.
#include <filesystem>
#include <fstream>

#include "controls/button_ex.h"
#include "controls/shell_tray.h"
#include "deploy/byte_size.h"
#include "main_dlg_fixture.h"
#include "controls/tray_notify_event.h"
#include "test_env.h"
#include "tray_reader.h"

namespace {

using namespace SOUI;

const wchar_t kDefaultFolder[] = L"C:\\Program Files (x86)\\Tallisko";

// An empty scratch folder under the test output (an old one is deleted).
std::wstring Scratch(const std::wstring& name) {
  const std::filesystem::path folder = std::filesystem::path(testenv::OutDir()) / name;
  std::error_code ec;
  std::filesystem::remove_all(folder, ec);
  std::filesystem::create_directories(folder);
  return folder.wstring();
}

TEST_F(MainDlgTest, InstallLookWaitsForTheRiskNotice) {
  OpenInstaller();
  EXPECT_TRUE(Visible(L"btn_vantor_deploy"));
  EXPECT_FALSE(Enabled(L"btn_vantor_deploy"));
  EXPECT_TRUE(Visible(L"img_vantor_user_agreement"));
  EXPECT_TRUE(Visible(L"vantor_check_user_agreement"));
  EXPECT_FALSE(Checked(L"vantor_check_user_agreement"));
  EXPECT_TRUE(Visible(L"btn_custom_installation"));
  for (const wchar_t* hidden : {L"txt_install_time", L"vantor_progress_control", L"vantor_btn_no_uninstall",
                                L"vantor_btn_uninstall"}) {
    EXPECT_FALSE(Visible(hidden)) << testing::PrintToString(std::wstring(hidden));
  }
  EXPECT_TRUE(Enabled(L"vantor_btn_close"));
  EXPECT_EQ(Text(L"txt_install_location"), kDefaultFolder);
  EXPECT_FALSE(Text(L"txt_disk_space").IsEmpty()) << "free space of C:";
  EXPECT_EQ(Height(), 405);
  // The size probe's answer from the package server reaches the panel.
  std::error_code ec;
  const auto package = std::filesystem::file_size(std::filesystem::path(testenv::PackageDir()) / L"Tallisko.zip", ec);
  ASSERT_FALSE(ec);
  EXPECT_TRUE(kittest::PumpUntil([&] { return !Text(L"txt_package_size").IsEmpty(); }, 60000));
  EXPECT_EQ(Text(L"txt_package_size"), FormatByteSize(static_cast<std::int64_t>(package)).c_str());
}

TEST_F(MainDlgTest, TickingTheRiskNoticeEnablesDeployAndUntickingDisablesIt) {
  OpenInstaller();
  for (bool ticked : {true, false, true, false}) {
    Click(L"vantor_check_user_agreement");
    EXPECT_EQ(Checked(L"vantor_check_user_agreement"), ticked);
    EXPECT_EQ(Enabled(L"btn_vantor_deploy"), ticked);
  }
}

TEST_F(MainDlgTest, CustomInstallOpensAndClosesTheLocationPanel) {
  OpenInstaller();
  SWindow* strip = Find(L"img_vantor_user_agreement");
  SWindow* button = Find(L"btn_custom_installation");
  ASSERT_TRUE(strip && button && button->IsClass(L"buttonex"));
  // The icon's two frames are a white chevron pointing down (closed) and up (open): in the icon's
  // middle column the chevron's point is low in the 12 x 12 icon when closed and high when open.
  auto chevronPoint = [&] {
    SAutoRefPtr<IRenderTarget> rt;
    EXPECT_TRUE(dlg->RenderOffscreen(&rt));
    CRect rc = button->GetWindowRect();
    int brightest = -1, row = -1;
    for (int y = rc.top; y < rc.top + 12; ++y) {
      const DWORD p = rt->GetPixel(rc.left + 68 + 6, y);
      const int light = static_cast<int>((p & 0xFF) + ((p >> 8) & 0xFF) + ((p >> 16) & 0xFF));
      if (light > brightest) brightest = light, row = y - rc.top;
    }
    return row;
  };
  const int closed = chevronPoint();
  EXPECT_GE(closed, 6);
  for (bool open : {true, false, true, false}) {
    Click(L"btn_custom_installation");
    EXPECT_EQ(Height(), open ? 517 : 405);
    EXPECT_EQ(strip->GetSkin()->GetName(), open ? L"skin_vantor_user_agreement_bkg2" : L"skin_vantor_user_agreement_bkg");
    EXPECT_EQ(static_cast<SButtonEx*>(button)->GetIconIndex(), open ? 1 : 0);
    if (open) EXPECT_LE(chevronPoint(), closed - 3) << "icon frame 1";
    else EXPECT_EQ(chevronPoint(), closed) << "icon frame 0";
  }
  Click(L"btn_custom_installation");
  EXPECT_TRUE(Visible(L"wnd_install_location"));
  EXPECT_TRUE(Visible(L"btn_select_install_location"));
}

// The window grows by the install-location panel; grown, it stays inside its monitor's work area:
// at 100 % dragged down to the bottom of the screen, and at 125 % centred on this 1024 x 768
// screen, where it would reach 9 px below the bottom.
TEST_F(MainDlgTest, OpeningTheLocationPanelKeepsTheGrownWindowInsideTheWorkArea) {
  struct Case {
    int scale;
    bool draggedToTheBottom;
  };
  for (const Case& c : {Case{100, true}, Case{125, false}}) {
    SCOPED_TRACE(testing::Message() << c.scale << " %");
    OpenInstaller();
    if (c.scale != 100) dlg->SetScale(c.scale, nullptr);
    MONITORINFO monitor{};
    monitor.cbSize = sizeof monitor;
    ASSERT_TRUE(GetMonitorInfoW(MonitorFromWindow(hwnd(), MONITOR_DEFAULTTONEAREST), &monitor));
    const RECT work = monitor.rcWork;
    RECT before{};
    GetWindowRect(hwnd(), &before);
    if (c.draggedToTheBottom) {
      SetWindowPos(hwnd(), nullptr, before.left, work.bottom - (before.bottom - before.top), 0, 0,
                   SWP_NOSIZE | SWP_NOZORDER);
    } else {
      dlg->CenterWindow(hwnd());
    }
    GetWindowRect(hwnd(), &before);
    const int grown = MulDiv(517, c.scale, 100);
    ASSERT_GE(before.top, work.top);
    ASSERT_GT(before.top + grown, work.bottom) << "grown in place, it would not fit";

    dlg->GetRoot()->UpdateLayout();
    POINT p = kittest::CenterOf(Find(L"btn_custom_installation"));
    ClientToScreen(hwnd(), &p);
    kittest::RealClick(p);
    Pump();
    RECT after{};
    GetWindowRect(hwnd(), &after);
    EXPECT_EQ(after.bottom - after.top, grown);
    EXPECT_EQ(after.left, before.left);
    EXPECT_GE(after.top, work.top);
    EXPECT_LE(after.bottom, work.bottom);
    dlg.reset();
    Pump();
  }
}

// Drives the folder dialog from inside its own message loop: cancels it, or types a folder into its
// name box and confirms (a dialog that opened the typed folder instead is confirmed once more, which
// picks the folder it shows).
struct FolderDialogDriver {
  static inline std::wstring folder;  // empty: cancel
  static inline std::wstring title;
  static inline int confirmations = 0;
  static void CALLBACK Tick(HWND, UINT, UINT_PTR, DWORD) {
    HWND box = FindWindowW(L"#32770", L"请选择安装位置");
    if (!box || !IsWindowVisible(box)) return;
    wchar_t text[64] = {};
    GetWindowTextW(box, text, 64);
    title = text;
    if (folder.empty() || confirmations >= 2) {
      PostMessageW(box, WM_COMMAND, IDCANCEL, 0);
      return;
    }
    // The dialog's name box: a combo box 1148 on Windows, an edit 1152 under Wine.
    HWND name = GetDlgItem(box, 1148);
    if (!name) name = GetDlgItem(box, 1152);
    SetWindowTextW(name, confirmations == 0 ? folder.c_str() : L"");
    PostMessageW(box, WM_COMMAND, IDOK, 0);
    ++confirmations;
  }
};

TEST_F(MainDlgTest, ChangingTheFolderPutsTheProductInsideThePickedOne) {
  const std::wstring picked = Scratch(L"main_dlg_picked");
  OpenInstaller();
  Click(L"btn_custom_installation");
  const SStringW space = Text(L"txt_disk_space");
  UINT_PTR timer = SetTimer(nullptr, 0, 100, FolderDialogDriver::Tick);
  FolderDialogDriver::folder.clear();
  Click(L"btn_select_install_location");  // cancelled: nothing changes
  EXPECT_EQ(FolderDialogDriver::title, L"请选择安装位置");
  EXPECT_EQ(Text(L"txt_install_location"), kDefaultFolder);
  FolderDialogDriver::folder = picked;
  FolderDialogDriver::confirmations = 0;
  Click(L"btn_select_install_location");
  KillTimer(nullptr, timer);
  EXPECT_EQ(Text(L"txt_install_location"), (picked + L"\\Tallisko").c_str());
  EXPECT_FALSE(Text(L"txt_disk_space").IsEmpty());
}

TEST_F(MainDlgTest, WorkerCodesMoveTheBarAndEndInAClosableFailureOrSuccessText) {
  OpenInstaller();
  struct Case {
    int code;
    int percent;  // -1: no record
    int bar;      // the bar's value after it
    const wchar_t* status;  // null: unchanged
    bool close_enabled;
  } cases[] = {
      {1, 37, 37, nullptr, false},
      {1, -1, 37, nullptr, false},      // no record: nothing to show
      {5, 60, 60, nullptr, false},
      {3, 90, 60, nullptr, false},      // never posted: nothing
      {9, 90, 60, nullptr, false},      // not a code: nothing
      {2, -1, 60, L"解压失败", true},
      {4, -1, 60, L"下载失败", true},
      {7, -1, 60, L"卸载失败", true},
      {7, 100, 60, L"卸载失败", true},  // the clean worker's record of 7 is not shown
  };
  auto* progress = static_cast<SProgress*>(Find(L"vantor_progress_control"));
  ASSERT_TRUE(progress && Find(L"vantor_btn_close") && Find(L"txt_install_time"));
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "code " << c.code << " percent " << c.percent);
    Find(L"vantor_btn_close")->EnableWindow(FALSE);  // busy, as the installing and uninstalling looks are
    Find(L"txt_install_time")->SetWindowText(L"busy");
    std::unique_ptr<DeployProgressRecord> record;
    if (c.percent >= 0) {
      record = std::make_unique<DeployProgressRecord>();
      record->percent = c.percent;
      record->first = L"1.5 MB/s";
      record->second = L"剩余 10 秒";
    }
    ASSERT_TRUE(PostDeployProgress(hwnd(), c.code, std::move(record)));
    Pump();
    EXPECT_EQ(progress->GetValue(), c.bar);
    EXPECT_EQ(Text(L"txt_install_time"), c.status ? c.status : L"busy");
    EXPECT_EQ(Enabled(L"vantor_btn_close"), c.close_enabled);
    EXPECT_TRUE(IsWindow(hwnd()));
  }
}

TEST_F(MainDlgTest, EveryPostedRecordIsFreedAlsoForCodesThatShowNothing) {
  OpenInstaller();
  for (int code : {1, 2, 3, 4, 5, 7, 9, -1}) {
    TrackedRecord tracked(50);
    ASSERT_FALSE(tracked.Freed());
    ASSERT_TRUE(PostDeployProgress(hwnd(), code, std::move(tracked.record)));
    Pump();
    EXPECT_TRUE(tracked.Freed()) << "code " << code;
  }
  // The size record too.
  TrackedRecord size(0, L"12 MB");
  ASSERT_TRUE(PostMessageW(hwnd(), UM_PACKAGE_SIZE, reinterpret_cast<WPARAM>(size.record.release()), 0));
  Pump();
  EXPECT_TRUE(size.Freed());
}

TEST_F(MainDlgTest, PackageSizeShowsTheSizeText) {
  OpenInstaller();
  // The probe's own answer comes first, so that it cannot overwrite the texts posted here.
  ASSERT_TRUE(kittest::PumpUntil([&] { return !Text(L"txt_package_size").IsEmpty(); }, 60000));
  for (const wchar_t* text : {L"12 MB", L"", L"1023 KB"}) {
    ASSERT_TRUE(PostPackageSize(hwnd(), text));
    Pump();
    EXPECT_EQ(Text(L"txt_package_size"), text);
  }
  ASSERT_TRUE(PostMessageW(hwnd(), UM_PACKAGE_SIZE, 0, 0));  // no record: nothing changes
  Pump();
  EXPECT_EQ(Text(L"txt_package_size"), L"1023 KB");
}

TEST_F(MainDlgTest, OnlyTheTrayMenusExitCommandClosesTheWindow) {
  OpenInstaller();
  struct Case {
    WORD notify, id;
  } others[] = {{0, 1}, {0, 5}, {0, 7}, {0, 2}, {1, 6}, {0, 0}};
  for (const Case& c : others) {
    dlg->SendMessage(WM_COMMAND, MAKEWPARAM(c.id, c.notify), 0);
    Pump();
    EXPECT_TRUE(IsWindow(hwnd()) && IsWindowVisible(hwnd())) << "notify " << c.notify << " id " << c.id;
  }
  HWND window = hwnd();
  dlg->SendMessage(WM_COMMAND, MAKEWPARAM(6, 0), 0);
  Pump();
  EXPECT_FALSE(IsWindow(window));
}

TEST_F(MainDlgTest, CloseButtonEscapeAndWmCloseEachEndTheWindow) {
  for (int way = 0; way < 3; ++way) {
    OpenInstaller();
    HWND window = hwnd();
    if (way == 0) Click(L"vantor_btn_close");
    if (way == 1) {
      dlg->SendMessage(WM_KEYDOWN, VK_ESCAPE, 0);
      dlg->SendMessage(WM_KEYUP, VK_ESCAPE, 0);
    }
    if (way == 2) dlg->PostMessage(WM_CLOSE);
    Pump();
    EXPECT_FALSE(IsWindow(window)) << "way " << way;
    dlg.reset();
  }
}

TEST_F(MainDlgTest, UninstallModeShowsOnlyTheTwoUninstallButtons) {
  OpenUninstaller(Scratch(L"main_dlg_uninstall_look"));
  EXPECT_TRUE(Visible(L"vantor_btn_no_uninstall"));
  EXPECT_TRUE(Visible(L"vantor_btn_uninstall"));
  EXPECT_EQ(Text(L"vantor_btn_no_uninstall"), L"我再想想");
  EXPECT_EQ(Text(L"vantor_btn_uninstall"), L"立即卸载");
  for (const wchar_t* hidden : {L"btn_vantor_deploy", L"img_vantor_user_agreement", L"vantor_check_user_agreement",
                                L"btn_custom_installation", L"vantor_progress_control", L"txt_install_time"}) {
    EXPECT_FALSE(Visible(hidden)) << testing::PrintToString(std::wstring(hidden));
  }
  EXPECT_EQ(Text(L"txt_install_location"), kDefaultFolder) << "the panel is not updated in this mode";
  HWND window = hwnd();
  Click(L"vantor_btn_no_uninstall");  // "我再想想" keeps the product
  EXPECT_FALSE(IsWindow(window));
}

// A folder that cannot be made: no download starts, and the window does not stay busy.
TEST_F(MainDlgTest, DeployIntoAFolderThatCannotBeMadeEndsClosable) {
  const std::wstring scratch = Scratch(L"main_dlg_deploy_blocked");
  std::ofstream(std::filesystem::path(scratch) / L"file") << "a file, not a folder";
  OpenInstaller(scratch + L"\\file\\Tallisko");
  Click(L"btn_custom_installation");
  ASSERT_EQ(Height(), 517);
  Click(L"vantor_check_user_agreement");
  ASSERT_TRUE(Enabled(L"btn_vantor_deploy"));
  Click(L"btn_vantor_deploy");
  EXPECT_EQ(Text(L"txt_install_time"), L"下载失败");
  EXPECT_TRUE(Enabled(L"vantor_btn_close"));
  EXPECT_TRUE(Visible(L"txt_install_time"));
  EXPECT_TRUE(Visible(L"vantor_progress_control"));
  EXPECT_FALSE(Visible(L"btn_vantor_deploy"));
  EXPECT_FALSE(Visible(L"btn_custom_installation"));
  EXPECT_EQ(Height(), 405) << "the installing look closes the panel";
  HWND window = hwnd();
  Click(L"vantor_btn_close");
  EXPECT_FALSE(IsWindow(window));
}

// A missing install folder: no clean-up starts, and the window does not stay busy.
TEST_F(MainDlgTest, UninstallOfAMissingFolderEndsClosable) {
  OpenUninstaller(Scratch(L"main_dlg_uninstall_missing") + L"\\not-there");
  Click(L"vantor_btn_uninstall");
  EXPECT_EQ(Text(L"txt_install_time"), L"卸载失败");
  EXPECT_TRUE(Visible(L"txt_install_time"));
  EXPECT_TRUE(Enabled(L"vantor_btn_close"));
  EXPECT_FALSE(Visible(L"vantor_btn_uninstall"));
  EXPECT_FALSE(Visible(L"vantor_btn_no_uninstall"));
}

// Adds a plain window of that name to the window's tree, as a layout with more buttons would have.
void AddButton(MainDlg& dlg, SApplication* app, const wchar_t* name) {
  SWindow* button = app->CreateWindowByName(L"window");
  button->SetName(name);
  dlg.GetRoot()->InsertChild(button);
  button->Release();
}

TEST_F(MainDlgTest, MinimiseMaximiseAndRestoreButtonsALayoutMayAddWork) {
  OpenInstaller();
  for (const wchar_t* name : {L"btn_min", L"btn_max", L"btn_restore"}) AddButton(*dlg, app(), name);
  dlg->SendMessage(WM_SIZE, SIZE_MAXIMIZED, MAKELPARAM(720, 405));
  EXPECT_TRUE(Visible(L"btn_restore"));
  EXPECT_FALSE(Visible(L"btn_max"));
  dlg->SendMessage(WM_SIZE, SIZE_RESTORED, MAKELPARAM(720, 405));
  EXPECT_FALSE(Visible(L"btn_restore"));
  EXPECT_TRUE(Visible(L"btn_max"));
  dlg->SendMessage(WM_SIZE, SIZE_MINIMIZED, 0);  // other sizes change nothing
  EXPECT_FALSE(Visible(L"btn_restore"));
  EXPECT_TRUE(Visible(L"btn_max"));

  Find(L"btn_min")->FireCommand();
  Pump();
  EXPECT_TRUE(IsIconic(hwnd()));
  Find(L"btn_restore")->FireCommand();
  Pump();
  EXPECT_FALSE(IsIconic(hwnd()));
  EXPECT_EQ(Height(), 405);
}

TEST_F(MainDlgTest, LanguageButtonsSwitchTheTranslatorAndLeaveTheTextsAsWritten) {
  OpenInstaller();
  const SStringW notice = Text(L"vantor_check_user_agreement");
  for (const wchar_t* name : {L"jp", L"zh_cn"}) AddButton(*dlg, app(), name);
  struct Case {
    const wchar_t* button;
    const wchar_t* language;
    const wchar_t* ok;
  } cases[] = {{L"jp", L"日本语", L"OK"}, {L"zh_cn", L"简体中文", L"确定"}};
  for (const Case& c : cases) {
    ASSERT_NE(Find(c.button), nullptr);
    Find(c.button)->FireCommand();
    EXPECT_EQ(app()->GetTranslator()->GetLanguage(), c.language);
    EXPECT_EQ(app()->tr(L"ok", L"messagebox"), c.ok);
    EXPECT_EQ(Text(L"vantor_check_user_agreement"), notice);
  }
}

TEST_F(MainDlgTest, TrayLeftClickHidesAndShowsRightClickOpensTheTrayMenu) {
  OpenInstaller();
  SWindow* root = dlg->GetRoot();
  EventTrayNotify left(root, 2135, 100, WM_LBUTTONDOWN);
  dlg->OnEventTrayNotify(&left);
  EXPECT_FALSE(IsWindowVisible(hwnd()));
  dlg->OnEventTrayNotify(&left);
  EXPECT_TRUE(IsWindowVisible(hwnd()));

  // While the menu runs its own loop, a timer reads it and closes it.
  static int items = 0, last_id = -1;
  static wchar_t last_text[32];
  items = 0;
  last_id = -1;
  last_text[0] = 0;
  UINT_PTR timer = SetTimer(nullptr, 0, 50, [](HWND, UINT, UINT_PTR, DWORD) {
    HWND popup = FindWindowW(L"#32768", nullptr);
    if (!popup || !IsWindowVisible(popup)) return;
    HMENU menu = reinterpret_cast<HMENU>(SendMessageW(popup, MN_GETHMENU, 0, 0));
    items = GetMenuItemCount(menu);
    if (items > 0) {
      last_id = static_cast<int>(GetMenuItemID(menu, items - 1));
      GetMenuStringW(menu, items - 1, last_text, 32, MF_BYPOSITION);
    }
    EndMenu();
  });
  EventTrayNotify right(root, 2135, 100, WM_RBUTTONDOWN);
  dlg->OnEventTrayNotify(&right);  // returns when the menu has closed
  KillTimer(nullptr, timer);
  EXPECT_GT(items, 0);
  EXPECT_EQ(last_id, 6);
  EXPECT_STREQ(last_text, L"退出");
  EXPECT_TRUE(IsWindow(hwnd())) << "closing the menu without a choice changes nothing";
}

TEST_F(MainDlgTest, ATrayIconInTheWindowReachesItsHandlerWithRealClicks) {
  OpenInstaller();
  // A layout with a tray icon: its element added to the window's tree. It shows the program's icon;
  // the test gives it one of a single colour, so that it can be found in the notification area.
  pugi::xml_document doc;
  ASSERT_TRUE(doc.load_string(R"(<more><shellnotifyicon name="tray" tip="Tallisko"/></more>)"));
  dlg->GetRoot()->CreateChildren(doc.child("more"));
  auto* tray = dynamic_cast<SShellTray*>(Find(L"tray"));
  ASSERT_NE(tray, nullptr);
  const COLORREF red = RGB(0xF0, 0x10, 0x20);
  std::unique_ptr<std::remove_pointer_t<HICON>, decltype(&DestroyIcon)> redIcon(traytest::MakeSolidIcon(red), DestroyIcon);
  tray->HideTrayIcon();
  tray->PrepareNotifyData(tray->GetMsgWnd()->m_hWnd, redIcon.get(), L"Tallisko");
  tray->ShowTrayIcon();
  ASSERT_TRUE(traytest::WaitForIcon(red, true));
  const POINT icon = *traytest::FindIcon(red);
  kittest::RealClick(icon);
  EXPECT_TRUE(kittest::PumpUntil([&] { return !IsWindowVisible(hwnd()); })) << "a left click hides the window";
  // Not so soon that the shell takes the two clicks for a double click.
  kittest::PumpUntil([] { return false; }, static_cast<int>(GetDoubleClickTime()) + 100);
  kittest::RealClick(icon);
  EXPECT_TRUE(kittest::PumpUntil([&] { return IsWindowVisible(hwnd()) != FALSE; })) << "and the next shows it";

  // A right click opens the tray menu; a timer reads it while it runs and closes it.
  static int last_id;
  last_id = -1;
  UINT_PTR timer = SetTimer(nullptr, 0, 50, [](HWND, UINT, UINT_PTR, DWORD) {
    HWND popup = FindWindowW(L"#32768", nullptr);
    if (!popup || !IsWindowVisible(popup)) return;
    HMENU menu = reinterpret_cast<HMENU>(SendMessageW(popup, MN_GETHMENU, 0, 0));
    const int items = GetMenuItemCount(menu);
    if (items > 0) last_id = static_cast<int>(GetMenuItemID(menu, items - 1));
    EndMenu();
  });
  kittest::PumpUntil([] { return false; }, static_cast<int>(GetDoubleClickTime()) + 100);
  kittest::RealClick(icon, nullptr, kittest::MouseButton::kRight);
  EXPECT_TRUE(kittest::PumpUntil([] { return last_id != -1; }));
  KillTimer(nullptr, timer);
  EXPECT_EQ(last_id, 6) << "the tray menu, its exit item last";
  EXPECT_TRUE(IsWindowVisible(hwnd()));
}

}  // namespace
