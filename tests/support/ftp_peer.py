#!/usr/bin/env python3
"""An FTP server on loopback for the tests of uploads.

Takes a folder as its argument and serves it as the home of three users, each with the password "secret":
"agency", who may do anything there, "breaker", whose uploads are broken off after their first kilobyte (the
data connection closes and the server answers 426), and "slow", whose uploads it reads at 64 kilobytes a second. Any other user or password is refused with 530. The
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

    handle_read_event = handle_read


home = os.path.abspath(sys.argv[1])
os.makedirs(os.path.join(home, "Quandrel", "XML_Import_V1"), exist_ok=True)
logging.basicConfig(level=logging.CRITICAL)
authorizer = DummyAuthorizer()
authorizer.add_user("agency", "secret", home, perm="elradfmwMT")
authorizer.add_user("breaker", "secret", home, perm="elradfmwMT")
authorizer.add_user("slow", "secret", home, perm="elradfmwMT")
handler = FTPHandler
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
