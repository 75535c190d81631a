#!/bin/bash
# Cross-builds the third-party libraries for Windows x86_64 from Debian 12 source packages into one
# static prefix. Called by scripts/bootstrap with the target folder; prints one line per step.
#   build-deps.sh DEPS_DIR
set -euo pipefail
. "$(dirname "$0")/env.sh"
D=$1
PREFIX=$D/prefix
SRC=$D/src
export TALLISKO_LOGS=$D/logs
mkdir -p "$SRC" "$TALLISKO_LOGS" "$PREFIX"/{lib,include,bin}
HOST=$TALLISKO_HOST
export CC=$HOST-gcc-posix CXX=$HOST-g++-posix AR=$HOST-ar RANLIB=$HOST-ranlib
export PKG_CONFIG_LIBDIR=$PREFIX/lib/pkgconfig:/usr/$HOST/lib/pkgconfig PKG_CONFIG_PATH=
SYSZ=/usr/$HOST          # zlib: Debian's libz-mingw-w64-dev (static libz.a)
step() { tallisko_step "$@"; }

# ---- sources: deb-src lists kept apart from /etc/apt ----
sed 's/^Types: deb$/Types: deb-src/' /etc/apt/sources.list.d/debian.sources >"$D/src.sources"
# List-Cleanup=0: otherwise this update deletes the binary package lists of the normal sources.
APTSRC=(-o Dir::Etc::sourcelist="$D/src.sources" -o Dir::Etc::sourceparts=- -o APT::Get::List-Cleanup=0)
step apt-update-src apt-get "${APTSRC[@]}" update
cd "$SRC"
# The security version of zlib answers 404; only its contrib/minizip is used, so pin bookworm's.
step apt-source apt-get "${APTSRC[@]}" source --download-only minizip curl libjsoncpp pugixml libcrypto++ lua5.4 \
  zlib=1:1.2.13.dfsg-1
step dpkg-source bash -c 'for d in *.dsc; do dpkg-source -x "$d" || exit 1; done'

CM=(-G Ninja -DCMAKE_TOOLCHAIN_FILE="$TALLISKO_ROOT/cmake/mingw64.cmake" -DTALLISKO_PREFIX="$PREFIX"
    -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX="$PREFIX" -DBUILD_SHARED_LIBS=OFF)

# ---- minizip: zlib's contrib/minizip + Debian's CVE-2023-45853 fix, decryption enabled ----
MZ=$SRC/minizip-build
rm -rf "$MZ"; cp -a "$SRC"/zlib-1.2.13.dfsg/contrib/minizip "$MZ"
( cd "$MZ" && patch -p1 <"$SRC"/minizip-1.1/debian/patches/CVE-2023-45853.patch >/dev/null )
# unzip.c forces NOUNCRYPT on, which makes every password open fail with UNZ_PARAMERROR.
sed -i '/^#ifndef NOUNCRYPT$/{N;N;/#define NOUNCRYPT\n#endif/d}' "$MZ"/unzip.c
if grep -q '#define NOUNCRYPT' "$MZ"/unzip.c; then echo "minizip: NOUNCRYPT is still forced" >&2; exit 1; fi
step minizip bash -c "cd '$MZ' && for f in ioapi unzip zip mztools iowin32; do \$CC -O2 -I$SYSZ/include -c \$f.c -o \$f.o || exit 1; done && \
  \$AR rcs libminizip.a ioapi.o unzip.o zip.o mztools.o iowin32.o && mkdir -p '$PREFIX/include/minizip' && \
  cp libminizip.a '$PREFIX/lib/' && cp ioapi.h unzip.h zip.h mztools.h iowin32.h crypt.h '$PREFIX/include/minizip/'"

# ---- curl 7.88.1, Schannel only, no CA path baked in ----
CU=$(ls -d "$SRC"/curl-7.*/ | head -n1)
# Debian's last two patches only rename the library for its gnutls/nss flavours: take them back out.
( cd "$CU" && patch -R -p1 <debian/patches/99_nss.patch >/dev/null && patch -R -p1 <debian/patches/90_gnutls.patch >/dev/null )
step curl-configure cmake -S "$CU" -B "$D/build-curl" "${CM[@]}" \
  -DBUILD_CURL_EXE=ON -DBUILD_TESTING=OFF -DENABLE_MANUAL=OFF \
  -DCURL_USE_SCHANNEL=ON -DCURL_USE_OPENSSL=OFF -DCURL_WINDOWS_SSPI=ON \
  -DCURL_CA_BUNDLE=none -DCURL_CA_PATH=none \
  -DHTTP_ONLY=ON -DCURL_USE_LIBSSH2=OFF -DCURL_USE_LIBPSL=OFF -DUSE_LIBIDN2=OFF -DUSE_WIN32_IDN=OFF \
  -DUSE_NGHTTP2=OFF -DCURL_BROTLI=OFF -DCURL_ZSTD=OFF \
  -DCURL_ZLIB=ON -DZLIB_INCLUDE_DIR=$SYSZ/include -DZLIB_LIBRARY=$SYSZ/lib/libz.a
