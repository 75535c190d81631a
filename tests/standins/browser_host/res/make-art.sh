#!/bin/bash
# Draws the host program's pictures with ImageMagick into images/, at twice their layout size as the
# installer's pictures are (resources/art/make-art.sh); its output is committed.
set -euo pipefail
cd "$(dirname "$0")/images"
IM=/usr/bin/convert

# Loading spinner: 8 frames of 32x32 dp side by side, a ring of eight dots whose bright one turns.
frames=()
for f in 0 1 2 3 4 5 6 7; do
  args=()
  for d in 0 1 2 3 4 5 6 7; do
    a=$(( (d - f + 8) % 8 ))
    alpha=$(awk -v a="$a" 'BEGIN { printf "%.2f", 1 - a * 0.11 }')
    x=$(awk -v d="$d" 'BEGIN { printf "%.1f", 32 + 22 * sin(d * 3.14159265 / 4) }')
    y=$(awk -v d="$d" 'BEGIN { printf "%.1f", 32 - 22 * cos(d * 3.14159265 / 4) }')
    args+=(-fill "rgba(0,173,89,$alpha)" -draw "circle $x,$y $x,$(awk -v y="$y" 'BEGIN { printf "%.1f", y - 5 }')")
  done
  $IM -size 64x64 xc:none "${args[@]}" "frame$f.png"
  frames+=("frame$f.png")
done
$IM "${frames[@]}" +append +repage browser_loading.png
rm -f "${frames[@]}"

