"""Level 16, Corridor rush: the bell rings at the lockers and a crowd of classmates streams down
the corridor past the player (whose own obstacle is off in this level, so they keep their line);
pick up the book somebody dropped, crouch for a pencil and get to the classroom door."""
from common import ACTION_BUTTON, AREAS, HAND, box, caption, checkpoint, level_file, pose, success_camera
from rooms import walker
from held import with_grip

(X0, Z0), (W, D) = AREAS["corridor"]
X1, Z1 = X0 + W, Z0 + D
MID = Z0 + D / 2
YAW = 90  # the follow camera looks east along the corridor

SPAWN = ((X0 + 6.0, 0, MID), 90)
LANE = Z0 + 1.2  # the crowd keeps to the south side

SHIRTS = [(0.9, 0.3, 0.3, 1), (0.3, 0.7, 0.4, 1), (0.95, 0.75, 0.2, 1), (0.55, 0.35, 0.8, 1)]
HAIR = [(0.08, 0.06, 0.05, 1), (0.45, 0.25, 0.1, 1), (0.1, 0.1, 0.12, 1), (0.7, 0.5, 0.2, 1)]


def crowd():
    """Four classmates waiting at the far end until the bell, then hurrying west in a line."""
    out = []
    for i in range(4):
        out.append(walker("Pupil%d" % i, (X1 - 1.2 - i * 0.9, 0, LANE + (i % 2) * 0.8), -90, ["@CrowdEnd%d" % i],
                          SHIRTS[i], HAIR[i], scale=0.95 + 0.04 * i, speed=1.8 + 0.1 * i))
    return {"id": "Crowd", "active": False, "children": out}


def props():
    return [
        # Carried at the side by the middle of its top edge, hanging upright along the leg.
        with_grip(box("DroppedBook", (X0 + 12.0, 0.03, MID + 0.6), (0.32, 0.05, 0.24), (0.2, 0.5, 0.75, 1),
                      collider=False), (0, 0, 0.45), (0, 90, 90)),
        box("Pencil", (X0 + 14.6, 0.02, MID + 0.9), (0.03, 0.03, 0.2), (0.95, 0.8, 0.15, 1), collider=False),
        caption("BellLine", "Riiing! Lunch is over. Everybody hurries back to class!"),
        pose("WinTarget", (X0 + 14.0, 1.0, MID)),
    ]


def poses():
    out = [pose("CrowdEnd%d" % i, (X0 + 1.5 + i * 0.9, 0, LANE + (i % 2) * 0.8)) for i in range(4)]
    return out + [
        pose("LockerSpot", (X0 + 7.4, 0, Z1 - 1.3), yaw=0),
        pose("BookSpot", (X0 + 11.3, 0, MID + 0.6), yaw=90),
        pose("BookCloseUp", (X0 + 10.4, 1.5, MID - 0.9), look=(X0 + 12.0, 0.2, MID + 0.6)),
        pose("PencilSpot", (X0 + 14.0, 0, MID + 0.9), yaw=90),
    ]


def chain():
    return [
        checkpoint("Bell", (X0 + 7.4, 0, Z1 - 1.3), "CheckpointManager", {
            "nextCheckpoint": "@PickBook", "positionSeter": "@LockerSpot", "actionButton": ACTION_BUTTON,
            "actionImage": "pictures/actions/look.bmp", "onItems": ["@Crowd", "@BellLine"], "wait": True,
            "waitTime": 6.0}, active=True, size=(1.4, 2, 1.2)),
        checkpoint("PickBook", (X0 + 11.3, 0, MID + 0.6), "PickDrop", {
            "nextCheckpoint": "@FindPencil", "positionSeter": "@BookSpot", "actionButton": ACTION_BUTTON,
            "actionImage": "pictures/actions/pick.bmp", "actionAnimation": "Grab", "pickOrDrop": True,
            "targetPoint": "@BookCloseUp", "cameraWait": 1.6, "item": "@DroppedBook", "animWait": 0.5,
            "item_Pick": True, "itemPositionPick": HAND, "itemWait": 1.0}, size=(1.4, 2, 1.4)),
        checkpoint("FindPencil", (X0 + 14.0, 0, MID + 0.9), "Crouch", {
            "nextCheckpoint": "@PencilUp", "positionSeter": "@PencilSpot", "positionset": True, "crouchDown": True},
            size=(1.2, 2, 1.2)),
        checkpoint("PencilUp", (X0 + 14.0, 0, MID + 0.9), "Crouch", {
            "nextCheckpoint": "@ClassDoor", "positionSeter": "@PencilSpot", "positionset": True, "crouchUp": True},
            size=(1.4, 2, 1.4)),
        checkpoint("ClassDoor", (X0 + 13.0, 0, Z0 + 1.0), "CheckpointManager", {}, final=True),
    ]


def root():
    return {"id": "Level16", "name": "Level16 Corridor rush", "active": False,
            "children": [crowd()] + props() + poses() + chain()}


def file():
    return level_file(16, root(), SPAWN, YAW, INFO, WIN)


INFO = ("Corridor rush: wait at your locker for the bell, then watch out for the crowd! Pick up the "
        "book somebody dropped, grab your pencil and get to the classroom door.")

WIN = success_camera((X0 + 16.5, 2.0, MID + 1.5), (X0 + 14.0, 1.0, MID), 4.5, [
    ("drift down the corridor", "@WinTarget", "left", 0.4),
    ("rise to the ceiling", "@WinTarget", "up", 0.2),
])
