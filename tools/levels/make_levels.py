#!/usr/bin/env python3
"""Writes levels 0-2 into assets/scenes/MainScene.json: their roots, spawn points, the level
controller's entries, the success camera's moves, the follow camera's start yaw, the action button
and the world pieces they walk through. Run it again after changing a level script; it replaces
what it wrote before and leaves everything else of the file as it is."""
import json
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import environment  # noqa: E402
import level0  # noqa: E402
import level1  # noqa: E402
import level2  # noqa: E402

LEVELS = [level0, level1, level2]
SCENE = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "assets", "scenes", "MainScene.json")


def find(objects, id):
    for o in objects:
        if o.get("id") == id:
            return o
    raise SystemExit("MainScene.json has no object " + id)


def component(obj, type):
    for c in obj["components"]:
        if c["type"] == type:
            return c
    raise SystemExit(obj["id"] + " has no " + type)


def main():
    p = os.path.normpath(SCENE)
    with open(p) as f:
        d = json.load(f)
    objects = d["objects"]

    environment.add(find(objects, "Environment"))

    levels = find(objects, "Levels")["children"]
    spawns = find(objects, "SpawnPoints")["children"]
    manager = component(find(objects, "GameManager"), "GameManager")["fields"]
    win = component(find(objects, "SuccessCamera"), "WinCamera")["fields"]["successCamera"]
    for i, level in enumerate(LEVELS):
        levels[i] = level.root()
        position, yaw = level.SPAWN
        spawns[i] = {"id": "Spawn%d" % i, "position": list(position), "rotation": [0, yaw, 0]}
        manager["levelInfo"][i] = level.INFO
        manager["enableDisable"][i] = {"enable": [], "disable": []}
        win[i] = level.WIN

    camera = find(objects, "MainCamera")
    yaws = [0] * 25
    old = camera.get("overrides", {}).get("camera", {}).get("fields", {}).get("MainCamera", {})
    yaws = list(old.get("LevelRotation", yaws))
    for i, level in enumerate(LEVELS):
        yaws[i] = level.YAW
    camera["overrides"] = {"camera": {"fields": {"MainCamera": {"LevelRotation": yaws}}}}
    # The follow camera takes its level's yaw when it first comes on; the level controller switches
    # it on once it has read the level, so it starts off.
    camera["active"] = False

    hud = {"prefab": "prefabs/ActionButton", "id": "ActionHud"}
    objects[:] = [o for o in objects if o.get("id") != "ActionHud"]
    at = next(i for i, o in enumerate(objects) if o.get("id") == "SpawnPoints")
    objects.insert(at + 1, hud)

    open(p, 'w').write(json.dumps(d, indent=1, ensure_ascii=False) + '\n')


if __name__ == "__main__":
    main()
