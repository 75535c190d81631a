#!/bin/bash
# Draws the tray tests' icons with ImageMagick: 16 x 16, one solid colour each, so a test finds an
# icon in the notification area by its colour. Run it again after changing a colour; its output is
# committed.
set -euo pipefail
cd "$(dirname "$0")"
while read -r name color; do
  convert -size 16x16 "xc:$color" -alpha set "PNG32:$name.tmp.png"
  convert "$name.tmp.png" -define icon:auto-resize=16 "$name.ico"
  rm -f "$name.tmp.png"
done <<'LIST'
tray_red #F01020
tray_green #10E030
tray_blue #2040F0
tray_yellow #F0E010
tray_magenta #E010E0
tray_cyan #10E0E0
tray_logo #FF8000
LIST
