"""Level 2, The way to school: stop to tie a shoe, pick up a dropped bus pass, read at the stop that
the bus has gone, wait at the crossing until the traffic stops for the player, and walk through the
school gate."""
from common import ACTION_BUTTON, HAND, box, caption, checkpoint, decor, group, level_file, pose, success_camera

YAW = 90  # the follow camera looks along +x: down the road towards the school

SPAWN = ((-20.5, 0, 8.0), 90)
CAR_BLUE = (0.2, 0.4, 0.85, 1)
CAR_RED = (0.85, 0.25, 0.2, 1)


def car(id, color, tagged):
    """A small car (CAR_BLUE or CAR_RED); the body is the part the world's volumes see."""
    body = {"id": id + "Body", "position": [0, 0.45, 0], "scale": [1.2, 0.6, 2.2], "components": []}
    if tagged:
        body["tag"] = "Car"
        body["components"] += [{"type": "BoxCollider", "fields": {"isTrigger": True}},
                               {"type": "Rigidbody", "fields": {"isKinematic": True, "useGravity": False}}]
    return [body, decor(id + "Model", (0, 0, 0), "small_car_blue" if color == CAR_BLUE else "small_car_red")]


def props():
    traffic = {"id": "Traffic", "position": [-6.9, 0, 0], "components": [
        {"type": "Animation", "fields": {"clips": "animation/Traffic.clips.json", "clip": "CrossingLane"}}],
        "children": [group("CarLoop", car("CarLoop", CAR_BLUE, True), rot=(0, 180, 0))]}
    return [
        traffic,
        group("CarWaiting", car("CarWaiting", CAR_RED, False), pos=(-6.9, 0, 13.6), rot=(0, 180, 0),
              active=False),
        box("BusPass", (-13.4, 0.02, 9.3), (0.3, 0.02, 0.2), (0.2, 0.75, 0.95, 1), collider=False),
        box("SignalPole", (-8.6, 1.2, 4.7), (0.1, 2.4, 0.1), (0.25, 0.25, 0.27, 1), collider=False),
        box("WalkRed", (-8.6, 2.2, 4.75), (0.25, 0.25, 0.12), (0.9, 0.15, 0.1, 1), collider=False),
        box("WalkGreen", (-8.6, 1.9, 4.75), (0.25, 0.25, 0.12), (0.15, 0.9, 0.3, 1), collider=False,
            active=False),
        bus_gone(),
        pose("WinTarget", (5.0, 1.0, 8.0)),
    ]


def bus_gone():
    """What the timetable at the stop tells the player: the bus has gone."""
    return caption("BusGone", "The 8:10 bus has just left. Walk on, the school is just past the crossing!")


def poses():
    return [
        pose("ShoeSpot", (-17.5, 0, 8.0), yaw=90),
        pose("PassSpot", (-14.2, 0, 9.3), yaw=90),
        pose("PassCloseUp", (-12.9, 1.5, 7.9), look=(-13.7, 0.5, 9.25)),
    ]


def crossing():
    """The switch volume before the crossing: the traffic stops and the walk light turns green."""
    sign = box("CrossHere", (0, 2.4, 0), (0.5, 0.5, 0.05), (0.95, 0.8, 0.2, 1), collider=False)
    return {"id": "CrossingSwitch", "position": [-9.5, 0, 8.0], "components": [
        {"type": "BoxCollider", "fields": {"isTrigger": True, "center": [0, 1, 0], "size": [1.0, 2, 6]}},
        {"type": "EnableDisable", "fields": {"OnItems": ["@CarWaiting", "@WalkGreen"],
                                             "OffItems": ["@Traffic", "@WalkRed", "@BusGone"]}}],
        "children": [sign]}


def chain():
    return [
        checkpoint("TieShoe", (-17.5, 0, 8.0), "Crouch", {
            "nextCheckpoint": "@ShoeDone", "positionSeter": "@ShoeSpot", "positionset": True,
            "crouchDown": True}, active=True, size=(1.4, 2, 1.4)),
        checkpoint("ShoeDone", (-17.5, 0, 8.0), "Crouch", {
            "nextCheckpoint": "@DroppedPass", "positionSeter": "@ShoeSpot", "positionset": True,
            "crouchUp": True}, size=(1.6, 2, 1.6)),
        checkpoint("DroppedPass", (-14.2, 0, 9.3), "PickDrop", {
            "nextCheckpoint": "@BusStop", "positionSeter": "@PassSpot", "actionButton": ACTION_BUTTON,
            "actionImage": "pictures/actions/pick.bmp", "actionAnimation": "Grab", "pickOrDrop": True,
            "targetPoint": "@PassCloseUp", "cameraWait": 1.6, "item": "@BusPass", "animWait": 0.5,
            "item_Pick": True, "itemPositionPick": HAND, "itemWait": 1.0}),
        # The timetable at the stop: the player reads it, the news comes up and the chain goes on a
        # moment later.
        checkpoint("BusStop", (-11.7, 0, 9.8), "CheckpointManager", {
            "nextCheckpoint": "@SchoolGate", "actionButton": ACTION_BUTTON,
            "actionImage": "pictures/actions/look.bmp", "onItems": ["@BusGone"], "wait": True,
            "waitTime": 1.5}, size=(1.6, 2, 1.4)),
        checkpoint("SchoolGate", (5.5, 0, 8.0), "CheckpointManager", {}, final=True),
    ]


def root():
    return {"id": "Level2", "name": "Level2 The way to school", "active": False,
            "children": props() + poses() + [crossing()] + chain()}


def file():
    return level_file(2, root(), SPAWN, YAW, INFO, WIN)


INFO = ("The way to school: tie your shoe, pick up the bus pass somebody dropped, check the bus "
        "timetable, cross the street safely at the lights and go in through the school gate.")

WIN = success_camera((9.5, 2.3, 12.5), (5.0, 1.0, 8.0), 4.5, [
    ("round the yard", "@WinTarget", "left", 1.4),
    ("look over the gate", "@WinTarget", "up", 0.7),
])