if grep -q '^#define CURL_CA_BUNDLE' "$D/build-curl/lib/curl_config.h"; then echo "curl: a CA bundle path was baked in" >&2; exit 1; fi
step curl-build cmake --build "$D/build-curl" -j "$TALLISKO_JOBS"
step curl-install cmake --install "$D/build-curl"

# ---- jsoncpp, pugixml ----
step jsoncpp-configure cmake -S "$(ls -d "$SRC"/libjsoncpp-*/ | head -n1)" -B "$D/build-jsoncpp" "${CM[@]}" \
  -DBUILD_STATIC_LIBS=ON -DBUILD_OBJECT_LIBS=OFF -DJSONCPP_WITH_TESTS=OFF -DJSONCPP_WITH_POST_BUILD_UNITTEST=OFF \
  -DJSONCPP_WITH_EXAMPLE=OFF -DJSONCPP_WITH_PKGCONFIG_SUPPORT=OFF
step jsoncpp-build cmake --build "$D/build-jsoncpp" -j "$TALLISKO_JOBS"
step jsoncpp-install cmake --install "$D/build-jsoncpp"
step pugixml-configure cmake -S "$(ls -d "$SRC"/pugixml-*/ | head -n1)" -B "$D/build-pugixml" "${CM[@]}" -DPUGIXML_BUILD_TESTS=OFF
step pugixml-build cmake --build "$D/build-pugixml" -j "$TALLISKO_JOBS"
step pugixml-install cmake --install "$D/build-pugixml"

# ---- Lua 5.4: Debian's Makefile is libtool/ELF only, so compile the sources directly ----
LS=$(ls -d "$SRC"/lua5.4-*/ | head -n1)src
LU=$D/build-lua
mkdir -p "$LU"
cat >"$LU/Makefile" <<MK
S=$LS
CORE=lapi lcode lctype ldebug ldo ldump lfunc lgc llex lmem lobject lopcodes lparser lstate lstring ltable ltm lundump lvm lzio
LIBS=lauxlib lbaselib lcorolib ldblib liolib lmathlib loadlib loslib lstrlib ltablib lutf8lib linit
OBJS=\$(addsuffix .o,\$(CORE) \$(LIBS))
CFLAGS=-std=gnu99 -O2 -Wall -Wextra -DLUA_COMPAT_5_3
liblua5.4.a: \$(OBJS)
	\$(AR) rcs \$@ \$^
%.o: \$(S)/%.c
	\$(CC) \$(CFLAGS) -c \$< -o \$@
MK
step lua-build make -C "$LU" -j "$TALLISKO_JOBS"
mkdir -p "$PREFIX/include/lua5.4"
cp "$LU/liblua5.4.a" "$PREFIX/lib/"
cp "$LS"/{lua.h,luaconf.h,lualib.h,lauxlib.h,lua.hpp} "$PREFIX/include/lua5.4/"

# ---- Crypto++: flags in the environment (a command-line CXXFLAGS drops the makefile's own), and
# -fno-devirtualize, without which GCC 12 miscompiles it (its self-test hangs) ----
CP=$(ls -d "$SRC"/libcrypto++-*/ | head -n1)
export CXXFLAGS="-DNDEBUG -g0 -O2 -D_WIN32_WINNT=0x0601 -fno-devirtualize"
step cryptopp-build make -C "$CP" -f GNUmakefile -j "$TALLISKO_JOBS" CXX="$CXX" AR="$AR" RANLIB="$RANLIB" static
step cryptopp-install make -C "$CP" -f GNUmakefile install-lib PREFIX="$PREFIX" CXX="$CXX" AR="$AR" RANLIB="$RANLIB"
unset CXXFLAGS
[ -d "$PREFIX/include/crypto++" ] && ln -sfn crypto++ "$PREFIX/include/cryptopp"
[ -f "$PREFIX/lib/libcrypto++.a" ] || { echo "Crypto++: library missing" >&2; exit 1; }

# ---- GoogleTest from Debian's source in /usr/src/googletest ----
step gtest-configure cmake -S /usr/src/googletest -B "$D/build-gtest" "${CM[@]}" -DBUILD_GMOCK=ON -DINSTALL_GTEST=ON
step gtest-build cmake --build "$D/build-gtest" -j "$TALLISKO_JOBS"
step gtest-install cmake --install "$D/build-gtest"

# ---- fmt: header-only use of Debian's headers ----
[ -f /usr/include/fmt/format.h ] || { echo "fmt headers missing (libfmt-dev)" >&2; exit 1; }
cp -a /usr/include/fmt "$PREFIX/include/"

# The sources and build trees are not needed once installed.
rm -rf "$SRC" "$D"/build-*
