#!/usr/bin/env python3
"""Serves the assembled site (build/web/site) over HTTP with the types a browser wants for
WebAssembly and the manifest, and no caching (a rebuild shows at the next reload).

Usage: serve.py SITE_DIR [--host ADDRESS] [--port PORT]   (default 127.0.0.1:8080; port 0 picks one)
Prints the address to open on its first line."""
import argparse
import functools
import http.server
import socket
import sys


class Handler(http.server.SimpleHTTPRequestHandler):
    extensions_map = {**http.server.SimpleHTTPRequestHandler.extensions_map,
                      ".wasm": "application/wasm", ".webmanifest": "application/manifest+json",
                      ".js": "text/javascript", ".data": "application/octet-stream"}

    def end_headers(self):
        self.send_header("Cache-Control", "no-store")
        super().end_headers()

    def log_message(self, format, *args):  # quiet: a page load is a dozen requests
        pass


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("site")
    parser.add_argument("--host", default="127.0.0.1")
    parser.add_argument("--port", type=int, default=8080)
    options = parser.parse_args()
    handler = functools.partial(Handler, directory=options.site)
    server = http.server.ThreadingHTTPServer((options.host, options.port), handler)
    host, port = server.server_address[:2]
    shown = host
    if host in ("0.0.0.0", ""):
        # Every address of this machine: name the one a phone on the same network would use.
        try:
            with socket.socket(socket.AF_INET, socket.SOCK_DGRAM) as probe:
                probe.connect(("192.0.2.1", 9))  # no packet is sent: this only picks the route
                shown = probe.getsockname()[0]
        except OSError:
            shown = socket.gethostname()
    print("http://%s:%d/" % (shown, port), flush=True)
    try:
        server.serve_forever()
    except KeyboardInterrupt:
        pass


if __name__ == "__main__":
    sys.exit(main())
