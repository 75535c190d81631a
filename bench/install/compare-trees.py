#!/usr/bin/env python3
"""Compares two folder trees file by file: the same relative names (folders and files), sizes
and SHA-256 hashes. Prints the differences (at most 20) and exits 1 when there are any.
  compare-trees.py EXPECTED ACTUAL"""
import hashlib
import os
import sys


def listing(root):
    entries = {}
    for folder, dirs, files in os.walk(root):
        rel = os.path.relpath(folder, root)
        for d in dirs:
            entries[os.path.normpath(os.path.join(rel, d))] = ("folder",)
        for f in files:
            path = os.path.join(folder, f)
            h = hashlib.sha256()
            with open(path, "rb") as fh:
                for chunk in iter(lambda: fh.read(1 << 20), b""):
                    h.update(chunk)
            entries[os.path.normpath(os.path.join(rel, f))] = ("file", os.path.getsize(path), h.hexdigest())
    return entries


def main():
    expected, actual = listing(sys.argv[1]), listing(sys.argv[2])
    problems = []
    for name in sorted(set(expected) | set(actual)):
        e, a = expected.get(name), actual.get(name)
        if e == a:
            continue
        if a is None:
            problems.append("missing: " + name)
        elif e is None:
            problems.append("not expected: " + name)
        elif e[0] != a[0]:
            problems.append("%s instead of %s: %s" % (a[0], e[0], name))
        elif e[1] != a[1]:
            problems.append("size %d instead of %d: %s" % (a[1], e[1], name))
        else:
            problems.append("other content: " + name)
    for p in problems[:20]:
        print(p)
    if problems:
        print("%d differences in %d entries" % (len(problems), len(expected)))
        return 1
    print("the same %d entries" % len(expected))
    return 0


if __name__ == "__main__":
    sys.exit(main())
