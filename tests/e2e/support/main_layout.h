// Where things are in the installer's main window, in layout units (dp) from the window's top-left
// corner, as the main layout places them: 720 wide, 405 high, 517 with the lower panel open.
#pragma once

namespace e2e::layout {

struct Point {
  int x, y;
};
struct Rect {
  int x, y, w, h;
};

inline constexpr int kWidth = 720;
inline constexpr int kCompactHeight = 405;
inline constexpr int kExpandedHeight = 517;

// Close button: 16 x 16 at "682,14" in the caption, which starts at y 1.
inline constexpr Point kClose{690, 23};
// "自定义安装": 84 x 16 at "-116,333" (116 from the right edge); its text starts at the left.
inline constexpr Point kCustomInstall{630, 341};
// Risk-notice check box at "33,376": the 16 x 16 box, vertically centred with its text.
inline constexpr Point kNotice{41, 384};
// Deploy button: 200 x 40, centred, 43 below the last banner picture (which ends at y 238).
inline constexpr Rect kDeploy{260, 281, 200, 40};
inline constexpr Point kDeployCentre{360, 301};
// A point of the deploy button's face left of its text: green when enabled, grey when disabled.
inline constexpr Point kDeployFace{276, 301};
// Uninstall look: "我再想想" at "184,285" and "立即卸载" 24 to its right, both 164 x 40.
inline constexpr Point kKeepProduct{266, 305};
inline constexpr Point kUninstallNow{454, 305};
// Points of the two buttons' faces above their texts.
inline constexpr Point kKeepProductFace{266, 290};
inline constexpr Point kUninstallNowFace{454, 290};
// Status line: centred at y 296; text of font size 16. Its middle lies between the texts of the
// two uninstall buttons, so text there is the status.
inline constexpr Rect kStatusLine{160, 292, 400, 26};
inline constexpr Rect kStatusMiddle{316, 292, 88, 26};
// Lower panel (from y 405): values of "软件大小：" and "可用空间：", labels at "24,72" and "150,72",
// each value 2 right of its label.
inline constexpr Rect kPackageSizeValue{98, 477, 48, 18};
inline constexpr Rect kDiskSpaceValue{224, 477, 60, 18};

}  // namespace e2e::layout
