#!/usr/bin/env python3
"""Makes a benchmark package: a password zip holding pkg/Tallisko.exe and COUNT files of SIZE bytes
each on average, alternately compressible text and random bytes.
  make-bench-package.py OUT.zip PASSWORD PRODUCT_EXE TOTAL_MIB COUNT"""
import os
import random
import shutil
import subprocess
import sys
import tempfile


def main():
    out, password, product, total_mib, count = sys.argv[1], sys.argv[2], sys.argv[3], int(sys.argv[4]), int(sys.argv[5])
    if os.path.exists(out):
        return
    rng = random.Random(42)
    tmp = tempfile.mkdtemp(dir=os.path.dirname(os.path.abspath(out)))
    try:
        os.makedirs(os.path.join(tmp, "pkg", "data"))
        shutil.copy(product, os.path.join(tmp, "pkg", "Tallisko.exe"))
        size = total_mib * 1024 * 1024 // count
        for i in range(count):
            sub = os.path.join(tmp, "pkg", "data", "d%03d" % (i // 100))
            os.makedirs(sub, exist_ok=True)
            n = rng.randint(size // 2, size + size // 2)
            with open(os.path.join(sub, "f%05d.bin" % i), "wb") as f:
                if i % 2:
                    f.write(os.urandom(n))
                else:
                    line = ("%08d the quick brown fox jumps over the lazy dog %d\n" % (i, rng.randint(0, 999))).encode()
                    f.write((line * (n // len(line) + 1))[:n])
        part = out + ".part"
        subprocess.run(["zip", "-q", "-r", "-P", password, os.path.abspath(part), "pkg"], cwd=tmp, check=True)
        os.rename(part, out)
    finally:
        shutil.rmtree(tmp)


if __name__ == "__main__":
    main()
