// BrowserBoxParams: how a page asked its browser dialog to look (web command "runparam=" or the
// OpenUrl parameter): a sized box with a title, or full screen.
#pragma once

#include <string>

// Box types.
constexpr int kBoxDialog = 0;
constexpr int kBoxFullScreen = 1;
constexpr int kBoxFullScreenClose = 2;  // full screen with a close button

// What the browser window adds to the page area of a box, each way.
constexpr int kBoxFrame = 34;

struct BrowserBoxParams {
  bool valid = false;  // a box text was parsed at least once
  int box_type = kBoxDialog;
  int width = 0;   // page area in pixels; 0: no size given
  int height = 0;
  std::wstring title;
};
