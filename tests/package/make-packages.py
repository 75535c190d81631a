#!/usr/bin/env python3
"""Makes the packages the loopback package server offers.
  make-packages.py OUT_DIR PASSWORD PRODUCT_EXE
Tallisko.zip is the good package (made with the zip tool itself); Tallisko-many.zip is a good one of
3,000 small entries that takes a while to unpack; the others each hold one fault."""
import os
import shutil
import subprocess
import sys
import tempfile
import zlib

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import zipcrypt  # noqa: E402

README = "Tallisko stand-in package.\r\n".encode()
LIB_A = bytes(range(256)) * 64          # compressible
LIB_B = os.urandom(48 * 1024)          # incompressible


def layout(product):
    with open(product, "rb") as f:
        exe = f.read()
    return [("pkg/", b""), ("pkg/Tallisko.exe", exe), ("pkg/readme.txt", README), ("pkg/lib/", b""),
            ("pkg/lib/data.bin", LIB_A), ("pkg/lib/random.bin", LIB_B), ("pkg/lib/plugins/", b""),
            ("pkg/lib/plugins/empty.txt", b"")]


def good(out, password, files, zip_name="Tallisko.zip"):
    tmp = tempfile.mkdtemp()
    try:
        for name, data in files:
            p = os.path.join(tmp, name)
            if name.endswith("/"):
                os.makedirs(p, exist_ok=True)
            else:
                with open(p, "wb") as f:
                    f.write(data)
        target = os.path.join(out, zip_name)
        if os.path.exists(target):
            os.unlink(target)
        subprocess.run(["zip", "-q", "-r", "-P", password, target] + [n for n, _ in files], cwd=tmp, check=True)
    finally:
        shutil.rmtree(tmp)


def variant(out, name, password, files, extra=None, change=None):
    w = zipcrypt.Writer(os.path.join(out, name))
    for n, data in files:
        kwargs = change(n) if change else {}
        w.add(n, data, password=kwargs.pop("password", password), **kwargs)
    for n, data in extra or []:
        w.add(n, data, password=password)
    w.close()


def main():
    out, password, product = sys.argv[1:4]
    os.makedirs(out, exist_ok=True)
    files = layout(product)
    good(out, password, files)
    many = [("pkg/", b""), files[1], ("pkg/many/", b"")] + [
        ("pkg/many/f%04d.txt" % i, (b"entry %d\r\n" % i) * 8) for i in range(3000)]
    good(out, password, many, "Tallisko-many.zip")
    variant(out, "Tallisko-crafted.zip", password, files)
    variant(out, "Tallisko-wrongpw.zip", "not-the-password", files)
    flip = lambda b: b[:40] + bytes([b[40] ^ 0xFF]) + b[41:]  # noqa: E731
    variant(out, "Tallisko-damaged.zip", password, files,
            change=lambda n: {"damage": flip} if n == "pkg/lib/data.bin" else {})
    variant(out, "Tallisko-badcrc.zip", password, files,
            change=lambda n: {"deflate": False, "crc": 0x12345678} if n == "pkg/readme.txt" else {})
    variant(out, "Tallisko-escape.zip", password, files, extra=[("pkg/../../escaped.txt", b"outside\r\n")])
    variant(out, "Tallisko-absolute.zip", password, files, extra=[("pkg/C:/escaped.txt", b"outside\r\n")])
    # Sealed with another password, yet the package password passes the one-byte check of the
    # entry's header; stored, so the wrong data reads without an error and only its checksum
    # tells. The same bytes on every run.
    exe = files[1][1]
    header = zipcrypt.header_passing(b"not-the-password", password.encode(), zlib.crc32(exe) & 0xFFFFFFFF)
    w = zipcrypt.Writer(os.path.join(out, "Tallisko-checkbyte.zip"))
    w.add("pkg/Tallisko.exe", exe, password="not-the-password", deflate=False, header=header)
    w.add("pkg/readme.txt", README, password="not-the-password")
    w.close()
    with open(os.path.join(out, "Tallisko-notzip.zip"), "wb") as f:
        f.write(b"<html>this is not a zip</html>\n" * 100)


if __name__ == "__main__":
    main()
