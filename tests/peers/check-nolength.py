#!/usr/bin/env python3
"""Checks the package server's "nolength" mode on the wire: a 200 whose body has no Content-Length,
ends with the connection, and that end is a TLS close_notify (a bare TCP close would be a cut body).

  check-nolength.py CA_FILE SERVED_FILE [PORT]
Exits 0 when the body is SERVED_FILE's bytes and the stream ended cleanly; otherwise says why.
"""
import socket
import ssl
import sys


def main():
    ca, served = sys.argv[1], sys.argv[2]
    port = int(sys.argv[3]) if len(sys.argv) > 3 else 8443
    name = served.rsplit("/", 1)[-1]
    ctx = ssl.create_default_context(cafile=ca)
    raw = socket.create_connection(("localhost", port), timeout=30)
    # A ragged end must show as an error here, not as the end of the data.
    s = ctx.wrap_socket(raw, server_hostname="localhost", suppress_ragged_eofs=False)
    s.sendall(("GET /fault/nolength/%s HTTP/1.1\r\nHost: localhost\r\n\r\n" % name).encode())
    data = b""
    while True:
        try:
            chunk = s.recv(1 << 16)
        except ssl.SSLEOFError:
            sys.exit("the connection ended without close_notify: on the wire the body was cut")
        if not chunk:
            break
        data += chunk
    head, _, body = data.partition(b"\r\n\r\n")
    status = head.split(b"\r\n", 1)[0]
    if not status.startswith(b"HTTP/1.1 200"):
        sys.exit("status line: %r" % status)
    if b"\r\ncontent-length:" in head.lower():
        sys.exit("a Content-Length came with the body")
    with open(served, "rb") as f:
        if body != f.read():
            sys.exit("the body is not the served file (%d bytes)" % len(body))
    print("nolength: %d bytes, ended by close_notify" % len(body))


if __name__ == "__main__":
    main()
