"""Level 7, Five baskets: in the break the player goes through the court's gate, ties their shoes
on the bench, takes a ball from the rack and shoots from the line until five baskets are in."""
from common import (ACTION_BUTTON, AREAS, HAND, box, checkpoint, group, level_file, look_at, pose,
                    success_camera)
from world_court import HOOP
from held import with_grip

YAW = 0  # the follow camera looks along +z: through the gate towards the hoop

(X0, Z0), (W, D) = AREAS["court"]
HX, HY, HZ = HOOP
SPAWN = ((HX, 0, Z0 - 3.0), 0)
THROW = (HX, 0, HZ - 5.7)  # where the player stands to shoot
BALL = (HX, 1.5, HZ - 5.0)  # the ball's start, 5 m in front of the rim


# The shooting interface is the play screen's own panel, between the map and the pause box, so the
# pause box covers it: the score, the goal and miss pictures and the throw button.
HUD = "@/BasketballHud"


def volume(id, fields, pos, size):
    fields.update({"winImage": "@/BasketballGoal", "loseImage": "@/BasketballMiss", "winTrigger": "@HoopVolume",
                   "loseTrigger": "@MissVolume", "winCountText": "@/BasketballScore#Text", "goalSound": "goal"})
    return {"id": id, "position": list(pos), "components": [
        {"type": "BoxCollider", "fields": {"isTrigger": True, "size": list(size)}},
        {"type": "WinOrLose", "fields": fields}]}


def camera(id, eye, look, active):
    o = {"id": id, "position": list(eye), "rotation": look_at(eye, look),
         "components": [{"type": "Camera", "fields": {"depth": 1, "fieldOfView": 55}}]}
    if not active:
        o["active"] = False
    return o


def basketball_set():
    ball = {"id": "Ball", "tag": "Ball", "active": False, "position": list(BALL), "scale": [0.24, 0.24, 0.24],
            "components": [
                {"type": "MeshRenderer", "enabled": False,
                 "fields": {"mesh": "sphere", "materials": [{"color": [0.9, 0.45, 0.12, 1]}]}},
                {"type": "SphereCollider", "fields": {"radius": 0.5}},
                {"type": "Rigidbody", "fields": {"mass": 0.6, "isKinematic": True, "useGravity": False}},
                {"type": "BasketBallThrow", "fields": {
                    "targetFix": "@AimPoint", "force": 7.0, "upForce": 4.5, "throwButton": "@/ThrowButton#Button",
                    "Player_animation": "Throw", "lookAt": True, "playerCamera": "@AimCamera#Camera",
                    "ballCamera": ["@BallCameraSide", "@BallCameraHoop"]}}]}
    points = [pose("AimLine%d" % i, (HX, BALL[1] + 2.0 * t * (1.6 - t), BALL[2] + 5.0 * t))
              for i, t in enumerate((0.0, 0.2, 0.4, 0.6, 0.8))]
    line = {"id": "AimLine", "components": [
        {"type": "LineRenderer", "fields": {"width": 0.04, "color": [1, 1, 1, 0.8]}},
        {"type": "LineController"}]}
    manager = {"type": "BasketBallManager", "fields": {
        "line": "@AimLine#LineController", "points": ["@AimLine%d" % i for i in range(5)], "ball": "@Ball",
        "player": "@/Player/model", "animation": "IdleCheer", "winSound": "@Victory",
        "enableStart": [HUD], "disableStart": ["@RackBall"]}}
    return {"id": "Basketball", "active": False, "components": [manager], "children": [
        ball, line, pose("AimPoint", (HX, HY + 1.5, HZ)),
        volume("HoopVolume", {"win": True}, (HX, HY - 0.35, HZ), (0.6, 0.3, 0.6)),
        volume("MissVolume", {"lose": True}, (HX, 0.3, HZ - 1.0), (9, 0.6, 8)),
        camera("AimCamera", (HX + 1.0, 2.3, THROW[2] - 2.6), (HX, 2.4, HZ), True),
        camera("BallCameraSide", (HX - 5.0, 2.4, HZ - 2.5), (HX, 2.6, HZ - 2.0), False),
        camera("BallCameraHoop", (HX + 2.2, 3.6, HZ + 0.4), (HX, 2.4, HZ - 3.0), False),
        {"id": "Victory", "active": False, "components": [
            {"type": "AudioSource", "fields": {"clip": "applause", "playOnAwake": True}}]},
    ] + points}


def props():
    return [
        with_grip(box("RackBall", (X0 + 12.5, 1.02, Z0 + 2.5), (0.24, 0.24, 0.24), (0.9, 0.45, 0.12, 1),
                      collider=False, mesh="sphere"), (0, 0.3, -0.35)),  # cradled in front of the fist
        pose("WinTarget", (HX, 2.2, HZ - 1.5)),
    ]


def poses():
    return [
        pose("BenchSpot", (X0 + 6.3, 0, Z0 + 2.5), yaw=270),
        pose("RackSpot", (X0 + 11.6, 0, Z0 + 2.5), yaw=90),
        pose("RackCloseUp", (X0 + 10.4, 1.7, Z0 + 1.2), look=(X0 + 12.5, 0.95, Z0 + 2.5)),
        pose("ThrowPose", THROW, yaw=0),
    ]


def chain():
    return [
        checkpoint("TieLaces", (X0 + 6.3, 0, Z0 + 2.5), "Crouch", {
            "nextCheckpoint": "@LacesDone", "positionSeter": "@BenchSpot", "positionset": True,
            "crouchDown": True}, active=True, size=(1.4, 2, 1.6)),
        checkpoint("LacesDone", (X0 + 6.3, 0, Z0 + 2.5), "Crouch", {
            "nextCheckpoint": "@BallRack", "positionSeter": "@BenchSpot", "positionset": True,
            "crouchUp": True}, size=(1.6, 2, 1.8)),
        checkpoint("BallRack", (X0 + 11.6, 0, Z0 + 2.5), "PickDrop", {
            "nextCheckpoint": "@ShootingLine", "positionSeter": "@RackSpot", "actionButton": ACTION_BUTTON,
            "actionImage": "pictures/actions/pick.bmp", "actionAnimation": "Grab", "pickOrDrop": True,
            "targetPoint": "@RackCloseUp", "cameraWait": 1.6, "item": "@RackBall", "animWait": 0.5,
            "item_Pick": True, "itemPositionPick": HAND, "itemWait": 1.0}, size=(1.4, 2, 1.6)),
        checkpoint("ShootingLine", (HX, 0, THROW[2] - 0.8), "BasketBallCheckpoint", {
            "BBS": "@Basketball", "positionSetter": "@ThrowPose", "playerControlsOff": True, "mapOff": True,
            "coinsOff": True}, size=(1.6, 2, 1.4), final=True),
    ]


def root():
    return {"id": "Level7", "name": "Level7 Five baskets", "active": False,
            "children": props() + poses() + chain() + [basketball_set()]}


def file():
    return level_file(7, root(), SPAWN, YAW, INFO, WIN)


INFO = ("Five baskets: go through the gate to the court, tie your laces on the bench, take a ball "
        "from the rack and shoot from the line until five are in.")

WIN = success_camera((HX + 4.5, 3.2, HZ - 6.5), (HX, 2.2, HZ - 1.5), 4.5, [
    ("along the line", "@WinTarget", "left", 0.8),
    ("up to the rim", "@WinTarget", "up", 0.5),
])
