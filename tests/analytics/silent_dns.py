#!/usr/bin/env python3
"""A name server on 127.0.0.1:53 (UDP) that takes every query and never answers.

  silent_dns.py LOG
Each query's name is appended to LOG as one line once it arrives; the first line, "ready", is
written once the port is bound. It stops on SIGTERM or after ten minutes.
"""
import signal
import socket
import sys
import time


def query_name(packet):
    labels, at = [], 12  # after the header
    while at < len(packet) and packet[at] != 0:
        n = packet[at]
        labels.append(packet[at + 1:at + 1 + n].decode("ascii", "replace"))
        at += 1 + n
    return ".".join(labels)


def main():
    log = open(sys.argv[1], "a", buffering=1)
    signal.signal(signal.SIGTERM, lambda *_: sys.exit(0))
    s = socket.socket(socket.AF_INET, socket.SOCK_DGRAM)
    s.bind(("127.0.0.1", 53))
    s.settimeout(1.0)
    log.write("ready\n")
    end = time.monotonic() + 600
    while time.monotonic() < end:
        try:
            packet, _ = s.recvfrom(4096)
        except socket.timeout:
            continue
        log.write(query_name(packet) + "\n")


if __name__ == "__main__":
    main()
