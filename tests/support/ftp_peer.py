#!/usr/bin/env python3
"""An FTP server on loopback for the tests of uploads.

Takes a folder as its argument and serves it as the home of three users, each with the password "secret":
"agency", who may do anything there, "breaker", whose uploads are broken off after their first kilobyte (the
data connection closes and the server answers 426), "slow", whose uploads it reads at 64 kilobytes a second,
"legacy", as an older server: EPSV is not understood (500), and after the first kilobyte of an upload the
whole connection drops without a word, "latelogin", whose login the server answers after LAG seconds, and
"latesize", whose SIZE it answers after LAG seconds. Every QUIT it receives adds the user's name as a line to
"quits.log" in the home. Any other user or password is refused with 530. The
folder "Quandrel/XML_Import_V1" is made in the home when missing. Prints "PORT SILENT_PORT CLOSED_PORT" as its
first line: the FTP server, a port that accepts connections and never answers, and a port on which nothing
listens. Serves until its standard input closes.
"""
import logging
import os
import sys
import threading

from pyftpdlib.authorizers import DummyAuthorizer
from pyftpdlib.handlers import DTPHandler, FTPHandler, ThrottledDTPHandler
from pyftpdlib.servers import FTPServer

from loopback import free_port, silent_server

BREAK_AFTER = 1024
LAG = 2.0


class PeerDTPHandler(ThrottledDTPHandler):
    def __init__(self, sock, cmd_channel):
        if cmd_channel.username == "slow":
            self.read_limit = 64 * 1024
        ThrottledDTPHandler.__init__(self, sock, cmd_channel)

    def handle_read(self):
        DTPHandler.handle_read(self)
        if (self.cmd_channel.username == "breaker" and not self._closed
                and self.tot_bytes_received > BREAK_AFTER):
            self._resp = ("426 Connection closed; transfer aborted.", logging.debug)
            self.close()
        if (self.cmd_channel.username == "legacy" and not self._closed
                and self.tot_bytes_received > BREAK_AFTER):
            channel = self.cmd_channel
            self.close()
            channel.close()

    handle_read_event = handle_read


home = os.path.abspath(sys.argv[1])
os.makedirs(os.path.join(home, "Quandrel", "XML_Import_V1"), exist_ok=True)
logging.basicConfig(level=logging.CRITICAL)
authorizer = DummyAuthorizer()
authorizer.add_user("agency", "secret", home, perm="elradfmwMT")
authorizer.add_user("breaker", "secret", home, perm="elradfmwMT")
authorizer.add_user("slow", "secret", home, perm="elradfmwMT")
for user in ("legacy", "latelogin", "latesize"):
    authorizer.add_user(user, "secret", home, perm="elradfmwMT")


class PeerFTPHandler(FTPHandler):
    def later(self, call):
        def run():
            if not self._closed:
                try:
                    call()
                except Exception:
                    pass
        self.ioloop.call_later(LAG, run)

    def ftp_PASS(self, line):
        if self.username == "latelogin":
            self.later(lambda: FTPHandler.ftp_PASS(self, line))
            return
        FTPHandler.ftp_PASS(self, line)

    def ftp_SIZE(self, path):
        if self.username == "latesize":
            self.later(lambda: FTPHandler.ftp_SIZE(self, path))
            return
        FTPHandler.ftp_SIZE(self, path)

    def ftp_QUIT(self, line):
        with open(os.path.join(home, "quits.log"), "a") as log:
            log.write("%s\n" % self.username)
        FTPHandler.ftp_QUIT(self, line)

    def ftp_EPSV(self, line):
        if self.username == "legacy":
            self.respond("500 EPSV not understood.")
            return
        FTPHandler.ftp_EPSV(self, line)


handler = PeerFTPHandler
handler.authorizer = authorizer
handler.dtp_handler = PeerDTPHandler
handler.banner = "Quandrel test server ready."
handler.auth_failed_timeout = 0.1
handler.passive_ports = None
server = FTPServer(("127.0.0.1", 0), handler)
port = server.socket.getsockname()[1]
threading.Thread(target=server.serve_forever, kwargs={"timeout": 0.2}, daemon=True).start()
print(port, silent_server(), free_port(), flush=True)
sys.stdin.read()
server.close_all()
