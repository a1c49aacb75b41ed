"""Builders shared by the level scripts: props, checkpoints with their markers, poses."""
import math

ACTION_BUTTON = "@ActionHud/ActionButton#Button"
HAND = "@Player/model/handR"
PLAYER = "@Player"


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


def marker(id, color):
    """What shows the player where to go: a glowing disc on the floor and a beacon above it."""
    return [
        {"id": id + "Ring", "position": [0, 0.03, 0], "scale": [1.5, 0.03, 1.5],
         "components": [{"type": "MeshRenderer", "fields": {"mesh": "cylinder", "materials": [
             {"color": [color[0], color[1], color[2], 0.55], "emission": [c * 0.6 for c in color]}]}}]},
        {"id": id + "Beacon", "position": [0, 2.3, 0], "rotation": [180, 0, 0], "scale": [0.35, 0.45, 0.35],
         "components": [
             {"type": "MeshRenderer", "fields": {"mesh": "cone", "materials": [
                 {"color": [color[0], color[1], color[2], 1], "emission": [c * 0.5 for c in color]}]}},
             {"type": "Animation", "fields": {"clips": "animation/Props.clips.json", "clip": "AttentionPulse"}}]},
    ]


def checkpoint(id, pos, task, fields, active=False, size=(2, 2, 2), color=(1.0, 0.8, 0.2), children=()):
    """A checkpoint of the chain: a box trigger, its task component, a marker and a map dot."""
    return {
        "id": id,
        "active": active,
        "position": list(pos),
        "components": [
            {"type": "BoxCollider", "fields": {"isTrigger": True, "center": [0, 1, 0], "size": list(size)}},
            {"type": task, "fields": fields},
            {"type": "MinimapMarker", "fields": {"color": [color[0], color[1], color[2], 1], "size": 1.4}},
        ],
        "children": marker(id, color) + list(children),
    }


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
