#!/usr/bin/env python3
"""Serves the page's files (the regular files directly in SITE) on
http://127.0.0.1:PORT/ until interrupted; nothing below SITE's top level.
A file with a precompressed copy beside it (NAME.br, NAME.gz) is sent as that
copy when the browser accepts its encoding (Accept-Encoding), brotli first.

usage: serve.py SITE [PORT]   (PORT 0: any free port; the address is printed)"""
import functools
import http.server
import os
import sys

# The precompressed copies are chosen as the shared game's page server chooses them.
sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "scripts", "share"))
from site_codings import chosen  # noqa: E402

TYPES = {".html": "text/html; charset=utf-8", ".js": "text/javascript", ".mjs": "text/javascript",
         ".wasm": "application/wasm", ".webmanifest": "application/manifest+json", ".svg": "image/svg+xml",
         ".png": "image/png"}


class SiteHandler(http.server.SimpleHTTPRequestHandler):
    extensions_map = {**http.server.SimpleHTTPRequestHandler.extensions_map, **TYPES}

    def send_head(self):
        name = self.path.split("?", 1)[0].split("#", 1)[0].lstrip("/") or "index.html"
        path = os.path.join(self.directory, name)
        if "/" in name or name.startswith(".") or not os.path.isfile(path):
            self.send_error(404)
            return None
        sent, coding = chosen(path, self.headers.get("Accept-Encoding"))
        try:
            body = open(sent, "rb")
        except OSError:
            self.send_error(404)
            return None
        status = os.fstat(body.fileno())
        tag = f'"{status.st_mtime_ns:x}-{status.st_size:x}-{coding or "identity"}"'
        if tag in (t.strip() for t in self.headers.get("If-None-Match", "").split(",")):
            body.close()
            self.send_response(304)
            self.send_header("ETag", tag)
            self.end_headers()
            return None
        self.send_response(200)
        self.send_header("Content-Type", self.guess_type(path))
        if coding:
            self.send_header("Content-Encoding", coding)
        self.send_header("Content-Length", str(status.st_size))
        self.send_header("ETag", tag)
        self.end_headers()
        return body

    def end_headers(self):
        self.send_header("Cache-Control", "no-cache")
        self.send_header("Vary", "Accept-Encoding")
        super().end_headers()

    def log_message(self, *args):
        pass


def main() -> int:
    if len(sys.argv) not in (2, 3):
        print(__doc__, file=sys.stderr)
        return 2
    site = os.path.abspath(sys.argv[1])
    port = int(sys.argv[2]) if len(sys.argv) == 3 else 8080
    handler = functools.partial(SiteHandler, directory=site)
    with http.server.ThreadingHTTPServer(("127.0.0.1", port), handler) as server:
        print(f"http://127.0.0.1:{server.server_address[1]}/", flush=True)
        try:
            server.serve_forever()
        except KeyboardInterrupt:
            pass
    return 0


if __name__ == "__main__":
    sys.exit(main())
