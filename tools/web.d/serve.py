#!/usr/bin/env python3
"""Serves the web build's files on 127.0.0.1 only: serve.py FOLDER PORT."""
import functools
import http.server
import sys

FILES = {"/": "index.html", "/index.html": "index.html", "/swirl.js": "swirl.js",
         "/swirl.wasm": "swirl.wasm", "/swirl.data": "swirl.data"}


class Handler(http.server.SimpleHTTPRequestHandler):
    extensions_map = {".html": "text/html", ".js": "text/javascript", ".wasm": "application/wasm",
                      ".data": "application/octet-stream"}

    def do_GET(self):
        if self.pick():
            super().do_GET()

    def do_HEAD(self):
        if self.pick():
            super().do_HEAD()

    def pick(self):
        """Only the game's own files are served, nothing else of the build folder."""
        name = FILES.get(self.path.split("?")[0])
        if name is None:
            self.send_error(404)
            return False
        self.path = "/" + name
        return True

    def end_headers(self):
        self.send_header("Cache-Control", "no-cache")
        super().end_headers()

    def log_message(self, *args):
        pass


def main():
    folder, port = sys.argv[1], int(sys.argv[2])
    server = http.server.ThreadingHTTPServer(("127.0.0.1", port),
                                             functools.partial(Handler, directory=folder))
    print(f"serving {folder} on http://127.0.0.1:{server.server_address[1]}/", flush=True)
    server.serve_forever()


if __name__ == "__main__":
    main()
