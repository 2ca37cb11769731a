#!/usr/bin/env python3
"""scripts/check-layers on a copy of src/: silent on the tree as it is, and
naming each planted include that runs up, sideways between game rooms, from one
backend room of the platform into another, or from a shared room into one."""
import pathlib
import shutil
import subprocess
import sys
import tempfile

ROOT = pathlib.Path(sys.argv[1])

# file to plant into, include planted, what the check must say
PLANTS = [
    ("platform/terminal/key_input.cpp", "platform/window/key_table.h", "platform/terminal -> platform/window (backend to backend)"),
    ("platform/web/web_keys.cpp", "platform/recording/record_format.h", "platform/web -> platform/recording (backend to backend)"),
    ("platform/files/file_place.cpp", "platform/scripted/scripted_backend.h", "platform/files -> platform/scripted (shared to backend)"),
    ("platform/console.cpp", "platform/terminal/terminal_backend.h", "platform/. -> platform/terminal (shared to backend)"),
    ("state/timing.cpp", "round/level.h", "state -> round (up)"),
    ("setup/ask_key.cpp", "results/results.h", "setup -> results (sideways)"),
]


def check(src: pathlib.Path) -> subprocess.CompletedProcess:
    return subprocess.run([sys.executable, ROOT / "scripts/check-layers", src], capture_output=True, text=True)


def main() -> int:
    failures = []
    with tempfile.TemporaryDirectory() as tmp:
        src = pathlib.Path(tmp) / "src"
        shutil.copytree(ROOT / "src", src)
        clean = check(src)
        if clean.returncode != 0 or clean.stdout:
            failures.append(f"the tree as it is: exit {clean.returncode}, {clean.stdout!r}")
        for target, include, said in PLANTS:
            path = src / target
            before = path.read_text(encoding="utf-8")
            path.write_text(before + f'#include "{include}"\n', encoding="utf-8")
            result = check(src)
            path.write_text(before, encoding="utf-8")
            if result.returncode == 0 or said not in result.stdout:
                failures.append(f"{target} + {include}: exit {result.returncode}, {result.stdout!r}")
    for failure in failures:
        print("FAIL", failure)
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
