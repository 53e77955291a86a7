# The converter that the program keeps running beside it: it starts one headless LibreOffice with the profile it is
# given, talks to it over a local pipe, and converts one document per request. Requests come one a line on stdin:
#
#     convert<TAB>source<TAB>target<TAB>filter
#
# and each is answered by one line on stdout: "ok", or "error<TAB>message". A document is opened hidden, read-only,
# with its macros never run and its links never updated, stored beside the target and renamed. When stdin closes
# (the program ended), LibreOffice is ended too. The first line written is "ready" once LibreOffice answers, or
# "error<TAB>message" when it could not be started.
import os
import signal
import subprocess
import sys
import time

import uno
from com.sun.star.beans import PropertyValue
from com.sun.star.connection import NoConnectException
from com.sun.star.lang import DisposedException

START_TIMEOUT = 60.0


def prop(name, value):
    p = PropertyValue()
    p.Name = name
    p.Value = value
    return p


def answer(line):
    sys.stdout.write(line.replace("\n", " ") + "\n")
    sys.stdout.flush()


class Office:
    def __init__(self, soffice, profile, pipe):
        self.soffice = soffice
        self.profile = profile
        self.pipe = pipe
        self.proc = None
        self.desktop = None

    def start(self):
        args = [
            self.soffice,
            "--headless",
            "--invisible",
            "--nologo",
            "--norestore",
            "--nodefault",
            "--nolockcheck",
            "--nofirststartwizard",
            "-env:UserInstallation=" + uno.systemPathToFileUrl(self.profile),
            "--accept=pipe,name=%s;urp;StarOffice.ComponentContext" % self.pipe,
        ]
        self.proc = subprocess.Popen(args, stdin=subprocess.DEVNULL, stdout=subprocess.DEVNULL,
                                     stderr=subprocess.DEVNULL)
        local = uno.getComponentContext()
        resolver = local.ServiceManager.createInstanceWithContext("com.sun.star.bridge.UnoUrlResolver", local)
        deadline = time.monotonic() + START_TIMEOUT
        while True:
            try:
                ctx = resolver.resolve("uno:pipe,name=%s;urp;StarOffice.ComponentContext" % self.pipe)
                break
            except NoConnectException:
                if self.proc.poll() is not None:
                    raise RuntimeError("LibreOffice ended while it started (exit code %d)" % self.proc.returncode)
                if time.monotonic() > deadline:
                    raise RuntimeError("LibreOffice did not answer within %d seconds" % START_TIMEOUT)
                time.sleep(0.1)
        self.desktop = ctx.ServiceManager.createInstanceWithContext("com.sun.star.frame.Desktop", ctx)

    def alive(self):
        return self.proc is not None and self.proc.poll() is None and self.desktop is not None

    def convert(self, source, target, filter_name):
        if not os.path.isfile(source):
            raise RuntimeError("the document %s does not exist" % source)
        load = (
            prop("Hidden", True),
            prop("ReadOnly", True),
            prop("MacroExecutionMode", 0),  # never
            prop("UpdateDocMode", 0),  # no links are updated
        )
        doc = self.desktop.loadComponentFromURL(uno.systemPathToFileUrl(os.path.abspath(source)), "_blank", 0, load)
        if doc is None:
            raise RuntimeError("LibreOffice cannot read %s" % os.path.basename(source))
        part = target + ".part"
        try:
            doc.storeToURL(uno.systemPathToFileUrl(os.path.abspath(part)), (prop("FilterName", filter_name),))
        finally:
            doc.close(True)
        os.replace(part, target)

    def stop(self):
        if self.desktop is not None:
            try:
                self.desktop.terminate()
            except Exception:
                pass
            self.desktop = None
        if self.proc is not None:
            try:
                self.proc.wait(5)
            except subprocess.TimeoutExpired:
                self.proc.kill()
            self.proc = None


def main():
    soffice, profile, pipe = sys.argv[1:4]
    office = Office(soffice, profile, pipe)
    signal.signal(signal.SIGTERM, lambda *_: (office.stop(), sys.exit(0)))
    try:
        office.start()
    except Exception as e:
        answer("error\t%s" % e)
        office.stop()
        return 1
    answer("ready")
    for line in sys.stdin:
        parts = line.rstrip("\n").split("\t")
        if len(parts) != 4 or parts[0] != "convert":
            answer("error\tunknown request")
            continue
        try:
            try:
                if not office.alive():
                    office.stop()
                    office.start()
                office.convert(parts[1], parts[2], parts[3])
            except DisposedException:
                # LibreOffice went away under the request: once more with a new one.
                office.stop()
                office.start()
                office.convert(parts[1], parts[2], parts[3])
            answer("ok")
        except Exception as e:
            message = getattr(e, "Message", "") or str(e) or type(e).__name__
            answer("error\t%s" % message)
    office.stop()
    return 0


if __name__ == "__main__":
    sys.exit(main())
