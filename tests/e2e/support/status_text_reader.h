// Reads which text the installer's status line shows. The main window is one layered picture
// without child windows, so no window message tells its text: the window kit draws the main layout
// in this process, at the window's scale, once for each text the status line can show, and the
// screen's status line is matched against those pictures.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "ui_driver.h"

class SOUIEngine;

namespace e2e {

// The texts of the status line (UTF-8): while installing or uninstalling, and how each ends.
namespace status {
inline constexpr char kInstalling[] = "正在安装中...，预计耗时1到3分钟";
inline constexpr char kUninstalling[] = "卸载中...";
inline constexpr char kDownloadFailed[] = "下载失败";
inline constexpr char kUnzipFailed[] = "解压失败";
inline constexpr char kUninstalled[] = "卸载成功";
inline constexpr char kUninstallFailed[] = "卸载失败";
inline constexpr const char* kAll[] = {kInstalling,  kUninstalling, kDownloadFailed,
                                       kUnzipFailed, kUninstalled,  kUninstallFailed};
}  // namespace status

// One reading of the status line.
struct StatusReading {
  std::string text;     // the known text shown; empty when none matches
  std::string nearest;  // the known text whose picture comes closest; empty: the line without text
  int differing = 0;    // pixels of the status line that differ from the nearest picture
  int textPixels = 0;   // pixels that the nearest text changes on a status line without text
  std::string runnerUp;    // the next closest picture's text (empty: the line without text)
  int runnerUpDiffering = 0;
  int separating = 0;   // pixels in which the nearest and the next closest pictures differ
  // "卸载成功" (0 of 310 text pixels differ; next "卸载失败": 150 of 150 separating pixels side with
  // the nearest), or what came closest when no text matched.
  std::string Describe() const;
};

class StatusTextReader {
 public:
  // Sets the window kit up in this process as the installer sets it up; the installer's resources
  // must be linked into the test. One reader per process at a time (the kit's application object is
  // a singleton).
  StatusTextReader();
  ~StatusTextReader();
  StatusTextReader(const StatusTextReader&) = delete;
  StatusTextReader& operator=(const StatusTextReader&) = delete;

  // Matches a capture of the status line (`CapturePixels` of layout::kStatusLine) of a main window
  // drawn at `scale` (pixels per layout unit) against the line without text and with each known
  // text. A text is named only when its picture is the nearest, at most a tenth of the pixels it
  // changes differ, and the capture clearly sides with it against the next nearest picture: the
  // capture differs from the next nearest in more pixels than from the nearest by over half the
  // pixels in which the two pictures differ. Ties, an empty capture or one of another size never
  // match.
  StatusReading Read(const Pixels& statusLine, double scale);

  // The status line as the kit draws it at `scale` showing `text` (UTF-8; null: hidden).
  Pixels Render(const char* text, double scale);

 private:
  // The status line as the kit draws it: without text, and with each known text in turn.
  struct Pictures {
    Pixels empty;
    std::vector<Pixels> texts;  // in the order of status::kAll
  };
  const Pictures& PicturesAt(int kitScale);

  std::unique_ptr<SOUIEngine> engine_;
  std::map<int, Pictures> pictures_;
};

}  // namespace e2e
