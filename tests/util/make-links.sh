#!/bin/sh
# Builds a folder tree with Unix symbolic links for the folder-copy tests (Wine cannot make links):
#   DIR/src/sub/f.txt, DIR/src/sub/loop -> DIR/src, DIR/src/ext -> DIR/outside (with o.txt)
set -eu
dir=$1
rm -rf "$dir"
mkdir -p "$dir/src/sub" "$dir/outside"
echo f >"$dir/src/sub/f.txt"
echo o >"$dir/outside/o.txt"
ln -s .. "$dir/src/sub/loop"
ln -s ../outside "$dir/src/ext"
