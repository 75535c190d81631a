#!/usr/bin/env python3
"""Loopback peers for the tests and the demo.

  https://localhost:8443   package server, certificate from the test CA; /pages/NAME: the browser
                           control's test pages (tests/engine/pages)
  https://localhost:8444   same content, certificate from a CA nobody trusts
  https://localhost:8445   same content, certificate for another host name
  http://localhost:8080    plain http (target of the downgrade redirect)
  udp 127.0.0.1:39600      analytics collector: zlib datagrams holding one JSON event each
  https://localhost:29900  analytics collector for POSTed events

Package server paths:
  /brennik8.0/Tallisko/Tallisko.zip   the package, or what /__mode chose for it
  /files/NAME                         any file of the served folder
  /fault/MODE/...                     a fault whatever the rest of the path; when the rest names a
                                      served file, that file is the body, else the package's file
  /answer?status=S&header=NAME:VALUE  status S with exactly the given headers (repeatable), no body
  /__pagelog?JSON                     a test page's note (URL-encoded JSON), appended with the page's
                                      host to DIR/page-log.jsonl
  /__mode?mode=M&file=NAME[&hold=1]   sets what the package path answers (a GET on any server);
                                      hold=1: GETs of the package path wait before they are answered
                                      until /__release (or 120 s); HEADs are answered at once
  /__release                          lets the held GETs go on
MODE: ok cut reset stall silent nolength redirect-http redirect-ftp redirect-https slow, or any status 400-599
  cut: headers, then the connection closes; stall: headers, then nothing; silent: no answer at all;
  nolength: the body without a Content-Length, ended by closing the connection (TLS: close_notify first)

HTTPS collector:
  POST any path                       recorded; answered as /__reply chose (default: 200 {"code":0})
  /__reply?mode=M                     sets the answer to later POSTs (a GET on the collector)
REPLY MODE: ok (200 {"code":0}) code1 (200 {"code":1}) text (200, not JSON) 500 stall (no answer)

Received events are appended as JSON lines to DIR/events-udp.jsonl and DIR/events-https.jsonl.
The peers hold a machine-wide lock while they run, since their ports are fixed; a second start waits.
They stop on SIGTERM or after --max-seconds.
"""
import argparse
import fcntl
import http.server
import json
import os
import signal
import socket
import socketserver
import ssl
import struct
import sys
import threading
import time
import zlib

PACKAGE_PATH = "/brennik8.0/Tallisko/Tallisko.zip"
# A test run in a network of its own names a lock of its own; in the shared network one lock guards
# the fixed ports for every run and the demo.
LOCK_FILE = os.environ.get("TALLISKO_PEERS_LOCK") or "/tmp/tallisko-peers.lock"


class State:
    def __init__(self, root, files):
        self.root = root
        self.files = files
        self.mode = "ok"
        self.file = "Tallisko.zip"
        self.reply = "ok"
        self.held = threading.Event()  # set: the package path's GETs may be answered
        self.held.set()
        self.lock = threading.Lock()
        self.stop = threading.Event()

    def record(self, name, obj):
        line = json.dumps(obj, ensure_ascii=False)
        with self.lock:
            with open(os.path.join(self.root, name), "a", encoding="utf-8") as f:
                f.write(line + "\n")


STATE = None


