"""Level 5, Lunch: in the canteen Kenta eats his lunch, gets a stomach ache and his friend Yuki
runs off for help; Hana drinks from her cup and spits the water out. The player fetches the salt
from the counter, sprinkles it on the lunch, crouches for a dropped spoon and heads for class."""
from common import ACTION_BUTTON, AREAS, HAND, box, caption, checkpoint, level_file, particles, pose, success_camera
from rooms import walker
from world_canteen import COUNTER_X, TABLES

(X0, Z0), _ = AREAS["canteen"]
YAW = 90  # the follow camera looks east, down the canteen from the door

SPAWN = ((X0 + 5.0, 0, Z0 + 7.0), 90)  # the follow camera stays inside, clear of the door
(TA_X, TA_Z), (TB_X, TB_Z) = TABLES


def characters():
    return [
        # In from the door side along the south wall: Yuki walks ahead to her place, Kenta follows to eat.
        walker("Yuki", (X0 + 4.5, 0, Z0 + 0.6), 90, ["@YukiSeat"], (0.95, 0.55, 0.2, 1), (0.15, 0.1, 0.08, 1),
               scale=0.94),
        walker("Kenta", (X0 + 1.0, 0, Z0 + 0.6), 90, ["@KentaSeat"], (0.85, 0.2, 0.2, 1), (0.05, 0.05, 0.06, 1),
               scale=1.05),
        walker("Hana", (COUNTER_X - 1.2, 0, Z0 + 12.6), 180, ["@HanaSeat"], (0.55, 0.75, 0.35, 1),
               (0.55, 0.3, 0.12, 1)),
    ]


def props():
    return [
        box("Bento", (TA_X - 1.0, 0.84, TA_Z - 0.35), (0.34, 0.08, 0.24), (0.85, 0.25, 0.2, 1), collider=False),
        box("Cup", (TB_X + 1.5, 0.88, TB_Z + 0.35), (0.1, 0.16, 0.1), (0.75, 0.9, 0.95, 1), collider=False,
            mesh="cylinder"),
        box("SaltShaker", (COUNTER_X - 0.3, 1.12, Z0 + 5.0), (0.08, 0.16, 0.08), (0.97, 0.97, 0.97, 1),
            collider=False, mesh="cylinder"),
        box("Lunch", (TB_X - 2.0, 0.83, TB_Z - 0.3), (0.4, 0.05, 0.4), (0.95, 0.85, 0.55, 1), collider=False,
            mesh="cylinder"),
        box("Spoon", (TA_X - 2.0, 0.02, TA_Z + 2.2), (0.05, 0.02, 0.22), (0.75, 0.75, 0.8, 1), collider=False),
        particles("SaltFall", (TB_X - 2.0, 1.25, TB_Z - 0.3), (180, 0, 0), (0.98, 0.98, 0.98, 1),
                  {"startSpeed": 0.4, "gravity": 1.0, "spread": 8, "rateOverTime": 90, "startSize": 0.03}),
        caption("YukiLine", "Yuki: Kenta? Kenta, are you okay? Hang on, I'll get the nurse!"),
        pose("WinTarget", (TA_X, 0.9, TA_Z + 3.0)),
    ]


def action_points():
    """Where the classmates' lunch plays out: Kenta eats, Hana drinks."""
    eat = {"id": "EatPoint", "position": [TA_X - 1.0, 0, TA_Z - 1.55], "components": [
        {"type": "BoxCollider", "fields": {"isTrigger": True, "center": [0, 1, 0], "size": [0.8, 2, 0.8]}},
        {"type": "AI_Bot_Checkpoint", "fields": {
            "actionAnimation": "Idle", "walker": True, "walkerObject": "@Yuki",
            "walking": "animation/Walker.controller.json", "stand": "animation/WalkerStand.controller.json",
            "running": "animation/WalkerRunning.controller.json", "eat": True, "run": True,
            "runTarget": "@RunAway", "glass": "@Bento", "glassPositionPick": "@Kenta/root/handR",
            "itemWait": 1.0, "animWait": 2.5, "enableObject": True, "onObjects": ["@YukiLine"],
            "onTime": 7.0, "disableObject": True, "offObjects": ["@YukiLine"], "offTime": 13.0}}]}
    drink = {"id": "DrinkPoint", "position": [TB_X + 1.5, 0, TB_Z + 1.55], "components": [
        {"type": "BoxCollider", "fields": {"isTrigger": True, "center": [0, 1, 0], "size": [0.8, 2, 0.8]}},
        {"type": "AI_Bot_Checkpoint", "fields": {
            "glassPick": True, "glass": "@Cup", "glassPositionPick": "@Hana/root/handR", "itemWait": 1.0,
            "animWait": 1.0, "water": "@HanaSpray#ParticleSystem"}}]}
    return [eat, drink]


