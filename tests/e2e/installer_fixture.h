// Common ground of the installer's end-to-end tests: a machine without the product before and
// after each test, the package server back to its good package, a folder of step screenshots per
// test, the install road as a step of other roads, and the collector's records of the run.
#pragma once

#include <gtest/gtest.h>
#include <json/json.h>

#include <memory>
#include <string>
#include <vector>

#include "installer_window.h"
#include "machine_state.h"
#include "status_text_reader.h"
#include "step_shots.h"

namespace e2e {

// build/installer/TalliskoSetup.exe, and the stand-in product the packages carry.
std::wstring InstallerExe();
std::wstring StandInProduct();

class InstallerTest : public ::testing::Test {
 protected:
  InstallerTest();
  void SetUp() override;
  void TearDown() override;

  // Starts the installer and waits for its window (asserts it came).
  InstallerWindow StartInstaller();
  // The whole install road with the good package, checked only as far as later steps need: the
  // window closes and the product runs from the install folder.
  void Install();
  // Ticks the risk notice, presses the deploy button and waits for the installing look (or the end).
  void TickAndDeploy(const InstallerWindow& w);
  // Presses "立即卸载" and waits for the uninstalling look (or the end).
  void UninstallNow(const InstallerWindow& w);
  // Presses the close button; true when the window closed and its process ended.
  bool CloseWithButton(const InstallerWindow& w);
  // Starts the installed Uninstall.exe without arguments and finds the window of its relocated
  // copy (asserts both).
  InstallerWindow StartUninstaller();
  // Starts the uninstall entry's command line ("UninstallString", read from the registry) as the
  // list of programs does, and finds the window of the relocated copy (asserts both).
  InstallerWindow StartUninstallerFromEntry();

  // Reads the status line (each reading is logged): the known text it shows, empty when none does
  // or the window is gone.
  std::string StatusText(const InstallerWindow& w);
  // Reads the status line of a window that is certainly at work (its package is held by the
  // server): the window is shown, its close button disabled and the line reads `working`.
  void ExpectBusyStatus(const InstallerWindow& w, const char* working);
  // Reads the status line of a window whose work may have ended by now: with the close button
  // disabled it reads `working`, with the close button enabled it reads `ended`.
  void ExpectWorkingOrEndedStatus(const InstallerWindow& w, const char* working, const char* ended);

  // Datagram records that arrived since the test began, whose event is named `name`; waits up
  // to 30 s for at least one.
  std::vector<Json::Value> DatagramEvents(const std::string& name);

  StepShots shots;
  size_t datagramsBefore = 0;

 private:
  // Waits for the first copy to end and finds the relocated copy's window.
  InstallerWindow FindRelocatedUninstaller(const Process& first);
  // The reading of the status line in one frame; nothing when the window is gone.
  struct Reading {
    bool shown = false;
    bool closeEnabled = false;
    StatusReading status;
  };
  Reading ReadStatus(const InstallerWindow& w);

  std::unique_ptr<StatusTextReader> reader_;  // made at the first reading
};

// Gives each of the product's data folders a file and a subfolder holding a file.
void FillDataFolders();

// "2026-12-14T19:16:00+08:00": local time with the zone's offset.
bool IsLocalTimeText(const std::string& text);

}  // namespace e2e
