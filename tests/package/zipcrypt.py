#!/usr/bin/env python3
"""Writes zip files with traditional PKWARE encryption, entry by entry, so tests can make packages
that the zip tool refuses to make: names that climb out of the folder, broken data, a wrong CRC."""
import os
import struct
import time
import zlib

_TABLE = []
for _n in range(256):
    _c = _n
    for _ in range(8):
        _c = (0xEDB88320 ^ (_c >> 1)) if _c & 1 else _c >> 1
    _TABLE.append(_c)


class _Keys:
    def __init__(self, password):
        self.k = [0x12345678, 0x23456789, 0x34567890]
        for ch in password:
            self.update(ch)

    def update(self, b):
        k0, k1, k2 = self.k
        k0 = _TABLE[(k0 ^ b) & 0xFF] ^ (k0 >> 8)
        k1 = ((k1 + (k0 & 0xFF)) * 134775813 + 1) & 0xFFFFFFFF
        k2 = _TABLE[(k2 ^ (k1 >> 24)) & 0xFF] ^ (k2 >> 8)
        self.k = [k0, k1, k2]

    def encrypt(self, data):
        out = bytearray(len(data))
        for i, p in enumerate(data):
            t = (self.k[2] | 2) & 0xFFFF
            out[i] = p ^ (((t * (t ^ 1)) >> 8) & 0xFF)
            self.update(p)
        return bytes(out)


class Writer:
    def __init__(self, path):
        self.f = open(path, "wb")
        self.entries = []

    def add(self, name, data=b"", password=None, deflate=True, crc=None, damage=None, header=None):
        """name ending in '/' is a folder. damage(bytes)->bytes alters the stored data after encryption.
        header: the 11 random bytes that open an encrypted entry, when they must be these."""
        raw_name = name.encode("utf-8")
        is_dir = name.endswith("/")
        real_crc = zlib.crc32(data) & 0xFFFFFFFF
        crc = real_crc if crc is None else crc
        method = 8 if (deflate and not is_dir) else 0
        body = data
        if method == 8:
            c = zlib.compressobj(6, zlib.DEFLATED, -15)
            body = c.compress(data) + c.flush()
        flags = 0x800 if any(b > 127 for b in raw_name) else 0
        if password is not None and not is_dir:
            flags |= 1
            keys = _Keys(password.encode("utf-8"))
            header = bytearray(header or os.urandom(11)) + bytes([(crc >> 24) & 0xFF])
            body = keys.encrypt(bytes(header)) + keys.encrypt(body)
        if damage:
            body = damage(body)
        t = time.localtime()
        dostime = (t.tm_hour << 11) | (t.tm_min << 5) | (t.tm_sec // 2)
        dosdate = ((t.tm_year - 1980) << 9) | (t.tm_mon << 5) | t.tm_mday
        offset = self.f.tell()
        self.f.write(struct.pack("<IHHHHHIIIHH", 0x04034B50, 20, flags, method, dostime, dosdate,
                                 crc, len(body), len(data), len(raw_name), 0))
        self.f.write(raw_name)
        self.f.write(body)
        ext_attr = 0x10 if is_dir else 0x20
        self.entries.append((raw_name, flags, method, dostime, dosdate, crc, len(body), len(data), offset, ext_attr))

    def close(self):
        start = self.f.tell()
        for raw_name, flags, method, dostime, dosdate, crc, csize, usize, offset, ext_attr in self.entries:
            self.f.write(struct.pack("<IHHHHHHIIIHHHHHII", 0x02014B50, 20, 20, flags, method, dostime, dosdate,
                                     crc, csize, usize, len(raw_name), 0, 0, 0, 0, ext_attr, offset))
            self.f.write(raw_name)
        size = self.f.tell() - start
        self.f.write(struct.pack("<IHHHHIIH", 0x06054B50, 0, 0, len(self.entries), len(self.entries), size, start, 0))
        self.f.close()


def decrypt(password, data):
    keys = _Keys(password)
    out = bytearray(len(data))
    for i, c in enumerate(data):
        t = (keys.k[2] | 2) & 0xFFFF
        out[i] = c ^ (((t * (t ^ 1)) >> 8) & 0xFF)
        keys.update(out[i])
    return bytes(out)


def header_passing(password, wrong, crc):
    """The first of a fixed series of entry headers that, encrypted with `password`, still decrypts
    with `wrong` to the check byte a reader compares (the CRC's high byte): a reader that only
    looks at that byte takes `wrong` for the right password."""
    import hashlib
    for i in range(1 << 16):
        header = hashlib.sha256(b"header %d" % i).digest()[:11]
        plain = header + bytes([(crc >> 24) & 0xFF])
        sealed = _Keys(password).encrypt(plain)
        if decrypt(wrong, sealed)[11] == plain[11]:
            return header
    raise RuntimeError("no header found")
