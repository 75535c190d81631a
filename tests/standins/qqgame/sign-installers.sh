#!/bin/bash
# Makes the stand-in installers the loopback server offers under /files/, signed at test time with a
# self-signed code-signing certificate made here:
#   qqgame-setup.exe           signed
#   qqgame-setup-unsigned.exe  the same program without a signature
#   qqgame-setup-changed.exe   signed, then one byte of its code changed
#   sign-installers.sh STANDIN_EXE OUT_DIR WORK_DIR
set -euo pipefail
exe=$1 out=$2 work=$3
mkdir -p "$out" "$work"
openssl req -x509 -newkey rsa:2048 -nodes -days 2 -subj "/CN=Tallisko test code signing" \
  -addext "keyUsage=critical,digitalSignature" -addext "extendedKeyUsage=codeSigning" \
  -keyout "$work/signing.key" -out "$work/signing.pem" 2>/dev/null
rm -f "$out/qqgame-setup.exe"
osslsigncode sign -certs "$work/signing.pem" -key "$work/signing.key" -h sha256 -n "Tallisko stand-in installer" \
  -in "$exe" -out "$out/qqgame-setup.exe" >/dev/null
cp "$exe" "$out/qqgame-setup-unsigned.exe"
cp "$out/qqgame-setup.exe" "$out/qqgame-setup-changed.exe"
# One byte inside the first section's raw data (the code), which the signature covers.
python3 - "$out/qqgame-setup-changed.exe" <<'PY'
import struct, sys
path = sys.argv[1]
data = bytearray(open(path, "rb").read())
pe = struct.unpack_from("<I", data, 0x3C)[0]
optional_size = struct.unpack_from("<H", data, pe + 20)[0]
first_section = pe + 24 + optional_size
raw_offset = struct.unpack_from("<I", data, first_section + 20)[0]
data[raw_offset + 0x40] ^= 0xFF
open(path, "wb").write(data)
PY
echo "signed stand-in installers in $out"
