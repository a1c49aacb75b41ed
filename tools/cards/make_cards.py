#!/usr/bin/env python3
"""The level selector's card pictures, taken from the levels themselves: each level is played
headless along its kept timeline (or from its start when it has none) to a moment that shows its
episode, and make_card cuts the middle of that frame in the card's shape and scales it down to
assets/pictures/levels/levelNN.png (card NN shows level NN-1).

  tools/cards/make_cards.py [BUILD_DIR] [LEVEL ...]     (default build/release, every level)

Needs only the built game and Python; run it again after a level changed."""
import json
import os
import subprocess
import sys
import tempfile

ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
OUT_W, OUT_H = 208, 256  # the shape of a card in the selector
# How far into its timeline a level's picture is taken: far enough that the info box has gone
# and the episode's characters and props are in view.
SHARE_OF_ROUTE = 0.45


def frames_for(level):
    timeline = os.path.join(ROOT, "tests", "levels", "level%d.timeline.json" % level)
    if not os.path.exists(timeline):
        return None, 150
    text = open(timeline).read()
    events = json.loads(text[text.index("{"):])["events"]
    end = max(e.get("t", 0) for e in events)
    return timeline, int(end * SHARE_OF_ROUTE / 0.02)


def main():
    args = sys.argv[1:]
    build = args.pop(0) if args and not args[0].isdigit() else os.path.join(ROOT, "build", "release")
    levels = [int(a) for a in args] or list(range(25))
    game = os.path.join(build, "marrowfen")
    for level in levels:
        timeline, frames = frames_for(level)
        with tempfile.TemporaryDirectory() as data:
            shot = os.path.join(data, "shot.png")
            cmd = [game, "--headless", "--data-dir", data, "--scene", "MainScene", "--store", "Level=%d" % level,
                   "--fixed-dt", "0.02", "--frames", str(frames), "--screenshot", shot]
            if timeline:
                cmd += ["--input", timeline]
            subprocess.run(cmd, check=True, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
            target = os.path.join(ROOT, "assets", "pictures", "levels", "level%02d.png" % (level + 1))
            subprocess.run([os.path.join(build, "make_card"), shot, target, str(OUT_W), str(OUT_H)], check=True)
        print("level %d: %s (frame %d)" % (level, os.path.relpath(target, ROOT), frames))


if __name__ == "__main__":
    main()