class PackageHandler(http.server.BaseHTTPRequestHandler):
    protocol_version = "HTTP/1.1"

    def log_message(self, fmt, *args):
        sys.stderr.write("%s %d: %s\n" % (time.strftime("%H:%M:%S"), self.server.server_port, fmt % args))

    def do_HEAD(self):
        self.answer(head=True)

    def do_GET(self):
        self.answer(head=False)

    def answer(self, head):
        path = self.path.split("?", 1)[0]
        if path == "/__mode":
            return self.set_mode()
        if path == "/__release":
            STATE.held.set()
            return self.plain(200, b"released\n", False)
        if path == "/answer":
            return self.answer_as_asked(head)
        if path == "/__pagelog":
            return self.page_log(head)
        if path.startswith("/fault/"):
            parts = path.split("/", 3)
            mode = parts[2] if len(parts) > 2 else ""
            rest = parts[3] if len(parts) > 3 else ""
            name = rest if self.body_of(rest) else STATE.file
            return self.serve(mode, name, head)
        if path.startswith("/files/"):
            return self.serve("ok", path[len("/files/"):], head)
        if path.startswith("/pages/"):
            return self.page(path[len("/pages/"):], head)
        if path == PACKAGE_PATH:
            if not head:
                STATE.held.wait(120)
            with STATE.lock:
                mode, name = STATE.mode, STATE.file
            return self.serve(mode, name, head)
        self.plain(404, b"not found\n", head)

    def set_mode(self):
        from urllib.parse import parse_qs, urlsplit
        q = parse_qs(urlsplit(self.path).query)
        with STATE.lock:
            if "mode" in q:
                STATE.mode = q["mode"][0]
            if "file" in q:
                STATE.file = q["file"][0]
            if q.get("hold", ["0"])[0] == "1":
                STATE.held.clear()
            else:
                STATE.held.set()
            text = ("mode=%s file=%s hold=%d\n" % (STATE.mode, STATE.file, not STATE.held.is_set())).encode()
        self.plain(200, text, False)

    def page_log(self, head):
        """A test page tells what it saw: the query text (URL-encoded JSON) is recorded with the
        host the page was loaded from."""
        from urllib.parse import unquote, urlsplit
        text = unquote(urlsplit(self.path).query)
        try:
            entry = {"said": json.loads(text)}
        except ValueError:
            entry = {"said": text}
        entry["host"] = self.headers.get("Host")
        STATE.record("page-log.jsonl", entry)
        self.plain(200, b"noted\n", head)

    def answer_as_asked(self, head):
        from urllib.parse import parse_qs, urlsplit
        q = parse_qs(urlsplit(self.path).query, keep_blank_values=True)
        self.send_response(int(q.get("status", ["200"])[0]))
        for h in q.get("header", []):
            name, _, value = h.partition(":")
            self.send_header(name, value.strip())
        self.end_headers()
        if not head:
            self.close_connection = True

    def plain(self, code, body, head):
        self.send_response(code)
        self.send_header("Content-Type", "text/plain")
        self.send_header("Content-Length", str(len(body)))
        self.end_headers()
        if not head:
            self.wfile.write(body)

    def page(self, name, head):
        """The browser control's test pages (tests/engine/pages), as HTML."""
        folder = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "engine", "pages")
        p = os.path.join(folder, name)
        if "/" in name or "\\" in name or name.startswith(".") or not os.path.isfile(p):
            return self.plain(404, b"no such page\n", head)
        with open(p, "rb") as f:
            body = f.read()
        self.send_response(200)
        self.send_header("Content-Type", "text/html; charset=utf-8")
        self.send_header("Content-Length", str(len(body)))
        self.send_header("Cache-Control", "no-store")
        self.end_headers()
        if not head:
            self.wfile.write(body)

    def body_of(self, name):
        if "/" in name or "\\" in name or name.startswith("."):
            return None
        p = os.path.join(STATE.files, name)
        if not os.path.isfile(p):
            return None
        return p

    def serve(self, mode, name, head):
        if mode == "silent":
            STATE.stop.wait(120)
            self.close_connection = True
            return
        if mode.isdigit() and 400 <= int(mode) <= 599:
            return self.plain(int(mode), ("%s\n" % mode).encode(), head)
        if mode.startswith("redirect-"):
            target = {
                "redirect-http": "http://localhost:8080" + PACKAGE_PATH,
                "redirect-ftp": "ftp://localhost:2121" + PACKAGE_PATH,
                "redirect-https": "https://localhost:8443/files/" + name,
            }.get(mode)
            if target is None:
                return self.plain(400, b"bad mode\n", head)
            self.send_response(302)
            self.send_header("Location", target)
            self.send_header("Content-Length", "0")
            self.end_headers()
            return
        path = self.body_of(name)
        if path is None:
            return self.plain(404, b"no such file\n", head)
        size = os.path.getsize(path)
        self.send_response(200)
        self.send_header("Content-Type", "application/zip")
        if mode == "nolength":
            self.close_connection = True
        else:
            self.send_header("Content-Length", str(size))
        self.end_headers()
        if head:
            return
        self.wfile.flush()
        if mode == "cut":
            self.close_connection = True
            return
        if mode == "stall":
            STATE.stop.wait(120)
            self.close_connection = True
            return
        with open(path, "rb") as f:
            if mode == "reset":
                self.wfile.write(f.read(min(size // 2, 1 << 16)))
                self.wfile.flush()
                self.reset()
                return
            sent = 0
            while True:
                chunk = f.read(1 << 16)
                if not chunk:
                    break
                self.wfile.write(chunk)
                sent += len(chunk)
                if mode == "slow":
                    time.sleep(0.05)
        if mode == "nolength":
            self.end_tls()

    def end_tls(self):
        # The end of a body without a length is the end of the connection; over TLS that end is a
        # close_notify (a bare TCP close is what a cut body looks like). Then the connection closes.
        self.wfile.flush()
        sock = self.connection
        if isinstance(sock, ssl.SSLSocket):
            try:
                sock.settimeout(5)
                sock.unwrap()
            except (OSError, ValueError):
                pass  # the client may close without its own close_notify
        self.close_connection = True

    def reset(self):
        # An abortive close: RST, no TLS close_notify (an orderly TLS shutdown would wait for the
        # client, which is still waiting for the rest of the body).
        sock = self.connection
        try:
            sock.setsockopt(socket.SOL_SOCKET, socket.SO_LINGER, struct.pack("ii", 1, 0))
            socket.socket.close(sock)
        except OSError:
            pass
        self.close_connection = True


class CollectorHandler(http.server.BaseHTTPRequestHandler):
    protocol_version = "HTTP/1.1"

    def log_message(self, fmt, *args):
        sys.stderr.write("%s collector: %s\n" % (time.strftime("%H:%M:%S"), fmt % args))

    def do_GET(self):
        from urllib.parse import parse_qs, urlsplit
        parts = urlsplit(self.path)
        if parts.path != "/__reply":
            return self.answer(404, b"not found\n", "text/plain")
        q = parse_qs(parts.query)
        with STATE.lock:
            if "mode" in q:
                STATE.reply = q["mode"][0]
            text = ("reply=%s\n" % STATE.reply).encode()
        self.answer(200, text, "text/plain")

    def read_body(self):
        if (self.headers.get("Transfer-Encoding") or "").lower() == "chunked":
            body = b""
            while True:
                size = int(self.rfile.readline().split(b";")[0].strip() or b"0", 16)
                if size == 0:
                    while self.rfile.readline() not in (b"\r\n", b"\n", b""):
                        pass
                    return body
                body += self.rfile.read(size)
                self.rfile.readline()
        n = int(self.headers.get("Content-Length") or 0)
        return self.rfile.read(n) if n else b""

    def do_POST(self):
        body = self.read_body()
        entry = {"path": self.path, "content_type": self.headers.get("Content-Type"), "length": len(body)}
        if self.headers.get("Transfer-Encoding"):
            entry["transfer_encoding"] = self.headers.get("Transfer-Encoding")
        try:
            entry["event"] = json.loads(body.decode("utf-8")) if body else None
        except (UnicodeDecodeError, ValueError) as e:
            entry["error"] = str(e)
            entry["raw"] = body.decode("latin-1")
        STATE.record("events-https.jsonl", entry)
        with STATE.lock:
            mode = STATE.reply
        if mode == "stall":
            STATE.stop.wait(60)
            self.close_connection = True
            return
        status, reply = {"code1": (200, b'{"code":1}'), "text": (200, b"accepted"),
                         "500": (500, b'{"code":0}')}.get(mode, (200, b'{"code":0}'))
        self.answer(status, reply, "application/json")

    def answer(self, status, body, content_type):
        self.send_response(status)
        self.send_header("Content-Type", content_type)
        self.send_header("Content-Length", str(len(body)))
        self.end_headers()
        self.wfile.write(body)


class Server(socketserver.ThreadingMixIn, http.server.HTTPServer):
    daemon_threads = True
    allow_reuse_address = True


def bind_retrying(make):
    # A port freed by a run that just ended can take a moment to become free again.
    for attempt in range(50):
        try:
            return make()
        except OSError:
            if attempt == 49:
                raise
            time.sleep(0.2)


def start_http(port, handler, cert=None):
    srv = bind_retrying(lambda: Server(("127.0.0.1", port), handler))
    if cert:
        ctx = ssl.SSLContext(ssl.PROTOCOL_TLS_SERVER)
        ctx.load_cert_chain(cert + ".pem", cert + ".key")
        srv.socket = ctx.wrap_socket(srv.socket, server_side=True)
    threading.Thread(target=srv.serve_forever, daemon=True).start()
    return srv


def start_udp_collector(port):
    s = socket.socket(socket.AF_INET, socket.SOCK_DGRAM)
    s.setsockopt(socket.SOL_SOCKET, socket.SO_REUSEADDR, 1)
    bind_retrying(lambda: s.bind(("127.0.0.1", port)))

    def loop():
        while True:
            data, addr = s.recvfrom(65535)
            entry = {"from": "%s:%d" % addr, "length": len(data)}
            try:
                entry["event"] = json.loads(zlib.decompress(data).decode("utf-8"))
            except (zlib.error, UnicodeDecodeError, ValueError) as e:
                entry["error"] = str(e)
            STATE.record("events-udp.jsonl", entry)

    threading.Thread(target=loop, daemon=True).start()
    return s


def alive(pid):
    try:
        os.kill(pid, 0)
        return True
    except ProcessLookupError:
        return False
    except PermissionError:
        return True


def watch_owner(pid):
    """Stops the peers when the process that started them is gone (a test run that was killed
    never runs its stop step), so that the ports and the lock are free for the next run."""
    def loop():
        while not STATE.stop.wait(0.5):
            if not alive(pid):
                sys.stderr.write("peers: owner %d ended\n" % pid)
                STATE.stop.set()
    threading.Thread(target=loop, daemon=True).start()


def take_lock(seconds):
    fd = os.open(LOCK_FILE, os.O_CREAT | os.O_RDWR, 0o666)
    deadline = time.time() + seconds
    while True:
        try:
            fcntl.flock(fd, fcntl.LOCK_EX | fcntl.LOCK_NB)
            return fd
        except BlockingIOError:
            if time.time() > deadline:
                sys.exit("peers: another run holds %s" % LOCK_FILE)
            if STATE.stop.is_set():
                sys.exit("peers: stopped while waiting for %s" % LOCK_FILE)
            time.sleep(0.2)


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("--dir", required=True, help="state folder: certs/, events files, ready file")
    ap.add_argument("--files", required=True, help="folder whose files are served")
    ap.add_argument("--max-seconds", type=float, default=3600)
    ap.add_argument("--lock-wait", type=float, default=900)
    ap.add_argument("--owner", type=int, default=0, help="stop when this process has ended")
    a = ap.parse_args()

    global STATE
    STATE = State(a.dir, a.files)
    ready = os.path.join(a.dir, "ready")
    if os.path.exists(ready):
        os.unlink(ready)
    signal.signal(signal.SIGTERM, lambda *_: STATE.stop.set())
    signal.signal(signal.SIGINT, lambda *_: STATE.stop.set())
    if a.owner:
        watch_owner(a.owner)
    lock = take_lock(a.lock_wait)
    for name in ("events-udp.jsonl", "events-https.jsonl", "page-log.jsonl"):
        open(os.path.join(a.dir, name), "w").close()
    certs = os.path.join(a.dir, "certs")
    servers = [
        start_http(8443, PackageHandler, os.path.join(certs, "good")),
        start_http(8444, PackageHandler, os.path.join(certs, "untrusted")),
        start_http(8445, PackageHandler, os.path.join(certs, "wronghost")),
        start_http(8080, PackageHandler),
        start_http(29900, CollectorHandler, os.path.join(certs, "good")),
    ]
    udp = start_udp_collector(39600)

    with open(ready, "w") as f:
        f.write(str(os.getpid()))
    sys.stderr.write("peers ready\n")
    sys.stderr.flush()
    STATE.stop.wait(a.max_seconds)
    os.unlink(ready)
    # Free the ports before the lock, so that the next run can bind them as soon as it holds it.
    for srv in servers:
        srv.socket.close()
    udp.close()
    os.close(lock)


if __name__ == "__main__":
    main()
