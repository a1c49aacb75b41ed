#!/usr/bin/env python3
"""Pictures of the world from afar, drawn by the built game: the play scene's environment (the
home's rooms, the school's, and the world's pieces) under the daylight of the street, seen from
one camera pose, written as a PNG.

  tools/art/world_view.py NAME OUT.png [BUILD_DIR]      NAME: one of VIEWS below

The main menu's background (assets/pictures/menu_background.png) is the "menu" view, scaled to
960x540: tools/art/world_view.py menu /tmp/menu.png && convert /tmp/menu.png -resize 960x540
assets/pictures/menu_background.png. Needs only the built game (and ImageMagick to scale)."""
import json
import os
import shutil
import subprocess
import sys
import tempfile

ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
sys.path.insert(0, os.path.join(ROOT, "tools", "levels"))
from common import LIGHTS, look_at  # noqa: E402

# Where each view's camera stands and what it looks at.
VIEWS = {
    "school": ((15.0, 13.0, -8.0), (34.0, 0.0, 14.0)),
    "menu": ((-28.0, 15.0, -17.0), (-12.0, 0.0, 3.0)),
    "classrooms": ((12.0, 9.0, 6.0), (12.0, 0.0, -6.0)),
    "classroom": ((25.0, 2.4, 1.0), (35.0, 0.8, 8.0)),
    "home": ((-34.0, 9.0, 4.0), (-30.0, 0.0, -4.5)),
    "lab": ((61.0, 2.6, 1.0), (72.0, 0.8, 9.0)),
    "lab_wall": ((64.0, 1.7, 3.0), (62.0, 1.4, 0.0)),
    "library": ((25.0, 2.0, 28.0), (20.0, 1.6, 30.5)),
    "hall": ((61.0, 2.4, -14.5), (77.0, 1.0, -9.0)),
    "corridor": ((21.0, 2.0, -11.0), (33.0, 1.0, -15.6)),
    "track": ((89.0, 4.0, 29.0), (89.0, 1.2, 39.0)),
    "gate": ((-5.0, 2.2, 8.0), (0.0, 2.4, 8.0)),
    "shop": ((-20.0, 2.0, 33.0), (-14.0, 2.2, 36.5)),
    "arcade": ((-31.0, 2.0, 25.0), (-33.0, 2.4, 30.0)),
}


def scene(eye, target):
    shell = json.load(open(os.path.join(ROOT, "assets", "scenes", "MainScene.json")))
    environment = next(o for o in shell["objects"] if o.get("id") == "Environment")
    light = LIGHTS["daylight"]
    return {"objects": [
        environment,
        {"id": "Sun", "rotation": light["rotation"], "components": [{"type": "Light", "fields": {
            "color": light["color"], "intensity": light["intensity"], "shadowDistance": 60}}]},
        {"id": "ViewCamera", "tag": "MainCamera", "position": list(eye), "rotation": look_at(eye, target),
         "components": [{"type": "Camera", "fields": {"fieldOfView": 50, "farClipPlane": 200}}]},
    ]}


def main():
    if len(sys.argv) < 3 or sys.argv[1] not in VIEWS:
        print(__doc__)
        return 2
    name, out = sys.argv[1], os.path.abspath(sys.argv[2])
    build = sys.argv[3] if len(sys.argv) > 3 else os.path.join(ROOT, "build", "release")
    eye, target = VIEWS[name]
    with tempfile.TemporaryDirectory() as tmp:
        assets = os.path.join(tmp, "assets")
        # A copy, not links: the game reads no asset through a link that leaves its folder.
        shutil.copytree(os.path.join(build, "assets"), assets)
        with open(os.path.join(assets, "scenes", "WorldView.json"), "w") as f:
            json.dump(scene(eye, target), f)
        data = os.path.join(tmp, "data")
        os.makedirs(data)
        return subprocess.call([os.path.join(build, "marrowfen"), "--headless", "--assets", assets, "--data-dir",
                                data, "--scene", "WorldView", "--frames", "3", "--screenshot", out])


if __name__ == "__main__":
    sys.exit(main())
