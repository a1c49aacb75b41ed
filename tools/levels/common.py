"""Builders shared by the level scripts: props, checkpoints, poses, and the level file itself."""
import json
import math

# What every file the level scripts write says of itself; the scene loader accepts it.
GENERATED = "by tools/levels/make_levels.py; do not edit"

# Objects of the play scene around the levels ("@/" names them from inside a level file).
ACTION_BUTTON = "@/ActionHud/ActionButton#Button"
HAND = "@/Player/model/handR"
PLAYER = "@/Player"


def box(id, pos, scale, color, collider=True, tag=None, rot=None, mesh="box", active=True, extra=()):
    o = {"id": id, "position": list(pos), "scale": list(scale)}
    if rot:
        o["rotation"] = list(rot)
    if tag:
        o["tag"] = tag
    if not active:
        o["active"] = False
    comps = [{"type": "MeshRenderer", "fields": {"mesh": mesh, "materials": [{"color": list(color)}]}}]
    if collider:
        comps.append({"type": "BoxCollider", "fields": {}})
    comps.extend(extra)
    o["components"] = comps
    return o


def model(id, pos, size, mesh, yaw=0, tag=None, collider=True, walkable=False, active=True, part=None):
    """A modelled piece (models/<mesh>.glb, or its mesh part when the file holds several) standing
    where a box of size centred on pos stands: the model's origin (its feet) at the box's bottom
    middle, turned by yaw (0, 90, 180 or -90; size is the box's in the world's axes), and its
    collider exactly that box."""
    x, y, z = pos
    w, h, d = size
    if yaw % 180:
        w, d = d, w  # the collider's size is in the turned object's own axes
    o = {"id": id, "position": [x, round(y - h / 2, 4), z]}
    if yaw:
        o["rotation"] = [0, yaw, 0]
    if tag:
        o["tag"] = tag
    if not active:
        o["active"] = False
    name = "models/%s.glb" % mesh + ("#" + part if part else "")
    comps = [{"type": "MeshRenderer", "fields": {"mesh": name}}]
    if collider:
        fields = {"center": [0, h / 2, 0], "size": [w, h, d]}
        if walkable:
            fields["walkable"] = True
        comps.append({"type": "BoxCollider", "fields": fields})
    o["components"] = comps
    return o


def finished(id, pos, size, finish, tag=None, walkable=False):
    """A floor, wall, path or fence the size of a box centred on pos, drawn in its finish (the
    room's planks or tiles, skirting and dado, a fence's posts and rails): rooms.glb's mesh
    "finish-id", which tools/art/world_rooms.py builds for exactly this box. Its collider is the box;
    a floor casts no shadow (there is nothing under it to fall on)."""
    o = model(id, pos, size, "rooms", tag=tag, walkable=walkable, part="%s-%s" % (finish, id))
    if size[1] <= 0.3:
        o["components"][0]["fields"]["castShadows"] = False
    return o


def decor(id, pos, mesh, yaw=0, part=None):
    """A modelled piece with no collider, its origin (its feet) at pos."""
    return model(id, pos, (0, 0, 0), mesh, yaw, collider=False, part=part)


def solid(id, pos, size, tag=None):
    """A collider alone (a box of size centred on pos) where a model drawn by another object
    stands."""
    o = {"id": id, "position": list(pos), "components": [{"type": "BoxCollider", "fields": {"size": list(size)}}]}
    if tag:
        o["tag"] = tag
    return o


def caption(id, text):
    """A hidden line of text at the bottom of the screen; its panel and text are named after id."""
    return {"id": id, "active": False, "components": [{"type": "Canvas", "fields": {"sortingOrder": 1}}],
            "children": [{"id": id + "Panel", "components": [
                {"type": "RectTransform", "fields": {"anchorMin": [0.5, 0], "anchorMax": [0.5, 0], "pivot": [0.5, 0],
                                                     "anchoredPosition": [0, 110], "sizeDelta": [900, 110]}},
                {"type": "Image", "fields": {"color": [1, 1, 1, 0.9], "raycastTarget": False}}], "children": [
                {"id": id + "Text", "components": [
                    {"type": "RectTransform", "fields": {"anchorMin": [0, 0], "anchorMax": [1, 1],
                                                         "pivot": [0.5, 0.5], "sizeDelta": [-40, -20]}},
                    {"type": "Text", "fields": {
                        "text": text,
                        "fontSize": 34, "alignment": 4, "color": [0.2, 0.15, 0.1, 1], "raycastTarget": False}}]}]}]}


