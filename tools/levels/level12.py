"""Level 12, The mouse: before the lesson something squeaks in the classroom. A mouse darts out of
a hole in the north wall and under the desks to its hiding place; Riku, on his way down the aisle,
trips over his own feet at the sight and gets up again. The player crouches to look, fetches the
empty chalk box from the teacher's desk, puts it over the mouse and goes back to the seat."""
from common import ACTION_BUTTON, AREAS, HAND, box, caption, checkpoint, group, level_file, pose, success_camera
from rooms import walker

(X0, Z0), _ = AREAS["classroom"]
YAW = 90  # the follow camera looks east down the aisle to the blackboard
AISLE_Z = 6.0  # the aisle from the door runs between the second and third rows of desks
GAP_X = 30.3  # between the middle column of desks and the chairs of the window column
HOLE = (GAP_X, 0, 11.7)  # the mouse hole at the foot of the north wall
HIDING = (GAP_X, 0, 3.0)  # between the first two rows, under the desk tops
TRIP = (31.6, 0, AISLE_Z)

SPAWN = ((28.6, 0, AISLE_Z + 0.6), 90)  # far enough in for the camera to stay inside


def mouse():
    """A small grey mouse on its own agent; the hiding place's Mouse sends its patrol there."""
    parts = [{"id": "MouseModel", "components": [
        {"type": "MeshRenderer", "fields": {"mesh": "models/mouse.glb#Mouse"}}]}]
    return {"id": "Mouse", "name": "Mouse", "tag": "AI_Bot", "position": list(HOLE), "rotation": [0, 180, 0],
            "scale": [1.4, 1.4, 1.4],
            "components": [
                {"type": "NavMeshAgent", "fields": {"speed": 3.0, "acceleration": 20.0, "angularSpeed": 720.0,
                                                    "stoppingDistance": 0.05, "radius": 0.12, "height": 0.2}},
                {"type": "BoxCollider", "fields": {"center": [0, 0.06, 0], "size": [0.14, 0.12, 0.3]}},
                {"type": "Rigidbody", "fields": {"mass": 0.1, "isKinematic": True, "freezeRotation": True}},
                {"type": "Patrol", "fields": {}}],
            "children": parts}


def hiding_place():
    """Where the mouse runs to and freezes, snapped to this pose, as soon as anyone steps in."""
    return {"id": "MouseSpot", "position": list(HIDING), "rotation": [0, 200, 0], "components": [
        {"type": "BoxCollider", "fields": {"isTrigger": True, "center": [0, 0.5, 0], "size": [0.4, 1, 0.4]}},
        {"type": "Mouse", "fields": {"mouse": "@Mouse"}}]}


def riku():
    """Riku comes from the front of the room into the aisle and trips where the mouse shot past."""
    return walker("Riku", (34.2, 0, 9.8), 225, ["@TripPose", "@RikuSeat"], (0.95, 0.55, 0.15, 1),
                  (0.1, 0.07, 0.05, 1), scale=1.04, speed=1.1)


def trip_point():
    """Riku falls, lies a moment and gets back on his feet; his line comes while he is down."""
    return {"id": "TripPoint", "position": list(TRIP), "components": [
        {"type": "BoxCollider", "fields": {"isTrigger": True, "center": [0, 1, 0], "size": [0.8, 2, 0.8]}},
        {"type": "AI_Bot_Checkpoint", "fields": {
            "actionAnimation": "Fall", "fall": True, "stop": True, "walker": True, "walkerObject": "@Riku",
            "walking": "animation/Walker.controller.json", "stand": "animation/WalkerStand.controller.json",
            "standUp": "StandUp", "enableObject": True, "onObjects": ["@RikuLine"], "onTime": 0.8,
            "disableObject": True, "offObjects": ["@SqueakLine", "@RikuLine"], "offTime": 6.0}}]}


def riku_line():
    """Riku's cry, drawn over the squeak's line (both go together once he is up again)."""
    line = caption("RikuLine", "Riku: Waah! A mouse! It ran right past my feet!")
    line["components"][0]["fields"]["sortingOrder"] = 2
    line["children"][0]["components"][1]["fields"]["color"] = [1, 1, 1, 1]
    return line


