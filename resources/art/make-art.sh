#!/bin/bash
# Draws the installer's pictures with ImageMagick into resources/images/. Every picture is drawn at
# twice its size in layout units (dp), so it stays sharp when the window is shown at 150 % or 200 %;
# the skins declare that scale. Run it again after changing a picture; its output is committed.
set -euo pipefail
cd "$(dirname "$0")/../images"
IM=/usr/bin/convert
SANS=Noto-Sans-CJK-SC
BOLD=Noto-Sans-CJK-SC-Bold
GREEN1='#00AD59'; GREEN2='#00CC69'
NAVY1='#111A2E'; NAVY2='#1A2747'

# rounded mask: mask W H R
mask() { $IM -size "$1x$2" xc:none -fill white -draw "roundrectangle 0,0,$(($1-1)),$(($2-1)),$3,$3" png:-; }

# Window background: rounded dark card with a hairline border (nine-grid, margins 24 px).
$IM -size 96x96 xc:none -fill "$NAVY1" -stroke '#FFFFFF1F' -strokewidth 2 \
  -draw "roundrectangle 1,1,94,94,16,16" main_bkg.png

# Product mark: a lamp flame in a rounded square. mark SIZE OUT
mark() {
  local s=$1 r=$(( $1 * 22 / 100 ))
  $IM -size "${s}x${s}" gradient:'#2BE08A'-'#0A8F5A' -alpha set \
    \( -size "${s}x${s}" xc:none -fill white -draw "roundrectangle 0,0,$((s-1)),$((s-1)),$r,$r" \) \
    -compose DstIn -composite \
    \( -size "${s}x${s}" xc:none -fill white \
       -draw "path 'M $((s*50/100)),$((s*18/100)) C $((s*74/100)),$((s*42/100)) $((s*72/100)),$((s*62/100)) $((s*50/100)),$((s*80/100)) C $((s*28/100)),$((s*62/100)) $((s*26/100)),$((s*42/100)) $((s*50/100)),$((s*18/100)) Z'" \
       -fill "$GREEN1" \
       -draw "ellipse $((s*50/100)),$((s*62/100)) $((s*9/100)),$((s*11/100)) 0,360" \) \
    -compose Over -composite "$2"
}
mark 160 mark160.png
mark 40 mark40.png

# Logo with a soft glow behind it: 96x96 dp.
$IM -size 192x192 xc:none -fill "${GREEN2}" -draw "circle 96,96 96,20" -blur 0x22 -channel A -evaluate multiply 0.45 +channel \
  mark160.png -gravity center -compose Over -composite logo.png
rm -f mark160.png

# Name in the top-left corner: small mark and the product name.
$IM -background none -fill white -font "$BOLD" -pointsize 30 label:'Tallisko' name_text.png
$IM -background none mark40.png \( -size 14x40 xc:none \) name_text.png -gravity center +append name.png
rm -f name_text.png mark40.png

# Headline, subtitle and detail line.
$IM -background none -fill white -font "$BOLD" -pointsize 52 label:'开启 鹬灯Redo' open_redo.png
$IM -background none -fill '#C9D3E6' -font "$SANS" -pointsize 30 label:'你的本地 AI 智能助手' your_ai_helper.png
$IM -background none -fill '#7F8BA3' -font "$SANS" -pointsize 24 label:'一键部署  ·  开箱即用  ·  数据留在本机' detail.png

# Deploy button: 200x40 dp, four states side by side (normal, hover, pressed, disabled).
pill() {  # pill FROM TO TEXTCOLOR OUT
  $IM -size 80x400 gradient:"$1"-"$2" -rotate 90 +repage -alpha set \( -size 400x80 xc:none -fill white -draw "roundrectangle 0,0,399,79,40,40" \) \
    -compose DstIn -composite -font "$BOLD" -pointsize 32 -fill "$3" -gravity center -annotate +0+0 '立即部署' "$4"
}
pill "$GREEN1" "$GREEN2" white d0.png
pill '#12C46E' '#1BE07F' white d1.png
pill '#009A4F' '#00B45C' '#E6FFF2' d2.png
pill '#3A4560' '#3A4560' '#8A93A8' d3.png
$IM d0.png d1.png d2.png d3.png +append deploy_btn.png
rm -f d0.png d1.png d2.png d3.png

# Risk-notice strip: darker band; bottom corners rounded when it ends the window (bkg), square
# when the lower panel follows (bkg2). Nine-grid, margins 24 px.
$IM -size 96x80 xc:none -fill '#0B1120' -draw "roundrectangle 1,-40,94,78,16,16" agreement_bkg.png
$IM -size 96x80 xc:'#0B1120' agreement_bkg2.png