def group(id, children, pos=None, rot=None, active=True):
    o = {"id": id}
    if pos:
        o["position"] = list(pos)
    if rot:
        o["rotation"] = list(rot)
    if not active:
        o["active"] = False
    o["children"] = children
    return o


def look_at(eye, target):
    """Euler angles [pitch, yaw, 0] of a pose at eye looking at target (pitch down is positive)."""
    dx, dy, dz = (target[i] - eye[i] for i in range(3))
    yaw = math.degrees(math.atan2(dx, dz))
    pitch = math.degrees(math.atan2(-dy, math.hypot(dx, dz)))
    return [round(pitch, 1), round(yaw, 1), 0]


def pose(id, pos, yaw=None, look=None, rot=None):
    """An empty transform: a player placement (yaw), a camera pose (look at a point) or a prop's
    resting pose (rot)."""
    o = {"id": id, "position": list(pos)}
    if rot is not None:
        o["rotation"] = list(rot)
    elif look is not None:
        o["rotation"] = look_at(pos, look)
    elif yaw is not None:
        o["rotation"] = [0, yaw, 0]
    return o


def checkpoint(id, pos, task, fields, active=False, size=None, final=False, children=()):
    """A checkpoint of the chain: the checkpoint prefab (a box trigger, a marker on the floor, a
    beacon and a map dot) with its task component. The last one of a level shows green."""
    o = {"prefab": "prefabs/FinalCheckpoint" if final else "prefabs/Checkpoint", "id": id, "name": id,
         "position": list(pos)}
    if active:
        o["active"] = True
    o["components"] = [{"type": task, "fields": fields}]
    if size:
        o["overrides"] = {"checkpoint": {"fields": {"BoxCollider": {"size": list(size)}}}}
    if children:
        o["children"] = list(children)
    return o


def particles(id, pos, rot, color, extra=None):
    f = {"rateOverTime": 60, "startLifetime": 0.7, "startSpeed": 1.2, "startSize": 0.06, "endSize": 0.02,
         "startColor": list(color), "endColor": [color[0], color[1], color[2], 0], "spread": 12}
    f.update(extra or {})
    return {"id": id, "active": False, "position": list(pos), "rotation": list(rot),
            "components": [{"type": "ParticleSystem", "fields": f}]}


def success_camera(position, look, wait, moves):
    """One level's success camera: its start pose, its time and its moves (name, target, way, speed)."""
    return {"position": list(position), "rotation": look_at(position, look), "cameraWait": wait,
            "cameraNo": [{"cameraName": n, "Target": t, "currentCameraDirection": d, "value": v}
                         for n, t, d, v in moves]}


def level_file(index, root, spawn, yaw, info, win):
    """A level's file: its root (with the spawn point added) and the entries it fills in the level
    controller's, the follow camera's and the success camera's per-level lists. When the level
    starts, the light of its area comes on in place of the play scene's sun."""
    position, spawn_yaw = spawn
    root["children"].append(pose("Spawn", position, yaw=spawn_yaw))
    light = {"enable": ["@/World/" + LIGHTS[AREA_LIGHT[LEVEL_AREAS[index]]]["id"]], "disable": ["@/Sun"]}
    return {"generated": GENERATED, "index": index, "object": root, "entries": {
        "@/GameManager#GameManager": {"level": "@" + root["id"], "playerSpawnPosition": "@Spawn", "levelInfo": info,
                                      "enableDisable": light},
        "@/MainCamera#MainCamera": {"LevelRotation": yaw},
        "@/SuccessCamera#WinCamera": {"successCamera": win},
    }}



