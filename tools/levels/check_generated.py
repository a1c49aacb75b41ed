#!/usr/bin/env python3
"""Re-runs every script that writes checked-in files into a temporary folder and fails on any
difference: a file the script writes otherwise, a file it no longer writes that still says it
is generated, or a file missing. Run by the tests; after changing a script, run the script."""
import os
import subprocess
import sys
import tempfile

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.normpath(os.path.join(HERE, "..", ".."))

# The script, and the checked-in folder it writes. A folder marked whole holds only what the
# script writes; elsewhere a file is the script's when it says so ("generated": …).
GENERATORS = [
    ("make_levels.py", "assets/scenes", False),
    ("action_pictures.py", "assets/pictures/actions", True),
]
MARKER = b'"generated": "by tools/levels/'


def files_below(folder):
    out = set()
    for base, _, names in os.walk(folder):
        for name in names:
            out.add(os.path.relpath(os.path.join(base, name), folder))
    return out


def check(script, folder, whole):
    problems = []
    kept_dir = os.path.join(ROOT, folder)
    with tempfile.TemporaryDirectory() as out:
        subprocess.run([sys.executable, os.path.join(HERE, script), "--out", out], check=True)
        made = files_below(out)
        for name in sorted(made):
            kept = os.path.join(kept_dir, name)
            if not os.path.exists(kept):
                problems.append("%s/%s is missing" % (folder, name))
                continue
            with open(kept, "rb") as a, open(os.path.join(out, name), "rb") as b:
                if a.read() != b.read():
                    problems.append("%s/%s differs from what %s writes" % (folder, name, script))
        for name in sorted(files_below(kept_dir) - made):
            with open(os.path.join(kept_dir, name), "rb") as f:
                if whole or MARKER in f.read(200):
                    problems.append("%s/%s is no longer written by %s" % (folder, name, script))
    return problems


def main():
    problems = []
    for script, folder, whole in GENERATORS:
        problems += check(script, folder, whole)
    for p in problems:
        print(p, file=sys.stderr)
    if problems:
        print("run the scripts in tools/levels again and commit what they write", file=sys.stderr)
        return 1
    print("%d generators reproduce their files" % len(GENERATORS))
    return 0


if __name__ == "__main__":
    sys.exit(main())
