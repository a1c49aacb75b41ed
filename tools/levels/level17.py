"""Level 17, Garden club: in through the school garden's gate, the watering can from the tap,
three beds watered in close-up until they bloom, and a chat with Ms Hara by the shed that ends
the level."""
from common import ACTION_BUTTON, HAND, box, checkpoint, level_file, pose, success_camera
from held import watering_can
from level1 import BUD, plant, water
from level3 import DIALOGUE, LINE, NEXT, camera, point, stop, student
from world_garden import BEDS, TAP, GATE_X, Z0

YAW = 0  # the follow camera looks along +z: from the yard through the garden gate
SPAWN = ((GATE_X + 1, 0, Z0 - 3.0), 0)
WATERED = (0, 2, 3)  # the beds of the club's plants, in the order they are watered
TALK = (70.4, 0, 30.7)  # where the player stands for the chat
TEACHER = (71.3, 0, 31.7)

def person(name, pos, yaw, active=True):
    """One of the recurring four ("Teacher" is Ms Hara), in their own looks."""
    return student(name, pos, yaw, active)


def props():
    tap_x, tap_z = TAP
    can = watering_can("WateringCan", (tap_x + 0.55, 0.0, tap_z), (0.85, 0.45, 0.15, 1))
    out = [can, person("Teacher", TEACHER, 220), pose("WinTarget", (68.0, 0.8, 27.0))]
    for n, i in enumerate(WATERED):
        x, z = BEDS[i]
        out.append(sprout(n, x, z))
        out.append(plant(n, x, z))
    return out


def sprout(n, x, z):
    return box("Sprout%d" % n, (x, 0.4, z), (0.12, 0.2, 0.12), BUD, collider=False, mesh="sphere")


def poses():
    tap_x, tap_z = TAP
    out = [
        pose("TapSpot", (tap_x + 1.35, 0, tap_z), yaw=-90),
        pose("TapCloseUp", (tap_x + 2.3, 1.55, tap_z + 1.7), look=(tap_x + 0.2, 0.5, tap_z)),
        pose("ChatSpot", TALK, yaw=40),
    ]
    for n, i in enumerate(WATERED):
        x, z = BEDS[i]
        out.append(pose("Bed%dSpot" % n, (x - 0.3, 0, z - 1.25), yaw=0))
        out.append(pose("Bed%dCloseUp" % n, (x + 1.9, 1.7, z - 2.0), look=(x, 0.5, z)))
    return out


def chat():
    points = [point((68.2, 2.0, 29.2), (71.0, 1.2, 31.4)), point((68.9, 1.6, 29.8), (70.9, 1.3, 31.3))]
    teacher = "@Teacher#Animator"
    return checkpoint("ChatTeacher", TALK, "Chat", {
        "chatCamera": "@ChatCamera#Camera", "dialoguePanel": DIALOGUE, "dialogueText": LINE,
        "dialogueNext": NEXT, "positionSetter": "@ChatSpot", "positionSet": True,
        "pausePoint": [stop(1, "Ms Hara: Look at them! They opened the moment you watered them.", 1.0, teacher, "Talk"),
                       stop(1, "Me: I didn't think they'd come up at all. It was so dry last week.", 1.0),
                       stop(1, "Ms Hara: Same time on Friday? Bring a friend, the beans need picking.", 1.0,
                            teacher, "Wave")]},
        size=(1.4, 2, 1.4), final=True, children=[camera("ChatCamera", points, 2.0)])


def chain():
    tap_x, tap_z = TAP
    return [
        checkpoint("IntoGarden", (GATE_X + 1, 0, Z0 + 1.6), "CheckpointManager", {"nextCheckpoint": "@FetchCan"},
                   active=True, size=(2.0, 2, 1.2)),
        checkpoint("FetchCan", (tap_x + 1.5, 0, tap_z), "Watering", {
            "nextCheckpoint": "@WaterBed0", "positionSeter": "@TapSpot", "actionButton": ACTION_BUTTON,
            "actionImage": "pictures/actions/pick.bmp", "actionAnimation": "Grab", "pickCan": True,
            "pickOrDrop": True, "targetPoint": "@TapCloseUp", "cameraWait": 1.6, "item": "@WateringCan",
            "animWait": 0.5, "itemPositionPick": HAND, "itemWait": 1.0}, size=(1.2, 2, 1.4)),
        water(0, "@WaterBed1", BEDS[WATERED[0]]),
        water(1, "@WaterBed2", BEDS[WATERED[1]]),
        water(2, "@ChatTeacher", BEDS[WATERED[2]]),
        chat(),
    ]


def root():
    return {"id": "Level17", "name": "Level17 Garden club", "active": False,
            "children": props() + poses() + chain()}


def file():
    return level_file(17, root(), SPAWN, YAW, INFO, WIN)


INFO = ("Garden club: go in through the garden gate, take the watering can from the tap, water the "
        "three club beds and tell Ms Hara how they are doing.")

WIN = success_camera((75.0, 3.2, 22.0), (68.0, 0.8, 27.0), 4.5, [
    ("over the beds", "@WinTarget", "forward", 0.9),
    ("round to the shed", "@WinTarget", "left", 1.3),
])