def props():
    return [
        box("ChalkBox", (34.0, 0.87, 6.55), (0.3, 0.14, 0.22), (0.85, 0.78, 0.55, 1), collider=False),
        caption("SqueakLine", "Squeak! Something just ran out of that hole by the wall!"),
        riku_line(),
        pose("WinTarget", (GAP_X, 0.3, HIDING[2])),
    ]


def poses():
    return [
        pose("TripPose", TRIP),
        pose("RikuSeat", (29.0, 0, AISLE_Z)),
        pose("SqueakSpot", (29.4, 0, AISLE_Z + 0.7), yaw=90),
        pose("LookSpot", (GAP_X, 0, AISLE_Z - 0.75), yaw=180),
        pose("DeskSpot", (33.2, 0, 6.55), yaw=90),
        pose("DeskCloseUp", (32.4, 1.7, 5.3), look=(34.0, 0.85, 6.55)),
        pose("CoverCloseUp", (GAP_X + 0.6, 1.2, 0.8), look=(GAP_X, 0.3, 4.0)),
        pose("BoxOverMouse", (GAP_X, 0.08, HIDING[2]), yaw=20),
    ]


def chain():
    return [
        checkpoint("Squeak", (29.4, 0, AISLE_Z + 0.7), "CheckpointManager", {
            "nextCheckpoint": "@LookUnder", "positionSeter": "@SqueakSpot", "actionButton": ACTION_BUTTON,
            "actionImage": "pictures/actions/look.bmp", "onItems": ["@Critter", "@SqueakLine"], "wait": True,
            "waitTime": 5.0, "offItems": []}, active=True, size=(1.2, 2, 1.2)),
        checkpoint("LookUnder", (GAP_X, 0, AISLE_Z - 0.75), "Crouch", {
            "nextCheckpoint": "@UpAgain", "positionSeter": "@LookSpot", "positionset": True, "crouchDown": True},
            size=(1.0, 2, 0.8)),
        checkpoint("UpAgain", (GAP_X, 0, AISLE_Z - 0.75), "Crouch", {
            "nextCheckpoint": "@FetchBox", "positionSeter": "@LookSpot", "positionset": True, "crouchUp": True},
            size=(1.2, 2, 1.0)),
        checkpoint("FetchBox", (33.2, 0, 6.55), "PickDrop", {
            "nextCheckpoint": "@CoverMouse", "positionSeter": "@DeskSpot", "actionButton": ACTION_BUTTON,
            "actionImage": "pictures/actions/pick.bmp", "actionAnimation": "Grab", "pickOrDrop": True,
            "targetPoint": "@DeskCloseUp", "cameraWait": 1.6, "item": "@ChalkBox", "animWait": 0.5,
            "item_Pick": True, "itemPositionPick": HAND, "itemWait": 1.0}, size=(1.0, 2, 1.0)),
        checkpoint("CoverMouse", (GAP_X, 0, AISLE_Z - 0.75), "PickDrop", {
            "nextCheckpoint": "@BackToSeat", "positionSeter": "@LookSpot", "actionButton": ACTION_BUTTON,
            "actionImage": "pictures/actions/drop.bmp", "actionAnimation": "Grab", "pickOrDrop": True,
            "targetPoint": "@CoverCloseUp", "cameraWait": 1.6, "item": "@ChalkBox", "animWait": 0.5,
            "item_Drop": True, "itemPositionDrop": "@BoxOverMouse", "itemWait": 1.2}, size=(1.0, 2, 0.8)),
        checkpoint("BackToSeat", (26.4, 0, AISLE_Z + 0.9), "CheckpointManager", {}, final=True),
    ]


def root():
    critter = group("Critter", [mouse(), hiding_place(), riku()], active=False)
    children = [critter, trip_point()] + props() + poses() + chain()
    return {"id": "Level12", "name": "Level12 The mouse", "active": False, "children": children}


def file():
    return level_file(12, root(), SPAWN, YAW, INFO, WIN)


INFO = ("The mouse: the lesson hasn't started yet, but something is squeaking by the wall. Find out "
        "what it is, and catch it before the teacher comes in.")

WIN = success_camera((GAP_X + 2.2, 1.6, HIDING[2] + 2.4), (GAP_X, 0.3, HIDING[2]), 4.5, [
    ("circle the covered mouse", "@WinTarget", "left", 0.45),
    ("lift over the desks", "@WinTarget", "up", 0.2),
])