def poses():
    return [
        pose("KentaSeat", (TA_X - 1.0, 0, TA_Z - 1.55)),
        pose("YukiSeat", (TA_X + 1.5, 0, TA_Z - 2.0)),
        pose("HanaSeat", (TB_X + 1.5, 0, TB_Z + 1.55)),
        pose("RunAway", (X0 + 1.5, 0, Z0 + 11.5)),
        pose("CounterSpot", (COUNTER_X - 1.1, 0, Z0 + 5.0), yaw=90),
        pose("CounterCloseUp", (COUNTER_X - 2.6, 1.7, Z0 + 3.6), look=(COUNTER_X - 0.3, 1.0, Z0 + 5.0)),
        pose("SaltSpot", (TB_X - 2.0, 0, TB_Z - 1.6), yaw=0),
        pose("SaltCloseUp", (TB_X - 3.3, 1.9, TB_Z - 2.2), look=(TB_X - 2.0, 0.8, TB_Z - 0.3)),
        pose("SpoonSpot", (TA_X - 2.0, 0, TA_Z + 2.6), yaw=180),
    ]


def chain():
    return [
        checkpoint("FetchSalt", (COUNTER_X - 1.1, 0, Z0 + 5.0), "PickDrop", {
            "nextCheckpoint": "@SprinkleSalt", "positionSeter": "@CounterSpot", "actionButton": ACTION_BUTTON,
            "actionImage": "pictures/actions/pick.bmp", "actionAnimation": "Grab", "pickOrDrop": True,
            "targetPoint": "@CounterCloseUp", "cameraWait": 1.6, "item": "@SaltShaker", "animWait": 0.5,
            "item_Pick": True, "itemPositionPick": HAND, "itemWait": 1.0}, active=True, size=(1.4, 2, 1.4)),
        checkpoint("SprinkleSalt", (TB_X - 2.0, 0, TB_Z - 1.6), "PickDrop", {
            "nextCheckpoint": "@DroppedSpoon", "positionSeter": "@SaltSpot", "actionButton": ACTION_BUTTON,
            "actionImage": "pictures/actions/pick.bmp", "pickOrDrop": True, "targetPoint": "@SaltCloseUp",
            "cameraWait": 1.6, "salt": True, "Salt": "@SaltFall#ParticleSystem", "saltWait": 1.5},
            size=(1.4, 2, 1.0)),
        checkpoint("DroppedSpoon", (TA_X - 2.0, 0, TA_Z + 2.6), "Crouch", {
            "nextCheckpoint": "@SpoonUp", "positionSeter": "@SpoonSpot", "positionset": True, "crouchDown": True}, size=(1.2, 2, 1.0)),
        checkpoint("SpoonUp", (TA_X - 2.0, 0, TA_Z + 2.6), "Crouch", {
            "nextCheckpoint": "@ToClass", "positionSeter": "@SpoonSpot", "positionset": True, "crouchUp": True},
            size=(1.4, 2, 1.2)),
        checkpoint("ToClass", (X0 + 11.0, 0, Z0 + 7.2), "CheckpointManager", {}, final=True),
    ]


def root():
    hana_spray = dict(particles("HanaSpray", (0, 1.45, 0.3), (-10, 0, 0), (0.6, 0.8, 1.0, 0.9),
                                {"startSpeed": 2.0, "gravity": 0.6, "spread": 18, "rateOverTime": 120}))
    children = characters() + props() + action_points() + poses() + chain()
    for c in children:
        if c.get("id") == "Hana":
            c["children"] = [hana_spray]
    return {"id": "Level5", "name": "Level5 Lunch", "active": False, "children": children}


def file():
    return level_file(5, root(), SPAWN, YAW, INFO, WIN)


INFO = ("Lunch: the canteen is full. Get the salt from the counter, sprinkle some on your lunch and "
        "pick up the spoon somebody dropped before the bell goes.")

WIN = success_camera((TA_X + 3.5, 2.2, TA_Z + 3.5), (TA_X, 0.9, TA_Z + 3.0), 4.5, [
    ("sweep past the tables", "@WinTarget", "left", 0.5),
    ("rise over the canteen", "@WinTarget", "up", 0.2),
])