# Check box: 16x16 dp, eight frames: unchecked normal/hover/pressed/disabled, then checked ones.
box() {  # box FILL STROKE TICK OUT
  $IM -size 32x32 xc:none -fill "$1" -stroke "$2" -strokewidth 2 -draw "roundrectangle 1,1,30,30,6,6" \
    $( [ "$3" = none ] || echo "-fill none -stroke $3 -strokewidth 3.5 -draw \"polyline 8,16 14,22 24,10\"" ) "$4"
}
$IM -size 32x32 xc:none -fill none -stroke '#AAB4C8' -strokewidth 2 -draw "roundrectangle 1,1,30,30,6,6" c0.png
$IM -size 32x32 xc:none -fill '#FFFFFF14' -stroke white -strokewidth 2 -draw "roundrectangle 1,1,30,30,6,6" c1.png
$IM -size 32x32 xc:none -fill '#FFFFFF24' -stroke white -strokewidth 2 -draw "roundrectangle 1,1,30,30,6,6" c2.png
$IM -size 32x32 xc:none -fill none -stroke '#59647A' -strokewidth 2 -draw "roundrectangle 1,1,30,30,6,6" c3.png
tick() { $IM -size 32x32 xc:none -fill "$1" -stroke none -draw "roundrectangle 0,0,31,31,7,7" \
  -fill none -stroke "$2" -strokewidth 3.5 -draw "polyline 8,16 14,22 24,10" "$3"; }
tick "$GREEN1" white c4.png; tick "$GREEN2" white c5.png; tick '#009A4F' white c6.png; tick '#3A4560' '#8A93A8' c7.png
$IM c0.png c1.png c2.png c3.png c4.png c5.png c6.png c7.png +append agreement_check.png
rm -f c?.png

# Progress bar: track and fill, 8 dp high, rounded (nine-grid, margins 8 px).
$IM -size 32x16 xc:none -fill '#FFFFFF1F' -draw "roundrectangle 0,0,31,15,8,8" progress_bkg.png
$IM -size 16x32 gradient:"$GREEN2"-"$GREEN1" -rotate 90 +repage -alpha set \( -size 32x16 xc:none -fill white -draw "roundrectangle 0,0,31,15,8,8" \) \
  -compose DstIn -composite progress_fg.png

# Rounded buttons of the uninstall look and the folder button: green face (nine-grid).
$IM -size 80x80 gradient:"$GREEN1"-"$GREEN2" -rotate 90 +repage btn_bkg.png

# Custom-install chevron, two states: closed (down) and open (up). 12x12 dp.
$IM -size 24x24 xc:none -fill none -stroke white -strokewidth 3 -draw "polyline 5,9 12,16 19,9" i0.png
$IM -size 24x24 xc:none -fill none -stroke white -strokewidth 3 -draw "polyline 5,15 12,8 19,15" i1.png
$IM i0.png i1.png +append custom_install_icon.png
rm -f i0.png i1.png

# Lower panel: slightly lighter, bottom corners rounded (nine-grid).
$IM -size 96x96 xc:none -fill '#0E1628' -draw "roundrectangle 1,-40,94,94,16,16" install_location_bkg.png
# Frame around the install folder (nine-grid).
$IM -size 48x48 xc:none -fill '#FFFFFF0A' -stroke '#FFFFFF33' -strokewidth 2 -draw "roundrectangle 1,1,46,46,8,8" install_location_border.png

# Close button: 16x16 dp, four states (normal, hover, pressed, disabled).
x() { $IM -size 32x32 xc:none $( [ "$1" = none ] || echo "-fill $1 -draw \"circle 16,16 16,1\"" ) \
  -fill none -stroke "$2" -strokewidth 2.6 -draw "line 10,10 22,22" -draw "line 22,10 10,22" "$3"; }
$IM -size 32x32 xc:none -fill none -stroke '#AAB4C8' -strokewidth 2.6 -draw "line 10,10 22,22" -draw "line 22,10 10,22" x0.png
$IM -size 32x32 xc:none -fill '#FFFFFF24' -draw "circle 16,16 16,1" -fill none -stroke white -strokewidth 2.6 -draw "line 10,10 22,22" -draw "line 22,10 10,22" x1.png
$IM -size 32x32 xc:none -fill '#FFFFFF38' -draw "circle 16,16 16,1" -fill none -stroke white -strokewidth 2.6 -draw "line 10,10 22,22" -draw "line 22,10 10,22" x2.png
$IM -size 32x32 xc:none -fill none -stroke '#4A5468' -strokewidth 2.6 -draw "line 10,10 22,22" -draw "line 22,10 10,22" x3.png
$IM x0.png x1.png x2.png x3.png +append close_btn.png
rm -f x?.png

# Message-box icon: three frames in the message box's order (warning, information, error), 40x40 dp.
ic() { $IM -size 80x80 xc:none -fill "$1" -draw "circle 40,40 40,4" -fill white -font "$BOLD" -pointsize 48 -gravity center -annotate +0+0 "$2" "$3"; }
ic '#F2A93B' '!' m0.png; ic '#2F80ED' 'i' m1.png; ic '#EB5757' '×' m2.png
$IM m0.png m1.png m2.png +append msgicon.png
rm -f m?.png

# Window icon: 16 and 32 pixels (and 48, 256 for the shell).
for s in 16 32 48 256; do mark $s "icon$s.png"; done
$IM icon16.png icon32.png icon48.png icon256.png ../logo.ico
rm -f icon16.png icon32.png icon48.png icon256.png
echo "pictures written to $(pwd)"
