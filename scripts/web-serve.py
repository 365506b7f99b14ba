#!/usr/bin/env python3
"""Serve the web build of boardcut on this machine only.

    scripts/web-serve.py DIR [--port N]

Serves DIR (a folder holding index.html, e.g. build/web) on 127.0.0.1, on port N or on a free one, and
prints "boardcut: serving http://127.0.0.1:PORT/" as its first line so that a script can read the port.
Every answer says "no-store", so a rebuilt game is picked up by a reload. Paths that lead outside DIR,
through ".." or a symbolic link, are refused (404). The page is also cross-origin isolated (COOP/COEP),
which a threaded build needs for SharedArrayBuffer and which costs a same-origin page nothing.
Requests are not logged; failed ones (4xx, 5xx) get one line on stderr. Ctrl-C or SIGTERM stops it, exit 0.
"""

import argparse
import http.server
import os
import signal
import socketserver
import sys

TYPES = {
    ".html": "text/html; charset=utf-8",
    ".js": "text/javascript; charset=utf-8",
    ".mjs": "text/javascript; charset=utf-8",
    ".wasm": "application/wasm",
    ".data": "application/octet-stream",
    ".json": "application/json",
    ".css": "text/css; charset=utf-8",
    ".png": "image/png",
    ".svg": "image/svg+xml",
    ".ico": "image/x-icon",
    ".txt": "text/plain; charset=utf-8",
    ".map": "application/json",
}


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
        return super().send_head()

    def list_directory(self, path):
        # A folder without index.html is not part of the game: no listings.
        self.send_error(404, "no index.html here")
        return None

    def end_headers(self):
        self.send_header("Cache-Control", "no-store, must-revalidate")
        self.send_header("Pragma", "no-cache")
        self.send_header("Expires", "0")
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
