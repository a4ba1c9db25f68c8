#!/usr/bin/python3
"""Serves the built page on 127.0.0.1, sending each file's brotli or gzip copy (made beside it by
web/finish-page.mjs) to a browser that takes it, with the right Content-Encoding.

Usage: web/serve.py DIR PORT [KB_PER_SECOND]
PORT 0: a free one; the first line printed is the address. KB_PER_SECOND sends every file no
faster than that, as a slow phone connection would (to watch the loading bar).
"""
import http.server
import os
import sys
import time

TYPES = {
    ".html": "text/html; charset=utf-8", ".js": "text/javascript", ".mjs": "text/javascript",
    ".wasm": "application/wasm", ".data": "application/octet-stream", ".txt": "text/plain; charset=utf-8",
    ".webmanifest": "application/manifest+json", ".png": "image/png", ".ico": "image/x-icon",
}
ENCODINGS = [("br", ".br"), ("gzip", ".gz")]  # the smaller first


class Handler(http.server.BaseHTTPRequestHandler):
    root = "."
    bytes_per_second = 0  # 0: as fast as it goes

    def log_message(self, format, *args):  # quiet: the game's page makes many requests
        pass

    def do_HEAD(self):
        self.send(head_only=True)

    def do_GET(self):
        self.send(head_only=False)

    def send(self, head_only):
        name = self.path.split("?", 1)[0].split("#", 1)[0]
        name = "index.html" if name in ("", "/") else name.lstrip("/")
        path = os.path.realpath(os.path.join(self.root, name))
        if not path.startswith(self.root + os.sep) or not os.path.isfile(path):
            self.send_error(404)
            return
        accepted = [part.split(";")[0].strip() for part in self.headers.get("Accept-Encoding", "").split(",")]
        body_path, encoding = path, None
        for coding, suffix in ENCODINGS:
            if coding in accepted and os.path.isfile(path + suffix):
                body_path, encoding = path + suffix, coding
                break
        size = os.path.getsize(body_path)
        self.send_response(200)
        self.send_header("Content-Type", TYPES.get(os.path.splitext(path)[1], "application/octet-stream"))
        self.send_header("Content-Length", str(size))
        self.send_header("Vary", "Accept-Encoding")
        self.send_header("Cache-Control", "no-cache")
        if encoding:
            self.send_header("Content-Encoding", encoding)
        self.end_headers()
        if head_only:
            return
        block_size = 16 * 1024 if self.bytes_per_second else 64 * 1024
        with open(body_path, "rb") as f:
            try:
                while True:
                    block = f.read(block_size)
                    if not block:
                        break
                    self.wfile.write(block)
                    if self.bytes_per_second:
                        self.wfile.flush()
                        time.sleep(len(block) / self.bytes_per_second)
            except (BrokenPipeError, ConnectionResetError):
                pass


def main():
    if len(sys.argv) not in (3, 4):
        print("usage: web/serve.py DIR PORT [KB_PER_SECOND]", file=sys.stderr)
        return 2
    Handler.root = os.path.realpath(sys.argv[1])
    if len(sys.argv) == 4:
        Handler.bytes_per_second = float(sys.argv[3]) * 1024
    server = http.server.ThreadingHTTPServer(("127.0.0.1", int(sys.argv[2])), Handler)
    print(f"http://127.0.0.1:{server.server_address[1]}/", flush=True)
    try:
        server.serve_forever()
    except KeyboardInterrupt:
        pass
    return 0


if __name__ == "__main__":
    sys.exit(main())
