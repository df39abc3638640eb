#!/usr/bin/env python3
"""A small HTTPS server on the loopback addresses for the online tests.

Started by the C++ fixture (tests/support/LoopbackServer), which makes the
certificates first:

    loopback_https.py <folder>

<folder> holds ca.pem, ip1.pem/ip1.key (for 127.0.0.1), ip2.pem/ip2.key
(for 127.0.0.2), self.pem/self.key (self-signed, for 127.0.0.1) and a
"files" folder whose files it serves by their paths. The server listens on

    main   https 127.0.0.1 (ip1 certificate)
    other  https 127.0.0.2 (ip2 certificate)
    plain  http  127.0.0.1
    self   https 127.0.0.1 (self-signed certificate)
    wrong  https 127.0.0.1 (the certificate of 127.0.0.2)

writes "main=<port> other=<port> plain=<port> self=<port> wrong=<port>" to
<folder>/ports once every socket listens, and appends one line per request,
"<listener> <method> <path>", to <folder>/requests.log, and one per POST,
"<listener> <path> <body>" (the body's bytes as Latin-1, a backslash
doubled, a line end as backslash and n), to <folder>/posts.log. It stops when it is
killed; a stalled reply waits on an event that never fires, in a daemon
thread, so it never keeps the process alive.

Paths (query arguments in brackets):
    /<path>                      the file <folder>/files/<path>, with its length (else 404)
    /body[size]                  size pattern bytes (pattern_byte), with their length
    /length[declare, send]       declares one length, sends another number of bytes, closes
    /nolength[size, ms]          size bytes, no length, closed after them (one per ms when given)
    /endless                     bytes without end, no length
    /drip[size, ms]              size bytes with their length, one per ms (100)
    /stall-headers...            reads the request, never answers (any path that starts so)
    /stall-body[size, send]      declares size, sends send bytes, then nothing
    /status/<code>[/...]         that status with an HTML page (whatever follows the code)
    /redirect[to]                302 to the address
    /loop                        302 to /loop on the same listener
    /echo                        the body of the POST
    /<mode>/<name>               body, length, nolength, drip, stall-body and
                                 redirect also answer under a name of the
                                 client's choosing (a download's file name)
"""
import http.server
import os
import ssl
import sys
import threading
import time
import urllib.parse

FOREVER = threading.Event()
NAMED_MODES = ("body", "length", "nolength", "drip", "stall-body", "redirect")
LOG_LOCK = threading.Lock()


def pattern_byte(i):
    return (i * 31 + 7) % 251


def pattern(start, count):
    return bytes(pattern_byte(i) for i in range(start, start + count))


BLOCK = pattern(0, 251 * 64)


def pattern_bytes(count):
    """The first count pattern bytes, fast: the pattern repeats every 251."""
    whole, rest = divmod(count, len(BLOCK))
    return BLOCK * whole + BLOCK[:rest]


