#!/usr/bin/env python3
"""A web server on loopback for the HTTP client's tests.

Prints "PORT TLS_PORT CLOSED_PORT CERTIFICATE" as its first line: the plain server, the same pages over TLS with a
self-signed certificate for 127.0.0.1 (0 when openssl is missing), a port on which nothing listens, and the file of
that certificate (absent without openssl). The plain server also speaks TLS to a client that opens with a TLS
handshake, as a service that answers http and https on one address does. Serves until its standard input closes.

Pages: /hello, /echo (the request line's target and some headers), /missing (404), /redirect (to /hello), /loop
(redirects to itself), /delay?ms=N, /trickle?n=N&ms=M (N pieces of 100 bytes, M ms apart), /big?n=N (N bytes),
/broken (promises 1000 bytes, sends 10 and closes). An SMS gateway: /s3/http/connect (a connection identifier
after "ID: ", or an error text for the password "wrong"), /s3/https/get_balance, /s3/https/disconnect,
/s3/http/send_branded_message, and the SMS relay /datadownload/sms_sending.cfm; a send whose message holds
"status400" is answered 400, one whose message holds "slow" after two seconds. /s3-log gives the targets of the
gateway and relay requests so far, one per line ("tls " before those that came over TLS). A request for an absolute address is answered as a proxy would,
once it carries proxy credentials: an SMS request is logged as "proxy " and its target and answered as above, any
other as /echo; CONNECT is refused.

Given a folder as its argument, the server also answers as the data services do, from files of that folder: each
line of "routes.txt" there (read again for every request) is a regular expression, a tab, a status and, after
another tab, the file whose bytes answer a request whose target (path and query) the expression finds; the first
line that finds it answers. A file "-" is an empty answer; the status "cut" promises more than the file and closes
early, "slow" answers after two seconds. Every request's target is added to "requests.log" there, one a line, before
it is answered.
"""
import http.server
import os
import socket
import re
import ssl
import subprocess
import sys
import tempfile
import threading
import time
import urllib.parse


GATEWAY_LOG = []
FEED_DIR = sys.argv[1] if len(sys.argv) > 1 else None
FEED_LOCK = threading.Lock()


def feed_route(target):
    """The status and body of the first route that finds the target; None when no route does."""
    with FEED_LOCK:
        with open(os.path.join(FEED_DIR, "requests.log"), "a", encoding="utf-8") as log:
            log.write(target + "\n")
    try:
        with open(os.path.join(FEED_DIR, "routes.txt"), encoding="utf-8") as routes:
            lines = routes.read().splitlines()
    except OSError:
        return None
    for line in lines:
        parts = line.split("\t")
        if len(parts) < 3 or not re.search(parts[0], target):
            continue
        body = b""
        if parts[2] != "-":
            with open(os.path.join(FEED_DIR, parts[2]), "rb") as f:
                body = f.read()
        return parts[1], body
    return None


