#!/usr/bin/env python3
"""Serve the web build of boardcut on this machine only.

    scripts/web-serve.py DIR [--port N]

Serves DIR (a folder holding index.html, e.g. build/web) on 127.0.0.1, on port N or on a free one, and
prints "boardcut: serving http://127.0.0.1:PORT/" as its first line so that a script can read the port.
A file with a precompressed copy beside it (FILE.br, FILE.gz, no older than FILE) is sent as that copy
with "Content-Encoding: br" or "gzip" to a browser that accepts it ("Vary: Accept-Encoding"), else as it
is. Every answer says "no-cache" and carries an ETag: a browser asks again each time, and an unchanged
file costs it a "304 Not Modified" only, so a rebuilt game is picked up by a reload. Paths that lead
outside DIR, through ".." or a symbolic link, are refused (404). The page is also cross-origin isolated (COOP/COEP),
which a threaded build needs for SharedArrayBuffer and which costs a same-origin page nothing.
Requests are not logged; failed ones (4xx, 5xx) get one line on stderr. Ctrl-C or SIGTERM stops it, exit 0.
"""

import argparse
import http.server
import os
import signal
import socketserver
import sys
import urllib.parse

TYPES = {
    ".html": "text/html; charset=utf-8",
    ".js": "text/javascript; charset=utf-8",
    ".mjs": "text/javascript; charset=utf-8",
    ".wasm": "application/wasm",
    ".data": "application/octet-stream",
    ".json": "application/json",
    ".webmanifest": "application/manifest+json",
    ".css": "text/css; charset=utf-8",
    ".png": "image/png",
    ".svg": "image/svg+xml",
    ".ico": "image/x-icon",
    ".txt": "text/plain; charset=utf-8",
    ".map": "application/json",
}


# Precompressed copies, in the order of preference.
ENCODINGS = (("br", ".br"), ("gzip", ".gz"))


def accepted_encodings(header):
    """The content codings an Accept-Encoding header allows (a q of 0 refuses one)."""
    accepted = set()
    for item in header.split(","):
        name, _, params = item.strip().partition(";")
        q = params.strip()
        try:
            refused = q.startswith("q=") and float(q[2:]) == 0
        except ValueError:
            refused = True
        if name and not refused:
            accepted.add(name.strip().lower())
    return accepted


def inside(root, path):
    """Whether path, with every symbolic link resolved, is root or lies below it."""
    real = os.path.realpath(path)
    return real == root or real.startswith(root + os.sep)


class Handler(http.server.SimpleHTTPRequestHandler):
    extensions_map = {**http.server.SimpleHTTPRequestHandler.extensions_map, **TYPES, "": "application/octet-stream"}
    protocol_version = "HTTP/1.1"  # keep-alive: the page's files come over one or two connections
    server_version = "boardcut-web-serve"
    sys_version = ""

    def send_head(self):
        path = self.translate_path(self.path)
        if not inside(self.directory, path):
            self.send_error(404, "outside the served folder")
            return None
        if os.path.isdir(path):
            if not urllib.parse.urlsplit(self.path).path.endswith("/"):
                return super().send_head()  # its redirect to the folder's address with a "/"
            path = os.path.join(path, "index.html")
        if path.endswith("/") or not os.path.isfile(path):
            self.send_error(404, "no such file")
            return None
        served, encoding = self.variant(path)
        try:
            body = open(served, "rb")
        except OSError:
            self.send_error(404, "cannot be read")
            return None
        stat = os.fstat(body.fileno())
        tag = f'"{stat.st_size:x}-{stat.st_mtime_ns:x}{"-" + encoding if encoding else ""}"'
        fresh = tag in [t.strip() for t in self.headers.get("If-None-Match", "").split(",")]
        self.send_response(304 if fresh else 200)
        self.send_header("ETag", tag)
        self.send_header("Vary", "Accept-Encoding")
        if fresh:
            body.close()
            self.end_headers()
            return None
        self.send_header("Content-Type", self.guess_type(path))
        self.send_header("Content-Length", str(stat.st_size))
        self.send_header("Last-Modified", self.date_time_string(stat.st_mtime))
        if encoding:
            self.send_header("Content-Encoding", encoding)
        self.end_headers()
        return body

    def variant(self, path):
        """The file to send for path, and its Content-Encoding (None: path as it is)."""
        accepted = accepted_encodings(self.headers.get("Accept-Encoding", ""))
        for encoding, suffix in ENCODINGS:
            copy = path + suffix
            if encoding in accepted and os.path.isfile(copy) and inside(self.directory, copy) \
                    and os.path.getmtime(copy) >= os.path.getmtime(path):
                return copy, encoding
        return path, None

    def list_directory(self, path):
        # A folder without index.html is not part of the game: no listings.
        self.send_error(404, "no index.html here")
        return None

    def end_headers(self):
        self.send_header("Cache-Control", "no-cache")
        self.send_header("Cross-Origin-Opener-Policy", "same-origin")
        self.send_header("Cross-Origin-Embedder-Policy", "require-corp")
        super().end_headers()

    def log_request(self, code="-", size="-"):
        if isinstance(code, int) and code >= 400:
            sys.stderr.write(f"boardcut: {self.command} {self.path} -> {code}\n")

    def log_message(self, format, *args):
        pass  # send_error's own log line: log_request above has already said what failed


class Server(socketserver.ThreadingMixIn, http.server.HTTPServer):
    daemon_threads = True
    allow_reuse_address = True

    def handle_error(self, request, client_address):
        # A browser that drops a connection (a reload mid-download) is not an error of the server.
        error = sys.exc_info()[1]
        if not isinstance(error, (ConnectionError, TimeoutError)):
            super().handle_error(request, client_address)


def parse(argv):
    parser = argparse.ArgumentParser(prog="web-serve.py", description="Serve boardcut's web build on 127.0.0.1.")
    parser.add_argument("dir", metavar="DIR", help="the folder to serve (holds index.html)")
    parser.add_argument("--port", type=int, default=0, help="the port (default: a free one)")
    args = parser.parse_args(argv)
    if not 0 <= args.port <= 65535:
        parser.error(f"--port {args.port}: not a port (0..65535)")
    return args


def check_folder(folder):
    """The folder's resolved path, or None after one error line."""
    if not os.path.isdir(folder):
        print(f"boardcut: web-serve: {folder}: no such folder", file=sys.stderr)
        return None
    if not os.path.isfile(os.path.join(folder, "index.html")):
        print(f"boardcut: web-serve: {folder}: no index.html in it (build the web game first)", file=sys.stderr)
        return None
    return os.path.realpath(folder)


def make_server(root, port):
    handler = lambda *a, **k: Handler(*a, directory=root, **k)  # noqa: E731
    return Server(("127.0.0.1", port), handler)


def stop(signum, frame):
    raise KeyboardInterrupt


def main(argv):
    args = parse(argv)
    root = check_folder(args.dir)
    if root is None:
        return 1
    try:
        server = make_server(root, args.port)
    except OSError as error:
        print(f"boardcut: web-serve: cannot listen on 127.0.0.1:{args.port}: {error.strerror}", file=sys.stderr)
        return 1
    # Both set explicitly: a shell starts a background job with SIGINT ignored, and Python keeps that.
    signal.signal(signal.SIGINT, stop)
    signal.signal(signal.SIGTERM, stop)
    print(f"boardcut: serving http://127.0.0.1:{server.server_address[1]}/", flush=True)
    try:
        server.serve_forever()
    except KeyboardInterrupt:
        pass
    finally:
        server.server_close()
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
