#!/bin/bash
# Makes the 64-bit Wine prefix the tests and the demo run in: CJK fallback for GDI UI fonts, and a
# virtual desktop (no window manager under Xvfb otherwise costs 2 s per DestroyWindow).
#   wine-prefix.sh PREFIX_DIR     (needs an X display in DISPLAY; fonts-noto-cjk installed)
set -euo pipefail
. "$(dirname "$0")/env.sh"
export WINEPREFIX=$1
$WINE wineboot -i >/dev/null 2>&1
$WINESERVER -w
LINK='HKLM\Software\Microsoft\Windows NT\CurrentVersion\FontLink\SystemLink'
SUBS='HKLM\Software\Microsoft\Windows NT\CurrentVersion\FontSubstitutes'
for f in "Tahoma" "MS Shell Dlg" "MS Shell Dlg 2" "Segoe UI" "Microsoft Sans Serif"; do
  $WINE reg add "$LINK" /v "$f" /t REG_MULTI_SZ /d "NotoSansCJK-Regular.ttc,Noto Sans CJK SC" /f >/dev/null
done
for f in "Microsoft YaHei" "微软雅黑" "SimSun" "NSimSun" "SimHei"; do
  $WINE reg add "$SUBS" /v "$f" /t REG_SZ /d "Noto Sans CJK SC" /f >/dev/null
done
$WINE reg add 'HKCU\Software\Wine\Explorer' /v Desktop /t REG_SZ /d Default /f >/dev/null
$WINE reg add 'HKCU\Software\Wine\Explorer\Desktops' /v Default /t REG_SZ /d 1024x768 /f >/dev/null
# No crash dialog: a crashing test process must end, not wait for a click.
$WINE reg add 'HKCU\Software\Wine\WineDbg' /v ShowCrashDialog /t REG_DWORD /d 0 /f >/dev/null
$WINESERVER -w
