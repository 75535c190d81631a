#!/bin/bash
# Makes, from the Linux side, a folder tree that holds links, for tests of code that deletes trees.
# Windows programs under Wine cannot make links themselves; a Unix symlink inside a folder Wine
# sees is shown to them as a link (a reparse point).
#   make-link-tree.sh DIR
# DIR/outside/          what the links point to; must survive every deletion
#   keep.txt, sub/deep.txt
# DIR/tree/             the folder to delete
#   Uninstall.exe, a.txt, inner/b.txt
#   inner/folder-link -> DIR/outside      (folder link)
#   file-link.txt     -> DIR/outside/keep.txt (file link)
# DIR/install-link -> DIR/linked-install  a link standing for a whole folder to delete
#   (linked-install holds Uninstall.exe and app.dat)
# Install folders with a link where the installer writes (it must never write through one):
# DIR/install-file-link/Tallisko.exe -> DIR/outside/keep.txt
# DIR/install-folder-link/lib -> DIR/outside
# DIR/install/lib/plugins -> DIR/outside  (a link deeper below a real folder)
# DIR/install-tmp-link/Vantor.tmp and Uninstall.exe -> DIR/outside/keep.txt
# What Wine does with links deleted by name:
# DIR/fact/file-link -> DIR/fact/file-target   DIR/fact/folder-link -> DIR/fact/empty-target/
set -euo pipefail
D=$1
rm -rf "$D"
mkdir -p "$D/outside/sub" "$D/tree/inner"
echo keep >"$D/outside/keep.txt"
echo deep >"$D/outside/sub/deep.txt"
echo uninstaller >"$D/tree/Uninstall.exe"
echo a >"$D/tree/a.txt"
echo b >"$D/tree/inner/b.txt"
ln -s "$D/outside" "$D/tree/inner/folder-link"
ln -s "$D/outside/keep.txt" "$D/tree/file-link.txt"
mkdir -p "$D/linked-install"
echo uninstaller >"$D/linked-install/Uninstall.exe"
echo app >"$D/linked-install/app.dat"
ln -s "$D/linked-install" "$D/install-link"
mkdir -p "$D/install-file-link" "$D/install-folder-link" "$D/install/lib" "$D/install-tmp-link"
ln -s "$D/outside/keep.txt" "$D/install-file-link/Tallisko.exe"
ln -s "$D/outside" "$D/install-folder-link/lib"
ln -s "$D/outside" "$D/install/lib/plugins"
ln -s "$D/outside/keep.txt" "$D/install-tmp-link/Vantor.tmp"
ln -s "$D/outside/keep.txt" "$D/install-tmp-link/Uninstall.exe"
mkdir -p "$D/fact/empty-target"
echo target >"$D/fact/file-target"
ln -s "$D/fact/file-target" "$D/fact/file-link"
ln -s "$D/fact/empty-target" "$D/fact/folder-link"
