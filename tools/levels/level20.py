"""Level 20, Errand: Misako comes along to the corner shop, following the player; pick up the milk
and the bread from the shelves, then wave the family car in at the forecourt; it pulls in to the
finish."""
from cast import dress
from common import ACTION_BUTTON, box, caption, checkpoint, decor, level_file, pose, success_camera
from held import with_grip
from rooms import plot
from world_shop import SHELVES, SHOP_X0

X0, Z0, X1, Z1 = plot("shop")
YAW = 90  # the follow camera looks east, at the shop's door
SPAWN = ((X0 + 2.0, 0, Z0 + 8.0), 90)
LANE_X = X0 + 1.2  # where the car drives along the forecourt
HAND_L = "@/Player/model/handL"
HAND_R = "@/Player/model/handR"


def misako():
    # An errand after school: Misako in her own clothes.
    looks = dress("Misako", "root/", casual=True)
    looks["root"] = {"fields": {"NavMeshAgent": {"stoppingDistance": 2.5, "speed": 2.0}}}
    return {"prefab": "prefabs/Walker", "id": "Misako", "name": "Misako", "tag": "AI_Bot_Player",
            "position": [X0 + 3.5, 0, Z0 + 10.0], "rotation": [0, 180, 0], "scale": [0.9, 0.9, 0.9],
            "components": [{"type": "FollowPlayer", "fields": {"target": "@/Player", "walkSpeed": 1.8,
                                                                "runSpeed": 4.5}}],
            "overrides": looks}


def car():
    """The family car, out of sight up the forecourt until it is waved in."""
    body = {"id": "ErrandCar", "tag": "Car", "position": [0, 0, 14.0], "components": [
        {"type": "BoxCollider", "fields": {"center": [0, 0.7, 0], "size": [1.8, 1.4, 3.6]}},
        {"type": "Rigidbody", "fields": {"isKinematic": True}}], "children": [
        decor("CarModel", (0, 0, 0), "car"),
    ]}
    return {"id": "CarDrive", "active": False, "position": [LANE_X, 0, Z0], "components": [
        {"type": "Animation", "fields": {"clips": "animation/Errand.clips.json", "clip": "CarPullsIn"}}],
        "children": [body]}


def props():
    return [
        # Both carried by their tops, hanging below the fist (the grips in the boxes' unit cubes).
        with_grip(box("Milk", (SHELVES[2], 0.98, Z1 - 0.6), (0.14, 0.22, 0.1), (0.97, 0.97, 0.97, 1),
                      collider=False), (0, 0.35, 0)),
        with_grip(box("Bread", (SHELVES[0], 0.98, Z1 - 0.6), (0.32, 0.14, 0.16), (0.85, 0.6, 0.3, 1),
                      collider=False), (0, 0.4, 0)),
        caption("MisakoLine", "Misako: Milk and bread, right? Then your mum picks us up out front."),
        pose("WinTarget", (LANE_X, 0.8, Z0 + 2.0)),
    ]


def poses():
    return [
        pose("MilkSpot", (SHELVES[2], 0, Z1 - 1.5), yaw=0),
        pose("MilkCloseUp", (SHELVES[2] - 1.2, 1.6, Z1 - 2.6), look=(SHELVES[2], 0.9, Z1 - 0.6)),
        pose("BreadSpot", (SHELVES[0], 0, Z1 - 1.5), yaw=0),
        pose("BreadCloseUp", (SHELVES[0] + 1.2, 1.6, Z1 - 2.6), look=(SHELVES[0], 0.9, Z1 - 0.6)),
        pose("KerbSpot", (X0 + 3.4, 0, Z0 + 4.0), yaw=-90),
    ]


def pick(id, pos, nxt, spot, close, item, hand):
    return checkpoint(id, pos, "PickDrop", {
        "nextCheckpoint": nxt, "positionSeter": spot, "actionButton": ACTION_BUTTON,
        "actionImage": "pictures/actions/pick.bmp", "actionAnimation": "Grab", "pickOrDrop": True,
        "targetPoint": close, "cameraWait": 1.6, "item": item, "animWait": 0.5, "item_Pick": True,
        "itemPositionPick": hand, "itemWait": 1.0}, size=(1.4, 2, 1.2))


def chain():
    return [
        checkpoint("SetOff", (X0 + 4.0, 0, Z0 + 6.0), "CheckpointManager", {
            "nextCheckpoint": "@PickMilk", "onItems": ["@MisakoLine"]}, active=True, size=(1.6, 2, 1.6)),
        pick("PickMilk", (SHELVES[2], 0, Z1 - 1.5), "@PickBread", "@MilkSpot", "@MilkCloseUp", "@Milk", HAND_R),
        pick("PickBread", (SHELVES[0], 0, Z1 - 1.5), "@WaveCar", "@BreadSpot", "@BreadCloseUp", "@Bread", HAND_L),
        checkpoint("WaveCar", (X0 + 3.4, 0, Z0 + 4.0), "CheckpointManager", {
            "nextCheckpoint": "@CarFinish", "positionSeter": "@KerbSpot", "actionButton": ACTION_BUTTON,
            "actionImage": "pictures/actions/look.bmp", "onItems": ["@CarDrive"], "wait": True,
            "waitTime": 1.0}, size=(1.4, 2, 1.4)),
        checkpoint("CarFinish", (LANE_X, 0, Z0 + 2.0), "CheckpointManager", {}, final=True, size=(2.0, 2, 2.0)),
    ]


def root():
    return {"id": "Level20", "name": "Level20 Errand", "active": False,
            "children": [misako(), car()] + props() + poses() + chain()}


def file():
    return level_file(20, root(), SPAWN, YAW, INFO, WIN)


INFO = ("Errand: your mum needs milk and bread from the corner shop, and Misako comes along. Fetch "
        "both, then wave the car in out front.")

WIN = success_camera((X0 + 5.0, 2.2, Z0 + 5.5), (LANE_X, 0.8, Z0 + 2.0), 4.5, [
    ("round the car", "@WinTarget", "left", 0.4),
    ("rise over the forecourt", "@WinTarget", "up", 0.2),
])
