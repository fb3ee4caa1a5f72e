"""Serves the benchmark page on a free loopback port and records, for each
run, the time (ms since the epoch) at which the page's first script ran.

usage: bench_server.py RECORD_FILE   (prints the port on its first line)
"""
import http.server
import sys
import urllib.parse

PAGE = b"""<!doctype html><html><head><meta charset="utf-8"><title>bench</title>
<script>
fetch('/ready' + location.search + '&t=' + Date.now());
</script></head><body><h1>Korvant bench page</h1><p>One page, one script.</p></body></html>"""

record = open(sys.argv[1], "a", buffering=1)


class Handler(http.server.BaseHTTPRequestHandler):
    def do_GET(self):
        url = urllib.parse.urlparse(self.path)
        if url.path == "/ready":
            query = urllib.parse.parse_qs(url.query)
            record.write(f"{query['run'][0]} {query['t'][0]}\n")
            body, kind = b"ok", "text/plain"
        else:
            body, kind = PAGE, "text/html; charset=utf-8"
        self.send_response(200)
        self.send_header("Content-Type", kind)
        self.send_header("Content-Length", str(len(body)))
        self.send_header("Cache-Control", "no-store")
        self.end_headers()
        self.wfile.write(body)

    def log_message(self, *args):
        pass


server = http.server.ThreadingHTTPServer(("127.0.0.1", 0), Handler)
print(server.server_address[1], flush=True)
server.serve_forever()
