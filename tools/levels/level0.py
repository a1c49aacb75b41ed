"""Level 0, Good morning: sit up on the bed and get up, brush teeth at the sink (a close-up pick and
put-down), the screen fades to the kitchen, pour a glass of milk, leave by the front door."""
from common import ACTION_BUTTON, HAND, PLAYER, box, checkpoint, decor, level_file, particles, pose, success_camera
from held import with_grip

POUR_GRIP = "@/Player/pourGrip"  # the right hand's hold for pouring: a carton's top tips forward
BRUSH_GRIP = (0, -0.06, 0)  # low on the handle
BRUSHING = 3.0  # the Brush clip: to the mouth, four strokes side to side, back down
YAW = 90  # the follow camera looks along +x: into the room from the bed

SPAWN = ((-34.5, 0, -3.5), 90)


def props():
    """What the level's tasks use; the furniture they stand on belongs to the world."""
    return [
        box("Cup", (-30.4, 0.98, -1.88), (0.09, 0.14, 0.09), (0.95, 0.55, 0.2, 1), collider=False,
            mesh="cylinder"),
        # Standing in the cup; in the fist its head points ahead, bristles up (the Brush clip turns
        # the wrist to bring it to the mouth).
        with_grip(decor("Toothbrush", (-30.4, 1.025, -1.88), "toothbrush"), BRUSH_GRIP, (-90, 180, 0)),
        milk_carton(),
        box("Glass", (-25.74, 0.89, -3.42), (0.1, 0.18, 0.1), (0.8, 0.9, 1.0, 0.35), collider=False,
            mesh="cylinder"),
        box("MilkInGlass", (-25.74, 0.86, -3.42), (0.085, 0.12, 0.085), (0.98, 0.98, 0.95, 1), collider=False,
            mesh="cylinder", active=False),
        pose("WinTarget", (-26, 1.0, 3.6)),
    ]


def milk_carton():
    """The carton on the table, held by its middle; the milk leaves from the spout at its top."""
    stream = particles("MilkStream", (0, 0.16, 0.05), (0, 0, 0), (1, 1, 0.97, 1),
                       {"startSpeed": 0.6, "gravity": 0.4, "spread": 6, "rateOverTime": 90})
    return {"id": "MilkCarton", "position": [-25.95, 0.95, -3.0], "children": [
        box("CartonBox", (0, 0, 0), (0.15, 0.3, 0.15), (0.96, 0.96, 0.96, 1), collider=False), stream]}


def poses():
    return [
        pose("CartonSpot", (-25.95, 0.95, -3.0)),
        pose("BedSeat", (-34.6, 0, -6.0), yaw=90),
        pose("SinkSpot", (-31.2, 0, -1.6), yaw=90),
        pose("SinkCloseUp", (-30.35, 1.75, -3.45), look=(-30.85, 1.2, -1.7)),
        pose("CupSlot", (-30.4, 1.1, -1.88)),
        pose("KitchenDoorway", (-28.6, 0, -4.0), yaw=90),
        pose("TableSpot", (-26.0, 0, -4.25), yaw=0),
        pose("TableCloseUp", (-26.9, 1.4, -4.05), look=(-25.7, 0.95, -3.0)),
    ]


def chain():
    return [
        checkpoint("SitUp", (-34.6, 0, -6.0), "Crouch", {
            "nextCheckpoint": "@GetUp", "positionSeter": "@BedSeat", "positionset": True,
            "crouchDown": True}, active=True, size=(1.4, 2, 1.4)),
        checkpoint("GetUp", (-34.6, 0, -6.0), "Crouch", {
            "nextCheckpoint": "@BrushTeeth", "positionSeter": "@BedSeat", "positionset": True,
            "crouchUp": True}, size=(1.6, 2, 1.6)),
        checkpoint("BrushTeeth", (-31.3, 0, -1.6), "PickDrop", {
            "nextCheckpoint": "@PutBrushBack", "positionSeter": "@SinkSpot",
            "actionButton": ACTION_BUTTON, "actionImage": "pictures/actions/pick.bmp", "actionAnimation": "Grab",
            "pickOrDrop": True, "targetPoint": "@SinkCloseUp", "cameraWait": 1.6,
            "item": "@Toothbrush", "animWait": 0.5, "item_Pick": True, "itemPositionPick": HAND,
            "itemWait": 1.0}),
        checkpoint("PutBrushBack", (-31.3, 0, -1.6), "PickDrop", {
            "nextCheckpoint": "@PourMilk", "positionSeter": "@SinkSpot",
            "actionButton": ACTION_BUTTON, "actionImage": "pictures/actions/drop.bmp", "actionAnimation": "Brush",
            "middleScene": True, "pickOrDrop": True, "targetPoint": "@SinkCloseUp", "cameraWait": 1.6,
            "item": "@Toothbrush", "animWait": BRUSHING, "item_Drop": True, "itemPositionDrop": "@CupSlot",
            "itemWait": 1.0}),
        # The milk comes up while the screen is black: its position fixer stands the player in the
        # kitchen doorway at that moment.
        checkpoint("PourMilk", (-26.0, 0, -4.4), "PickDrop", {
            "nextCheckpoint": "@FrontGate", "positionSeter": "@TableSpot",
            "actionButton": ACTION_BUTTON, "actionImage": "pictures/actions/pour.bmp", "actionAnimation": "Grab",
            "pickOrDrop": True, "targetPoint": "@TableCloseUp", "cameraWait": 1.6,
            "liquid": True, "Liquid": "@MilkStream#ParticleSystem", "liquidMesh": "@MilkInGlass",
            "liquidWait": 0.6, "item": "@MilkCarton", "itemPositionPick": POUR_GRIP,
            "itemPositionDrop": "@CartonSpot"}, children=[
                {"id": "KitchenArrival", "components": [{"type": "PositionFixer", "fields": {
                    "player": [PLAYER], "Position": ["@KitchenDoorway"], "positionset": True,
                    "rotationset": True}}]}]),
        checkpoint("FrontGate", (-26, 0, 4.0), "CheckpointManager", {}, final=True),
    ]


def root():
    return {"id": "Level0", "name": "Level0 Good morning", "active": False,
            "children": props() + poses() + chain()}


def file():
    return level_file(0, root(), SPAWN, YAW, INFO, WIN)


INFO = ("Good morning! Sit up on the bed and get up, brush your teeth at the sink, pour yourself a glass "
        "of milk in the kitchen, then head out of the front door.")

WIN = success_camera((-21.5, 2.6, 7.5), (-26, 1.0, 3.6), 4.5, [
    ("swing past the porch", "@WinTarget", "right", 1.6),
    ("rise over the roof", "@WinTarget", "up", 0.9),
])
