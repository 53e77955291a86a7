#!/usr/bin/env python3
"""Checks that each folder of src includes only what stands above it in the house's order (ARCHITECTURE.md,
"The house"): a folder may include its own headers and those of the folders before it, never one after it.
Prints each include that breaks the order, with its file and line, and exits with 1 when there is one."""
import pathlib
import re
import sys

# Lowest first. A companion program needs foundation and platform only, and no other companion.
ORDER = [
    "platform/base", "platform/db", "platform/net", "platform/ui", "platform/webview", "platform/report",
    "platform/office", "foundation", "mainwindow", "documents", "contacts_diary", "sales", "navigation",
    "data_exchange", "app",
]
COMPANIONS = "companions/"
INCLUDE = re.compile(r'^\s*#\s*include\s+["<]([^">]+)[">]')


def folder_of(path):
    """The folder of the house that a path under src belongs to, or None for the sources at src's top."""
    for folder in sorted(ORDER, key=len, reverse=True):
        if path == folder or path.startswith(folder + "/"):
            return folder
    if path.startswith(COMPANIONS):
        parts = path.split("/")
        return "/".join(parts[:2]) if len(parts) > 2 else None
    return None


def allowed(source, target):
    if source == target:
        return True
    if source.startswith(COMPANIONS):
        return target.startswith("platform/") or target == "foundation"
    if target.startswith(COMPANIONS) or source not in ORDER or target not in ORDER:
        return False
    return ORDER.index(target) < ORDER.index(source)


def main():
    src = pathlib.Path(__file__).resolve().parent.parent / "src"
    faults = []
    for file in sorted(src.rglob("*")):
        if file.suffix not in (".cpp", ".h"):
            continue
        source = folder_of(file.relative_to(src).as_posix())
        if source is None:
            continue
        for number, line in enumerate(file.read_text(encoding="utf-8").splitlines(), 1):
            m = INCLUDE.match(line)
            if not m or "/" not in m.group(1):
                continue
            if m.group(1).startswith("."):
                faults.append(f"{file.relative_to(src.parent)}:{number}: a relative include, {m.group(1)}")
                continue
            target = folder_of(m.group(1))
            if target is not None and not allowed(source, target):
                faults.append(f"{file.relative_to(src.parent)}:{number}: {source} includes {m.group(1)}")
    for fault in faults:
        print(fault)
    return 1 if faults else 0


if __name__ == "__main__":
    sys.exit(main())
