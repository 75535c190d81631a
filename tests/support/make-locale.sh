#!/bin/bash
# Compiles a glibc locale into a folder of the build, for tests that run Wine under it
# (LOCPATH=DIR LC_ALL=NAME). Wine takes its ANSI code page from the locale's name, and its Unix
# file-name encoding from glibc: without the compiled locale, non-ASCII file names fail.
#   make-locale.sh DIR NAME      e.g. make-locale.sh build/locale zh_CN.UTF-8
set -euo pipefail
D=$1 NAME=$2
[ -f "$D/$NAME/LC_CTYPE" ] && exit 0
mkdir -p "$D"
localedef -i "${NAME%%.*}" -f "${NAME#*.}" "$D/$NAME"
