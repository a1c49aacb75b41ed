"""Level 15, The lizard: a lizard has got into the classroom before the lesson. The player walks
in, crouches by the teacher's desk to look, catches it in the shoebox from the desk with the
class reader as a lid, and is found holding the box when Ms Hara walks in (a short film at the
door); the box goes on the window sill, which ends the level."""
from common import ACTION_BUTTON, HAND, box, checkpoint, group, level_file, pose, success_camera
from level17 import person
from level3 import DIALOGUE, LETTERBOX, LINE, SKIN, camera, point, stop
from held import grip

YAW = 90  # the follow camera looks along +x: through the classroom door to the blackboard
SPAWN = ((21.5, 0, 6.0), 90)
DESK_SIDE = (32.7, 0, 6.9)  # where the player crouches and catches the lizard, by the teacher's desk
SILL = (33.5, 0.9, 11.7)


def lizard():
    """A small green lizard on the floor beside the teacher's desk, nose to the wall."""
    return group("Lizard", [
        # The model's nose points along +z; the lizard's along +x.
        {"id": "LizardModel", "rotation": [0, 90, 0], "components": [
            {"type": "MeshRenderer", "fields": {"mesh": "models/lizard.glb#Lizard"}}]},
    ], pos=(33.25, 0.0, 7.45), rot=(0, -30, 0))


def shoebox():
    """The empty shoebox on the teacher's desk: the lizard goes inside, the book on top."""
    return {"id": "ShoeBox", "position": [34.0, 0.9, 5.55], "children": [
        box("ShoeBoxBase", (0, 0, 0), (0.34, 0.18, 0.22), (0.85, 0.75, 0.6, 1), collider=False),
        pose("BoxInside", (0, 0.0, 0)),
        pose("BoxLid", (0, 0.105, 0)),
        grip((0, 0.1, 0)),  # carried by its top, hanging below the fist
    ]}


def props():
    return [
        lizard(),
        shoebox(),
        box("Book", (34.0, 0.82, 6.45), (0.3, 0.03, 0.24), (0.2, 0.35, 0.7, 1), collider=False),
        box("WindowSill", SILL, (1.6, 0.08, 0.36), (0.92, 0.9, 0.85, 1)),
        box("Window", (SILL[0], 1.7, 11.86), (1.5, 1.3, 0.03), (0.7, 0.85, 0.95, 1), collider=False),
        pose("SillSlot", (SILL[0], SILL[1] + 0.13, SILL[2] - 0.02)),
        person("Teacher", (25.2, 0, 6.3), 90, active=False),
        pose("WinTarget", (33.0, 1.0, 9.0)),
    ]


def reaction():
    """Ms Hara walks in and finds the player holding the box: a short film from the door."""
    # From where the player stands (the player is away while the film runs) round to her side.
    face = (25.2, 1.45, 6.3)
    points = [point((29.5, 1.8, 4.5), face), point((27.6, 1.7, 5.0), face), point((27.0, 1.6, 7.4), face)]
    return {"id": "Reaction", "active": False, "components": [{"type": "CutScene", "fields": {
        "cutSceneCamera": "@ReactionCamera#Camera", "sceneTime": 5.2, "middleScene": True, "playerOn": True,
        "uiOn": True, "skip": SKIN, "cutscenePanel": LETTERBOX, "cutsceneDialoguePanel": DIALOGUE,
        "cutsceneDialogueText": LINE, "EnableSt": ["@Teacher"],
        "pausePoint": [stop(1, "Ms Hara: Why is my book on a shoebox? ...Is something moving in there?", 2.5,
                            "@Teacher#Animator", "Talk"),
                       stop(2, "Me: It's a lizard, Miss! It was under your desk. Can we keep it? Please?", 2.5)]}}],
        "children": [camera("ReactionCamera", points, 5.0)]}


def poses():
    return [
        pose("DeskSideSpot", DESK_SIDE, yaw=60),
        pose("LizardCloseUp", (35.2, 2.0, 9.8), look=(33.0, 0.7, 7.0)),
        pose("HaraSpot", (30.5, 0, 6.0), yaw=270),
        pose("SillSpot", (SILL[0], 0, 10.95), yaw=0),
        pose("SillCloseUp", (32.0, 1.6, 10.0), look=(SILL[0], 0.9, SILL[2])),
    ]


def chain():
    return [
        checkpoint("ToClassroom", (25.8, 0, 6.0), "CheckpointManager", {"nextCheckpoint": "@LookUnder"},
                   active=True, size=(1.4, 2, 2.0)),
        checkpoint("LookUnder", DESK_SIDE, "Crouch", {
            "nextCheckpoint": "@StandUp", "positionSeter": "@DeskSideSpot", "positionset": True,
            "crouchDown": True}, size=(1.2, 2, 1.2)),
        checkpoint("StandUp", DESK_SIDE, "Crouch", {
            "nextCheckpoint": "@CatchLizard", "positionSeter": "@DeskSideSpot", "positionset": True,
            "crouchUp": True}, size=(1.4, 2, 1.4)),
        checkpoint("CatchLizard", DESK_SIDE, "PickDrop", {
            "nextCheckpoint": "@MsHara", "positionSeter": "@DeskSideSpot", "positionset": True,
            "actionButton": ACTION_BUTTON, "actionImage": "pictures/actions/pick.bmp", "actionAnimation": "Grab",
            "pickOrDrop": True, "targetPoint": "@LizardCloseUp", "cameraWait": 1.6, "item": "@ShoeBox",
            "animWait": 0.5, "itemPositionPick": HAND, "itemWait": 1.0, "lizard": True,
            "lizardObject": "@Lizard", "lizardWait": 1.0, "lizardPositionDrop": "@BoxInside",
            "lizardAnimation": "Grab", "bookObject": "@Book", "bookPositionDrop": "@BoxLid", "bookWait": 0.8},
                   size=(1.4, 2, 1.4)),
        # Ms Hara's film runs while the player waits; the controls come back when it hands over.
        checkpoint("MsHara", (30.5, 0, 6.0), "CheckpointManager", {
            "nextCheckpoint": "@BoxOnSill", "onItems": ["@Reaction"], "playerControlsOff": True,
            "positionSeter": "@HaraSpot", "positionset": True},
                   size=(1.2, 2, 2.0)),
        checkpoint("BoxOnSill", (SILL[0], 0, 10.9), "PickDrop", {
            "positionSeter": "@SillSpot", "positionset": True, "actionButton": ACTION_BUTTON,
            "actionImage": "pictures/actions/drop.bmp", "actionAnimation": "Grab", "pickOrDrop": True,
            "targetPoint": "@SillCloseUp", "cameraWait": 1.6, "item": "@ShoeBox", "animWait": 0.5,
            "item_Drop": True, "itemPositionDrop": "@SillSlot", "itemWait": 1.0}, size=(1.4, 2, 1.2), final=True),
    ]


def root():
    return {"id": "Level15", "name": "Level15 The lizard", "active": False,
            "children": [reaction()] + props() + poses() + chain()}


def file():
    return level_file(15, root(), SPAWN, YAW, INFO, WIN)


INFO = ("The lizard: someone says there's a lizard loose in the classroom! Find it before the lesson, "
        "catch it in the shoebox on Ms Hara's desk and find it a safe spot.")

WIN = success_camera((27.0, 2.4, 10.5), (33.0, 1.0, 9.0), 4.5, [
    ("along the window", "@WinTarget", "right", 1.0),
    ("closer to the sill", "@WinTarget", "forward", 0.6),
])
