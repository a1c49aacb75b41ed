#!/usr/bin/env python3
"""Close-ups of the characters drawn by the built game, written as PNGs (the README's "Models"
section shows them at 640 px wide):

  tools/art/cast_view.py friends|brushing OUT.png [BUILD_DIR]

"friends": Asahi, Fumiko and Misako side by side in the home's garden, in the looks
tools/levels/cast.py gives them. "brushing": the player at the bathroom sink, seen from the
mirror, a second into the Brush clip with the toothbrush held by its grip as level 0 holds it.

Uses the world view's scene (the environment under daylight, one camera); needs only the built
game."""
import json
import math
import os
import shutil
import subprocess
import sys
import tempfile

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.dirname(os.path.dirname(HERE))
sys.path.insert(0, HERE)
sys.path.insert(0, os.path.join(ROOT, "tools", "levels"))
from cast import dress  # noqa: E402
from world_view import scene  # noqa: E402
import level0  # noqa: E402

FRIENDS = ("Asahi", "Fumiko", "Misako")
SPOT = (-26.4, 0.0, 7.6)  # in the garden, clear of the beds and the bicycle
GAP = 0.85
EYE = (-26.4, 1.3, 5.2)
LOOK = (-26.4, 1.05, 7.6)


def friends():
    out = []
    for i, name in enumerate(FRIENDS):
        x = SPOT[0] + (i - 1) * GAP
        out.append({"prefab": "prefabs/Character", "id": name, "position": [x, SPOT[1], SPOT[2]],
                    "rotation": [0, 180 - (i - 1) * 12, 0], "overrides": dress(name)})
    return out


def quat(degrees):
    """The game's rotation of Euler angles (roll z, then pitch x, then yaw y) as (w, x, y, z)."""
    def axis(i, a):
        q = [math.cos(math.radians(a) / 2), 0.0, 0.0, 0.0]
        q[1 + i] = math.sin(math.radians(a) / 2)
        return q
    x, y, z = degrees
    return mul(mul(axis(1, y), axis(0, x)), axis(2, z))


def mul(a, b):
    w1, x1, y1, z1 = a
    w2, x2, y2, z2 = b
    return [w1 * w2 - x1 * x2 - y1 * y2 - z1 * z2, w1 * x2 + x1 * w2 + y1 * z2 - z1 * y2,
            w1 * y2 - x1 * z2 + y1 * w2 + z1 * x2, w1 * z2 + x1 * y2 - y1 * x2 + z1 * w2]


def euler(q):
    """Back to the game's Euler angles (pitch within +-90)."""
    w, x, y, z = q
    pitch = math.degrees(math.asin(max(-1.0, min(1.0, 2 * (w * x - y * z)))))
    yaw = math.degrees(math.atan2(2 * (w * y + x * z), 1 - 2 * (x * x + y * y)))
    roll = math.degrees(math.atan2(2 * (w * z + x * y), 1 - 2 * (x * x + z * z)))
    return [round(pitch, 3), round(yaw, 3), round(roll, 3)]


def in_hand(item, grip_pos, grip_rot):
    """The item as a child of the hand, placed as the game places a held item: its grip on the
    hand's origin, turned as the hand is."""
    inv = [c * s for c, s in zip(quat(grip_rot), (1, -1, -1, -1))]
    p = mul(mul(inv, [0.0, *grip_pos]), [inv[0], -inv[1], -inv[2], -inv[3]])[1:]
    return dict(item, position=[round(-v, 4) for v in p], rotation=euler(inv))


def brushing():
    brush = next(o for o in level0.props() if o.get("id") == "Toothbrush")
    grip = next(c for c in brush["children"] if c.get("name") == "Grip")
    held = in_hand({"id": "Brush", "components": brush["components"]}, grip["position"], grip["rotation"])
    spot = next(o for o in level0.poses() if o["id"] == "SinkSpot")
    return [{"prefab": "prefabs/Character", "id": "Player", "position": spot["position"],
             "rotation": spot["rotation"],
             "overrides": {"root": {"fields": {"Animator": {"startState": "Brush"}}},
                           "handR": {"children": [held]}}}]


VIEWS = {
    "friends": (EYE, LOOK, friends, 30),
    "brushing": ((-30.35, 1.72, -0.5), (-31.05, 1.38, -1.6), brushing, 60),
}


def main():
    if len(sys.argv) < 3 or sys.argv[1] not in VIEWS:
        print(__doc__)
        return 2
    eye, look, people, frames = VIEWS[sys.argv[1]]
    out = os.path.abspath(sys.argv[2])
    build = sys.argv[3] if len(sys.argv) > 3 else os.path.join(ROOT, "build", "release")
    view = scene(eye, look)
    view["objects"] += people()
    with tempfile.TemporaryDirectory() as tmp:
        assets = os.path.join(tmp, "assets")
        # A copy, not links: the game reads no asset through a link that leaves its folder.
        shutil.copytree(os.path.join(build, "assets"), assets)
        with open(os.path.join(assets, "scenes", "CastView.json"), "w") as f:
            json.dump(view, f)
        data = os.path.join(tmp, "data")
        os.makedirs(data)
        return subprocess.call([os.path.join(build, "marrowfen"), "--headless", "--assets", assets, "--data-dir",
                                data, "--scene", "CastView", "--fixed-dt", "0.02", "--frames", str(frames),
                                "--screenshot", out])


if __name__ == "__main__":
    sys.exit(main())