class Handler(http.server.BaseHTTPRequestHandler):
    def log_message(self, *args):
        pass

    def reply(self, status, body, headers=()):
        self.send_response(status)
        for name, value in headers:
            self.send_header(name, value)
        self.send_header("Content-Length", str(len(body)))
        self.end_headers()
        self.wfile.write(body)

    def do_GET(self):
        url = urllib.parse.urlsplit(self.path)
        args = {k: v[0] for k, v in urllib.parse.parse_qs(url.query).items()}
        sms = url.path.startswith("/s3/") or url.path.startswith("/datadownload/")
        route = feed_route(self.path) if FEED_DIR and not url.scheme else None
        if route is not None:
            status, body = route
            if status == "cut":
                self.send_response(200)
                self.send_header("Content-Length", str(len(body) + 1000))
                self.end_headers()
                self.wfile.write(body)
            else:
                if status == "slow":
                    time.sleep(2)
                    status = "200"
                self.reply(int(status), body)
        elif url.scheme and not self.headers.get("Proxy-Authorization"):
            self.reply(407, b"", [("Proxy-Authenticate", 'Basic realm="loopback"')])
        elif sms:
            tls = "tls " if isinstance(self.connection, ssl.SSLSocket) else ""
            GATEWAY_LOG.append(tls + ("proxy " if url.scheme else "") + self.path)
            message = args.get("message", "")
            if "status400" in message:
                self.reply(400, b"refused")
            elif url.path.endswith("/connect"):
                ok = args.get("password") != "wrong"
                self.reply(200, b"ID: 0123456789abcdef0123456789abcdef" if ok else b"ERR: invalid login")
            elif url.path.endswith("/get_balance"):
                self.reply(200, ("Credits: 125 (" + args.get("connectionid", "") + ")").encode())
            else:
                if "slow" in message:
                    time.sleep(2)
                self.reply(200, b"OK")
        elif url.scheme or url.path == "/echo":
            lines = ["target: " + self.path]
            for name in ("User-Agent", "Accept", "From", "Proxy-Authorization"):
                lines.append(name.lower() + ": " + self.headers.get(name, ""))
            self.reply(200, ("\n".join(lines) + "\n").encode())
        elif url.path == "/s3-log":
            self.reply(200, "\n".join(GATEWAY_LOG).encode())
        elif url.path == "/hello":
            self.reply(200, b"hello, world")
        elif url.path == "/missing":
            self.reply(404, b"no such page")
        elif url.path == "/redirect":
            self.reply(302, b"", [("Location", "/hello")])
        elif url.path == "/loop":
            self.reply(302, b"", [("Location", "/loop")])
        elif url.path == "/delay":
            time.sleep(int(args.get("ms", "1000")) / 1000)
            self.reply(200, b"late")
        elif url.path == "/trickle":
            self.send_response(200)
            self.end_headers()
            for _ in range(int(args.get("n", "5"))):
                time.sleep(int(args.get("ms", "100")) / 1000)
                self.wfile.write(b"x" * 100)
                self.wfile.flush()
        elif url.path == "/big":
            n = int(args.get("n", "100000"))
            self.reply(200, bytes(i % 251 for i in range(n)))
        elif url.path == "/broken":
            self.send_response(200)
            self.send_header("Content-Length", "1000")
            self.end_headers()
            self.wfile.write(b"0123456789")
        else:
            self.reply(404, b"")


class Server(http.server.ThreadingHTTPServer):
    daemon_threads = True
    tls = None  # the context for a connection that opens with a TLS handshake

    def finish_request(self, request, client_address):
        if self.tls is not None:
            try:
                first = request.recv(1, socket.MSG_PEEK)
                if first == b"\x16":
                    request = self.tls.wrap_socket(request, server_side=True)
            except (OSError, ssl.SSLError):
                return
        try:
            super().finish_request(request, client_address)
        finally:
            if isinstance(request, ssl.SSLSocket):
                request.close()

    def handle_error(self, request, client_address):
        pass  # a client that hung up early


def serve(server):
    threading.Thread(target=server.serve_forever, daemon=True).start()
    return server.server_address[1]


def tls_context(folder):
    cert, key = os.path.join(folder, "cert.pem"), os.path.join(folder, "key.pem")
    try:
        subprocess.run(["openssl", "req", "-x509", "-newkey", "rsa:2048", "-nodes", "-days", "1", "-subj",
                        "/CN=127.0.0.1", "-addext", "subjectAltName=IP:127.0.0.1", "-keyout", key, "-out", cert],
                       check=True, capture_output=True)
    except (OSError, subprocess.CalledProcessError):
        return None, ""
    context = ssl.SSLContext(ssl.PROTOCOL_TLS_SERVER)
    context.load_cert_chain(cert, key)
    return context, cert


def tls_server(context):
    if context is None:
        return 0
    server = Server(("127.0.0.1", 0), Handler)
    server.socket = context.wrap_socket(server.socket, server_side=True)
    return serve(server)


def closed_port():
    with socket.socket() as s:
        s.bind(("127.0.0.1", 0))
        return s.getsockname()[1]


with tempfile.TemporaryDirectory() as folder:
    context, certificate = tls_context(folder)
    both = Server(("127.0.0.1", 0), Handler)
    both.tls = context
    plain = serve(both)
    print(plain, tls_server(context), closed_port(), certificate, flush=True)
    sys.stdin.read()
