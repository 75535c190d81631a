#!/bin/bash
# Makes the test certificates in DIR (never committed): a test CA, a server certificate for
# "localhost" from it, one for "localhost" from a CA nobody trusts, and one from the test CA for
# another host name. Does nothing when DIR already holds them.
#   make-certs.sh DIR
set -euo pipefail
D=$1
[ -f "$D/done" ] && exit 0
mkdir -p "$D" && cd "$D"
cat > ext.cnf <<'X'
[localhost]
basicConstraints=critical,CA:FALSE
keyUsage=critical,digitalSignature,keyEncipherment
extendedKeyUsage=serverAuth
subjectAltName=DNS:localhost
authorityKeyIdentifier=keyid
subjectKeyIdentifier=hash
[otherhost]
basicConstraints=critical,CA:FALSE
keyUsage=critical,digitalSignature,keyEncipherment
extendedKeyUsage=serverAuth
subjectAltName=DNS:otherhost.invalid
authorityKeyIdentifier=keyid
subjectKeyIdentifier=hash
X
mkca() {
  openssl req -x509 -newkey rsa:2048 -nodes -keyout "$1.key" -out "$1.pem" -days 3650 -subj "/CN=$2" \
    -addext "basicConstraints=critical,CA:TRUE" -addext "keyUsage=critical,keyCertSign,cRLSign" 2>/dev/null
}
mksrv() {  # name ca cn extension
  openssl req -newkey rsa:2048 -nodes -keyout "$1.key" -out "$1.csr" -subj "/CN=$3" 2>/dev/null
  openssl x509 -req -in "$1.csr" -CA "$2.pem" -CAkey "$2.key" -CAcreateserial -out "$1.pem" -days 825 \
    -extfile ext.cnf -extensions "$4" 2>/dev/null
}
mkca testca "Tallisko Test Root CA"
mkca otherca "Untrusted Other CA"
mksrv good testca localhost localhost
mksrv untrusted otherca localhost localhost
mksrv wronghost testca otherhost.invalid otherhost
rm -f ./*.csr ./*.srl
touch done
