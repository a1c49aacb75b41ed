#!/usr/bin/env python3
"""Writes the files the play scene includes: one per level (assets/scenes/levels/LevelNN.json,
each holding the level's root and the entries it fills in the per-level lists) and the world's
pieces (assets/scenes/world/World.json). Every file it writes says so; MainScene.json itself is
kept by hand and never rewritten. Run it again after changing a level script:

    tools/levels/make_levels.py [--out SCENES_DIR]
"""
import argparse
import importlib
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import environment  # noqa: E402
import placeholders  # noqa: E402
from common import dumps  # noqa: E402

LEVEL_COUNT = 25
SCENES = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "assets", "scenes")


def level_script(level):
    """The level's own script (levelN.py beside this one), or None while the level is a placeholder."""
    name = "level%d" % level
    if not os.path.exists(os.path.join(os.path.dirname(os.path.abspath(__file__)), name + ".py")):
        return None
    return importlib.import_module(name)


def files():
    """Every file this script writes, by its path below the scenes folder."""
    written = {"world/World.json": environment.world_file()}
    for level in range(LEVEL_COUNT):
        scripted = level_script(level)
        written["levels/Level%02d.json" % level] = scripted.file() if scripted else placeholders.file(level)
    return written


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--out", default=SCENES, help="the scenes folder to write into")
    out = os.path.normpath(parser.parse_args().out)
    for name, content in files().items():
        path = os.path.join(out, name)
        os.makedirs(os.path.dirname(path), exist_ok=True)
        with open(path, "w", encoding="utf-8") as f:
            f.write(dumps(content) + "\n")


if __name__ == "__main__":
    main()