def footprint_trail(start, goal="@TrailGoal"):
    """Footprints from wherever the player stands when the level's info box closes to the goal (a
    pose of the level), a print every 1.2 m (the tracer walks a little slower than the player).
    The tracer walks the navigation mesh, so the player must stand on a walkable floor by then."""
    tracer = {"id": "Tracer", "active": False, "position": list(start), "components": [
        {"type": "NavMeshAgent", "enabled": False, "fields": {
            "acceleration": 1000.0, "stoppingDistance": 0.0, "radius": 0.15}},
        {"type": "NavMeshMove", "enabled": False, "fields": {
            "Destination": goal, "StoppingDistance": 0.9, "speed": 2.4}}]}
    sole = (0.22, 0.2, 0.26, 1)
    print_ = {"id": "FootPrint", "active": False, "children": [
        box("SoleL", (-0.1, 0, 0.05), (0.1, 0.005, 0.24), sole, collider=False),
        box("SoleR", (0.1, 0, -0.15), (0.1, 0.005, 0.24), sole, collider=False)]}
    return [
        tracer, print_,
        {"id": "Trail", "active": False, "components": [{"type": "FootPrint_Instan", "fields": {
            "NavObj": "@Tracer", "FootPrint": "@FootPrint", "heightAdjustment": -0.08}}]},  # the tracer walks 10 cm up
        {"id": "TrailStart", "components": [{"type": "OnOffDelay", "fields": {
            "waitTime": 0.2, "enableObject": True, "onObjects": ["@Trail"], "onTime": 0.1}}]},
    ]

def dumps(value, indent=0):
    """JSON text with short arrays and objects on one line, so that a diff shows what changed."""
    flat = json.dumps(value, ensure_ascii=False)
    scalars = isinstance(value, list) and not any(isinstance(v, (list, dict)) for v in value)
    if len(flat) + indent <= 110 or scalars or not isinstance(value, (list, dict)) or not value:
        return flat
    pad = " " * (indent + 1)
    if isinstance(value, list):
        items = [pad + dumps(v, indent + 1) for v in value]
        return "[\n" + ",\n".join(items) + "\n" + " " * indent + "]"
    items = [pad + json.dumps(k, ensure_ascii=False) + ": " + dumps(v, indent + 1) for k, v in value.items()]
    return "{\n" + ",\n".join(items) + "\n" + " " * indent + "}"


# Where each part of the school and the town stands: the south-west corner of its plot (x, z) and
# its size (x, z) in metres. Each area is written by its own world_<area>.py and called from
# environment.py; levels place their objects inside the plot of the area they play in.
AREAS = {
    "classroom": ((20, 0), (16, 12)),
    "library": ((20, 20), (16, 14)),
    "corridor": ((20, -16), (18, 6)),
    "canteen": ((40, 0), (16, 14)),
    "court": ((40, 20), (18, 16)),
    "clinic": ((40, -16), (12, 10)),
    "lab": ((60, 0), (14, 12)),
    "garden": ((60, 20), (16, 14)),
    "hall": ((60, -16), (18, 12)),
    "track": ((80, 0), (18, 40)),
    "shop": ((-20, 30), (14, 12)),
    "arcade": ((-40, 30), (14, 12)),
}

# Where each level plays (an area of AREAS, or the home, the street or the school yard).
LEVEL_AREAS = ["home", "home", "street", "classroom", "lab", "canteen", "library", "court", "classroom", "track",
               "arcade", "classroom", "classroom", "clinic", "library", "classroom", "corridor", "garden", "library",
               "court", "shop", "classroom", "yard", "classroom", "hall"]

# The light each kind of place has: warm low morning sun at home, daylight out of doors (the street,
# the town, the school's yard, court, track and garden), a cooler, softer light inside the school.
AREA_LIGHT = {"home": "morning", "street": "daylight", "yard": "daylight", "shop": "daylight", "arcade": "daylight",
              "court": "daylight", "track": "daylight", "garden": "daylight", "classroom": "indoor",
              "library": "indoor", "corridor": "indoor", "canteen": "indoor", "clinic": "indoor", "lab": "indoor",
              "hall": "indoor"}
LIGHTS = {
    # The morning sun stands in the east-south-east, lower than at noon.
    "morning": {"id": "MorningLight", "rotation": [52, -66, 0], "color": [1.0, 0.8, 0.6], "intensity": 0.9},
    "daylight": {"id": "Daylight", "rotation": [50, -30, 0], "color": [1.0, 0.96, 0.88], "intensity": 1.0},
    "indoor": {"id": "IndoorLight", "rotation": [64, -20, 0], "color": [0.84, 0.91, 1.0], "intensity": 0.85},
}


def area_lights():
    """The areas' lights, all off; a level's start switches its area's on (see level_file)."""
    return group("AreaLights", [
        {"id": l["id"], "active": False, "rotation": l["rotation"], "components": [{"type": "Light", "fields": {
            "color": l["color"], "intensity": l["intensity"], "shadowDistance": 40}}]} for l in LIGHTS.values()])
