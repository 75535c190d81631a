// WebCommandManager: how a page steers the browser dialog that shows it.
// - An address with "runparam=" followed by URL-safe base64 JSON sets the box (Execute).
// - An address with "#ztarg_" and flags is cut there; flag 8 hands an http or https address to the
//   host's URL manager to open outside (CheckUrl).
// - Numbered web commands from the page: 1 closes the dialog, 5 checks a jump request, 6 sets the
//   title and resizes the dialog, 8 puts text on the clipboard (RunCommand).
// Page sizes are clamped to the work area of the monitor. Every failure is an answer of false; no
// exception leaves the manager. UI thread only.
#pragma once

#include <windows.h>

#include <functional>
#include <string>
#include <unordered_map>

#include "browser/web_commands/box_params.h"

class WebCommandOwner;

// Web command ids.
constexpr int kWebCommandClose = 1;
constexpr int kWebCommandJump = 5;
constexpr int kWebCommandBox = 6;
constexpr int kWebCommandCopy = 8;

class WebCommandManager {
 public:
  explicit WebCommandManager(WebCommandOwner* owner = nullptr);
  virtual ~WebCommandManager();
  WebCommandManager(const WebCommandManager&) = delete;
  WebCommandManager& operator=(const WebCommandManager&) = delete;

  // Applies the box of the address's "runparam=" value; false when there is none or it does not
  // decode to a JSON object.
  virtual bool Execute(std::wstring url);
  // The answer of the command `id` for the text; false for an id without a command.
  virtual bool RunCommand(int id, std::string text);
  // Whether the dialog's own navigation to `url` goes on: false exactly when the address carries
  // flag 8 of "#ztarg_", is an http or https address and was handed to the URL manager (the
  // dialog cancels the navigation then). `transition` is not read.
  virtual bool CheckUrl(int transition, std::wstring url);
  virtual BrowserBoxParams GetBoxParams();

  // Reads a box from UTF-8 JSON text into the record: "box_type" ("dialog", "fullscreen",
  // "fullscreen_close"; other texts keep the type), "box_size" ([width, height], numbers in the
  // 32-bit range, clamped to the work area), "box_title" (text). A member that is absent or of
  // another kind keeps its value. False, and the record unchanged, unless the text is one JSON
  // object; then valid is set.
  bool ParseBoxJson(const std::string& json);

  // The decimal number at the start of the text (white space and a sign may come first; 0 without
  // digits; clamped to the int range).
  static int ParseTargetFlags(const std::wstring& text);

 private:
  using Command = std::function<bool(const std::string&)>;

  void RegisterCommands();
  bool CloseOwner(const std::string& text);
  bool CheckJump(const std::string& text);
  bool ApplyBox(const std::string& text);
  bool CopyText(const std::string& text);
  // Sizes the dialog's window to the page area plus the frame, centred over its parent's client
  // area, its owner or the active window, or the work area, and kept inside that.
  void ResizeOwner(const SIZE& page);
  // The work area of the monitor nearest the dialog (the primary monitor while it has no window).
  RECT OwnerWorkArea() const;

  std::unordered_map<int, Command> m_commands;
  WebCommandOwner* m_owner;
  BrowserBoxParams m_box;
};
