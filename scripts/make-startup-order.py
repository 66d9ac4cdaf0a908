#!/usr/bin/env python3
"""Writes app/startup-order.txt: the functions of the executable that a headless run of the game
calls, which the release build's linker lays out side by side (see cmake/Options.cmake).

Code that runs is then a few hundred contiguous pages instead of a page here and there in every
module, and the kernel, which maps 64 KB around every page it faults in, keeps far less of the
executable resident. A stale list costs nothing but that: functions it no longer names are
ignored, new ones are laid out after it. Run it again after large changes:

    cmake --preset release && cmake --build --preset release -j 3 --target nightlight
    scripts/make-startup-order.py build/release/app/nightlight

Needs valgrind (callgrind).
"""
import os
import re
import subprocess
import sys
import tempfile

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
OUTPUT = os.path.join(ROOT, "app", "startup-order.txt")
RUN = ["--headless", "--frames", "1200"]


def executed_functions(executable, profile):
    """Mangled names of the executable's functions that the profile saw run."""
    objects, names, ids = {}, {}, set()
    current = None
    with open(profile, errors="replace") as f:
        for line in f:
            line = line.rstrip("\n")
            m = re.match(r"^(c?ob)=\((\d+)\)(?: (.*))?$", line)
            if m:
                kind, key, name = m.groups()
                if name:
                    objects[key] = name
                if kind == "ob":
                    current = objects.get(key)
                continue
            m = re.match(r"^(c?fn)=\((\d+)\)(?: (.*))?$", line)
            if m:
                kind, key, name = m.groups()
                if name:
                    names[key] = name
                if kind == "fn" and current == executable:
                    ids.add(key)
    functions = set()
    for key in ids:
        name = re.sub(r"'\d+$", "", names.get(key, ""))  # callgrind's recursion depth
        if name and not name.startswith("0x") and " " not in name:  # "(below main)"
            functions.add(name)
    return sorted(functions)


def main():
    if len(sys.argv) != 2:
        sys.exit(__doc__)
    executable = os.path.realpath(sys.argv[1])
    with tempfile.TemporaryDirectory() as folder:
        profile = os.path.join(folder, "callgrind.out")
        subprocess.run(["valgrind", "--tool=callgrind", "--demangle=no",
                        "--callgrind-out-file=" + profile, executable] + RUN,
                       check=True, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        functions = executed_functions(executable, profile)
    with open(OUTPUT, "w") as out:
        out.write("\n".join(functions) + "\n")
    print(f"{len(functions)} functions written to {os.path.relpath(OUTPUT, ROOT)}")


if __name__ == "__main__":
    main()
