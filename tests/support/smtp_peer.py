#!/usr/bin/env python3
"""A mail server on loopback for the tests of unattended mail.

Takes a folder as its argument and writes every message it receives there as N.eml (the message as it came) and
N.env (the envelope: "from: ADDRESS" and one "to: ADDRESS" line per recipient), N counting from 1. A recipient
whose address begins with "refuse" is answered 550. Prints "PORT SILENT_PORT CLOSED_PORT" as its first line: the
mail server, a port that accepts connections and never answers, and a port on which nothing listens. Serves until
its standard input closes.
"""
import os
import sys
import threading
import time

from aiosmtpd.controller import Controller

from loopback import free_port, silent_server


class Keeper:
    def __init__(self, folder):
        self.folder = folder
        self.count = 0
        self.lock = threading.Lock()

    async def handle_RCPT(self, server, session, envelope, address, rcpt_options):
        if address.lower().startswith("refuse"):
            return "550 no such mailbox here"
        envelope.rcpt_tos.append(address)
        return "250 OK"

    async def handle_DATA(self, server, session, envelope):
        with self.lock:
            self.count += 1
            n = self.count
        base = os.path.join(self.folder, str(n))
        with open(base + ".eml.part", "wb") as f:
            f.write(envelope.original_content or envelope.content)
        with open(base + ".env.part", "w") as f:
            f.write("from: " + envelope.mail_from + "\n")
            for r in envelope.rcpt_tos:
                f.write("to: " + r + "\n")
        os.replace(base + ".eml.part", base + ".eml")
        os.replace(base + ".env.part", base + ".env")
        return "250 Message accepted"


folder = sys.argv[1]
os.makedirs(folder, exist_ok=True)
port = free_port()
controller = Controller(Keeper(folder), hostname="127.0.0.1", port=port)
controller.start()
print(port, silent_server(), free_port(), flush=True)
sys.stdin.read()
controller.stop()