class Handler(http.server.BaseHTTPRequestHandler):
    protocol_version = "HTTP/1.1"

    def log_message(self, *args):
        pass

    def log_request_line(self):
        with LOG_LOCK:
            with open(self.server.log_path, "a") as log:
                log.write(f"{self.server.name} {self.command} {self.path}\n")

    def do_GET(self):
        self.answer()

    def do_POST(self):
        length = int(self.headers.get("Content-Length", "0") or "0")
        self.posted = self.rfile.read(length) if length > 0 else b""
        self.log_posted()
        self.answer()

    def log_posted(self):
        text = self.posted.decode("latin-1").replace("\\", "\\\\").replace("\n", "\\n")
        with LOG_LOCK:
            with open(self.server.posts_path, "a", encoding="latin-1") as log:
                log.write(f"{self.server.name} {self.path} {text}\n")

    def head(self, status, length=None, kind="application/octet-stream", extra=()):
        self.send_response(status)
        self.send_header("Content-Type", kind)
        if length is not None:
            self.send_header("Content-Length", str(length))
        else:
            self.send_header("Connection", "close")
        for name, value in extra:
            self.send_header(name, value)
        self.end_headers()
        self.wfile.flush()

    def answer(self):
        self.log_request_line()
        parts = urllib.parse.urlsplit(self.path)
        args = {k: v[-1] for k, v in urllib.parse.parse_qs(parts.query).items()}
        number = lambda name, default=0: int(args.get(name, default))
        path = parts.path
        mode, _, name = path[1:].partition("/")
        if name and mode in NAMED_MODES:
            path = "/" + mode
        self.close_connection = True
        try:
            if path == "/body":
                data = pattern_bytes(number("size"))
                self.head(200, len(data))
                self.wfile.write(data)
            elif path == "/length":
                self.head(200, number("declare"))
                self.wfile.write(pattern_bytes(number("send")))
            elif path == "/nolength":
                self.head(200, None)
                if "ms" in args:
                    for i in range(number("size")):
                        self.wfile.write(pattern(i, 1))
                        self.wfile.flush()
                        time.sleep(number("ms") / 1000.0)
                else:
                    self.wfile.write(pattern_bytes(number("size")))
            elif path == "/endless":
                self.head(200, None)
                while True:
                    self.wfile.write(BLOCK)
            elif path == "/drip":
                size, step = number("size"), number("ms", 100) / 1000.0
                self.head(200, size)
                for i in range(size):
                    self.wfile.write(pattern(i, 1))
                    self.wfile.flush()
                    time.sleep(step)
            elif path.startswith("/stall-headers"):
                FOREVER.wait()
            elif path == "/stall-body":
                self.head(200, number("size"))
                self.wfile.write(pattern_bytes(number("send")))
                self.wfile.flush()
                FOREVER.wait()
            elif path.startswith("/status/"):
                self.status_page(int(path[len("/status/"):].split("/")[0]))
            elif path == "/redirect":
                self.head(302, 0, extra=[("Location", args.get("to", "/"))])
            elif path == "/echo":
                data = getattr(self, "posted", b"")
                self.head(200, len(data), "text/plain")
                self.wfile.write(data)
            elif path == "/loop":
                self.head(302, 0, extra=[("Location", "/loop")])
            else:
                self.serve_file(path[1:])
            self.wfile.flush()
        except (BrokenPipeError, ConnectionResetError, ssl.SSLError, OSError):
            pass

    def serve_file(self, relative):
        files = os.path.realpath(self.server.files)
        full = os.path.realpath(os.path.join(files, urllib.parse.unquote(relative)))
        if not full.startswith(files + os.sep) or not os.path.isfile(full):
            return self.status_page(404)
        with open(full, "rb") as f:
            data = f.read()
        self.head(200, len(data), "text/xml" if full.endswith(".xml") else "text/plain")
        self.wfile.write(data)

    def status_page(self, code):
        page = (f"<!DOCTYPE html>\n<html><head><title>{code}</title></head>"
                f"<body><h1>Error {code}</h1></body></html>\n").encode()
        self.head(code, len(page), "text/html")
        self.wfile.write(page)


class Server(http.server.ThreadingHTTPServer):
    daemon_threads = True
    allow_reuse_address = True


def listener(name, host, folder, cert=None):
    server = Server((host, 0), Handler)
    server.name = name
    server.files = os.path.join(folder, "files")
    server.log_path = os.path.join(folder, "requests.log")
    server.posts_path = os.path.join(folder, "posts.log")
    if cert:
        context = ssl.SSLContext(ssl.PROTOCOL_TLS_SERVER)
        context.load_cert_chain(os.path.join(folder, cert + ".pem"), os.path.join(folder, cert + ".key"))
        # The handshake happens in the request's own thread, so a client that
        # stops half-way never holds up the listener.
        server.socket = context.wrap_socket(server.socket, server_side=True, do_handshake_on_connect=False)
    return server


def main():
    folder = sys.argv[1]
    servers = [listener("main", "127.0.0.1", folder, "ip1"),
               listener("other", "127.0.0.2", folder, "ip2"),
               listener("plain", "127.0.0.1", folder),
               listener("self", "127.0.0.1", folder, "self"),
               listener("wrong", "127.0.0.1", folder, "ip2")]
    for server in servers:
        threading.Thread(target=server.serve_forever, daemon=True).start()
    ports = " ".join(f"{s.name}={s.server_address[1]}" for s in servers)
    temporary = os.path.join(folder, "ports.part")
    with open(temporary, "w") as f:
        f.write(ports + "\n")
    os.rename(temporary, os.path.join(folder, "ports"))
    FOREVER.wait()


if __name__ == "__main__":
    main()
