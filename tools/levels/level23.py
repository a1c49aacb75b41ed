"""Level 23, Finals: the last exam of the year. The player takes the pencil case out of the bag by
the back wall and sits down at a desk in the third row. Two teachers watch this time: Ms Hara paces
before the blackboard and Mr Oda along the back wall; each stops every sixth pass and looks round.
The player holds the button to lean over to Misako's paper and copy her answers, a long one; a
teacher who sees it sends the player back to the seat. Copying all of it ends the level."""
from common import ACTION_BUTTON, HAND, box, checkpoint, level_file, pose, success_camera
from cast import someone
from level8 import cheat_point, pacing_watcher, radar, seated, sheet
from minigame_ui import cheating_fields

YAW = 30  # the follow camera looks north-east: along the west desks to the back of the room
SPAWN = ((25.3, 0, 6.0), 30)

SEAT = (29.4, 0, 6.9)  # south of the player's desk (Desk12), facing it
PEEK = (31.6, 0, 6.9)  # behind Misako's shoulder, over her desk (Desk22)
BAG = (25.0, 11.45)
HARA_SHIRT, HARA_HAIR = (0.55, 0.2, 0.3, 1), (0.15, 0.1, 0.08, 1)
ODA_SHIRT, ODA_HAIR = (0.35, 0.45, 0.35, 1), (0.3, 0.3, 0.32, 1)
STATEMENT = "1 C, 2 D, 3 x = 4, 4 1868, 5 mitochondria, 6 B, 7 the water cycle, 8 True"
GAME = "@Finals#Cheating"
PEEKING = "@PeekSpot#CheatTarget"


def teachers():
    """Ms Hara before the blackboard, Mr Oda behind the back row: each stands at the start and
    paces once the exam begins. Her radar covers the way from the front, his from behind; neither
    reaches the player's own seat."""
    hara = {"prefab": "prefabs/Character", "id": "Hara", "name": "Hara", "position": [34.0, 0, 1.5],
            "rotation": [0, 300, 0], "overrides": someone("Hara", HARA_SHIRT, HARA_HAIR)}
    oda = {"prefab": "prefabs/Character", "id": "Oda", "name": "Oda", "position": [27.0, 0, 11.2],
           "rotation": [0, 150, 0], "overrides": someone("Oda", ODA_SHIRT, ODA_HAIR)}
    return ([hara, oda] +
            pacing_watcher("PacingHara", ((34.0, 1.5), (34.0, 4.3)), HARA_SHIRT, HARA_HAIR, ((34.0, 0, 4.2), 318),
                           (1.4, 2, 0.6), "HaraRadar") +
            pacing_watcher("PacingOda", ((27.0, 11.2), (29.8, 11.2)), ODA_SHIRT, ODA_HAIR, ((30.0, 0, 11.2), 160),
                           (0.6, 2, 1.0), "OdaRadar") +
            [radar("HaraRadar", (32.3, 6.9), (2.2, 2.4), GAME, PEEKING),
             radar("OdaRadar", (30.7, 7.6), (0.8, 2.2), GAME, PEEKING)])


def props():
    return [
        seated("Misako", (31.1, 8.0), (0.55, 0.8, 0.5, 1), (0.12, 0.1, 0.1, 1)),
        seated("Asahi", (26.3, 2.0), (0.9, 0.9, 0.92, 1), (0.08, 0.08, 0.1, 1)),
        seated("Fumiko", (26.3, 8.0), (0.95, 0.55, 0.6, 1), (0.3, 0.18, 0.1, 1)),
        seated("Kenji", (28.7, 10.0), (0.95, 0.75, 0.3, 1), (0.2, 0.12, 0.08, 1)),
        box("SchoolBag", (BAG[0], 0.17, BAG[1]), (0.5, 0.34, 0.26), (0.18, 0.25, 0.5, 1), collider=False),
        box("PencilCase", (BAG[0], 0.375, BAG[1]), (0.26, 0.07, 0.09), (0.85, 0.2, 0.2, 1), collider=False),
        sheet("MyPaper", (29.4, 0.765, 7.75)),
        sheet("MisakoPaper", (31.8, 0.765, 8.0), yaw=90),
        sheet("AsahiPaper", (27.0, 0.765, 2.0), yaw=90),
        sheet("FumikoPaper", (27.0, 0.765, 8.0), yaw=90),
        sheet("KenjiPaper", (29.4, 0.765, 10.0), yaw=90),
        pose("WinTarget", (30.5, 1.0, 7.6)),
    ]


def poses():
    return [
        pose("BagSpot", (BAG[0], 0, 10.85), yaw=0),
        pose("BagCloseUp", (26.0, 1.3, 10.1), look=(BAG[0], 0.3, BAG[1])),
        pose("SeatSpot", SEAT, yaw=0),
    ]


def finals():
    fields = cheating_fields(STATEMENT)
    fields.update({"playerControlsOff": True, "playerTarger": "@Seat", "cheatTarget": "@PeekSpot",
                   "trueSound": "answer_right",
                   "EnableSt": ["@PacingHara", "@PacingHaraWatch", "@PacingOda", "@PacingOdaWatch"],
                   "DisableSt": ["@Hara", "@Oda"],
                   # Time is up: nobody watches once the answers are copied.
                   "DisableEnd": ["@PacingHaraWatch", "@PacingHaraAlert", "@HaraRadar", "@PacingOdaWatch",
                                  "@PacingOdaAlert", "@OdaRadar"]})
    return checkpoint("Finals", SEAT, "Cheating", fields, size=(0.9, 2, 0.9), final=True)


def chain():
    return [
        checkpoint("TakePencilCase", (BAG[0], 0, 10.85), "PickDrop", {
            "nextCheckpoint": "@SitDown", "positionSeter": "@BagSpot", "actionButton": ACTION_BUTTON,
            "actionImage": "pictures/actions/pick.bmp", "actionAnimation": "Grab", "pickOrDrop": True,
            "targetPoint": "@BagCloseUp", "cameraWait": 1.6, "item": "@PencilCase", "animWait": 0.5,
            "item_Pick": True, "itemPositionPick": HAND, "itemWait": 1.0}, active=True, size=(1.0, 2, 1.0)),
        checkpoint("SitDown", SEAT, "CheckpointManager", {
            "nextCheckpoint": "@Finals", "positionSeter": "@SeatSpot", "positionset": True}, size=(1.0, 2, 1.0)),
        finals(),
    ]


def exam_points():
    return [cheat_point("Seat", SEAT, 0, "player", GAME), cheat_point("PeekSpot", PEEK, 340, "target", GAME)]


def root():
    return {"id": "Level23", "name": "Level23 Finals", "active": False,
            "children": props() + poses() + teachers() + exam_points() + chain()}


def file():
    return level_file(23, root(), SPAWN, YAW, INFO, WIN)


INFO = ("Finals! Get your pencil case out of your bag and find your desk. Misako sits right next to "
        "you... hold the button to peek, but two teachers are watching today.")

WIN = success_camera((33.2, 2.5, 5.2), (30.5, 1.0, 7.6), 4.5, [
    ("along the row", "@WinTarget", "right", 0.9),
    ("over the class", "@WinTarget", "up", 0.5),
])
