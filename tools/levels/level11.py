"""Level 11, Pop quiz: in through the classroom door, Kenta's eraser has rolled into the aisle, so
the player crouches for it and puts it back on his desk, sits down at the desk across the aisle,
and Ms Ueda springs a quiz on the class: three right answers end the level."""
from cast import someone
from common import ACTION_BUTTON, HAND, PLAYER, box, checkpoint, level_file, look_at, pose, success_camera
from minigame_ui import quiz_panel
from world_classroom import DESK_X, DESK_Z

YAW = 90  # the follow camera looks along +x: through the door to the blackboard
SPAWN = ((20.5, 0, 5.0), 80)

AISLE_Z = 6.0  # between the desks' second and third rows
ERASER = (DESK_X[1] - 0.6, 0.015, AISLE_Z + 0.5)  # rolled off Kenta's desk into the aisle
KENTA_DESK = (DESK_X[1], DESK_Z[2])  # across the aisle from the player's own desk
OWN_DESK = (DESK_X[1], DESK_Z[1])
SEAT = (OWN_DESK[0] - 1.25, 0, OWN_DESK[1])  # at the chair, facing the board
QUIZ_EYE = (SEAT[0] - 1.5, 1.95, SEAT[2] - 1.3)  # over the player's shoulder at the teacher
TEACHER = (33.2, 0, AISLE_Z)
KENTA_SHIRT = (0.35, 0.65, 0.45, 1)
KENTA_HAIR = (0.1, 0.08, 0.07, 1)
YUI_SHIRT = (0.95, 0.75, 0.3, 1)
YUI_HAIR = (0.35, 0.2, 0.12, 1)
TEACHER_SHIRT = (0.55, 0.3, 0.45, 1)
TEACHER_HAIR = (0.2, 0.15, 0.12, 1)

# The quiz: short questions a class is asked on a Friday morning; the right answer stands on
# either side.
QUESTIONS = [
    ("How many legs does a spider have?", "Eight", "Six", 1),
    ("What is 9 × 6?", "56", "54", 2),
    ("Which is the biggest ocean?", "The Pacific", "The Atlantic", 1),
    ("What do bees make?", "Milk", "Honey", 2),
    ("How many minutes are in an hour?", "60", "100", 1),
    ("What is the past tense of \"run\"?", "Runned", "Ran", 2),
    ("Which gas do we need to breathe?", "Oxygen", "Helium", 1),
    ("How many sides does a triangle have?", "Four", "Three", 2),
]


def person(id, pos, yaw, shirt, hair, seated=False):
    overrides = someone(id, shirt, hair)
    if seated:
        # "idle" holds the humanoid controller's Sit.
        overrides["root"] = {"fields": {"Animator": {"boolsOn": ["idle"]}}}
    return {"prefab": "prefabs/Character", "id": id, "name": id, "position": list(pos), "rotation": [0, yaw, 0],
            "overrides": overrides}


def people():
    return [
        person("MsUeda", TEACHER, 270, TEACHER_SHIRT, TEACHER_HAIR),
        person("Kenta", (KENTA_DESK[0] - 0.75, 0, KENTA_DESK[1]), 90, KENTA_SHIRT, KENTA_HAIR, seated=True),
        person("Yui", (DESK_X[2] - 0.75, 0, DESK_Z[1]), 90, YUI_SHIRT, YUI_HAIR, seated=True),
    ]


def quiz():
    """The class quiz: the teacher asks, the player answers, Kenta claps along at the end."""
    questions = [{"txt_question": q, "txt_answer1": a1, "txt_answer2": a2, "answer1": right == 1,
                  "answer2": right == 2} for q, a1, a2, right in QUESTIONS]
    return {"id": "ClassQuiz", "active": False, "components": [{"type": "Test", "fields": {
        "quiz": True, "teacher": "@MsUeda", "npc": "@Kenta", "clap": "IdleCheer", "cheer": "Win",
        "testCamera": "@QuizCamera#Camera", "tester": PLAYER, "trueAnimation": "IdleCheer",
        "falseAnimation": "Talk", "trueSound": "answer_right", "falseSound": "answer_wrong",
        "test": "@PopQuizPanel#Image", "answer1": "@PopQuizAnswer1#Button", "answer2": "@PopQuizAnswer2#Button",
        "questionText": "@PopQuizQuestion#Text", "answer1Text": "@PopQuizAnswer1Text#Text",
        "answer2Text": "@PopQuizAnswer2Text#Text", "clapSound": "@Applause", "question": questions}}]}


def props():
    eraser = box("Eraser", ERASER, (0.1, 0.03, 0.05), (0.95, 0.5, 0.55, 1), collider=False)
    applause = {"id": "Applause", "active": False, "components": [
        {"type": "AudioSource", "fields": {"clip": "applause", "playOnAwake": True}}]}
    camera = {"id": "QuizCamera", "active": False, "position": list(QUIZ_EYE),
              "rotation": look_at(QUIZ_EYE, (TEACHER[0], 1.15, TEACHER[2] - 0.3)),
              "components": [{"type": "Camera", "fields": {"fieldOfView": 50}}]}
    return people() + [eraser, applause, camera, quiz(), quiz_panel("PopQuiz"), pose("WinTarget", (30.5, 1.0, 6.0))]


def poses():
    return [
        pose("EraserSpot", (ERASER[0] - 0.55, 0, ERASER[2]), yaw=90),
        pose("EraserCloseUp", (ERASER[0] - 1.2, 1.2, ERASER[2] - 1.3), look=(ERASER[0], 0.3, ERASER[2])),
        pose("KentaDeskSpot", (KENTA_DESK[0], 0, AISLE_Z + 0.7), yaw=0),
        pose("KentaDeskTop", (KENTA_DESK[0], 0.79, KENTA_DESK[1] - 0.4)),
        pose("KentaDeskCloseUp", (KENTA_DESK[0] + 1.1, 1.6, AISLE_Z + 0.2),
             look=(KENTA_DESK[0], 0.8, KENTA_DESK[1] - 0.3)),
        pose("SeatSpot", SEAT, yaw=90),
    ]


def chain():
    spot = (ERASER[0] - 0.55, 0, ERASER[2])
    return [
        checkpoint("InTheDoor", (25.6, 0, AISLE_Z), "CheckpointManager", {"nextCheckpoint": "@EraserDown"},
                   active=True, size=(1.4, 2, 2.0)),
        checkpoint("EraserDown", spot, "Crouch", {
            "nextCheckpoint": "@TakeEraser", "positionSeter": "@EraserSpot", "positionset": True,
            "crouchDown": True}, size=(1.2, 2, 1.2)),
        checkpoint("TakeEraser", spot, "PickDrop", {
            "nextCheckpoint": "@EraserUp", "positionSeter": "@EraserSpot", "actionButton": ACTION_BUTTON,
            "actionImage": "pictures/actions/pick.bmp", "actionAnimation": "Grab", "pickOrDrop": True,
            "targetPoint": "@EraserCloseUp", "cameraWait": 1.6, "item": "@Eraser", "animWait": 0.5,
            "item_Pick": True, "itemPositionPick": HAND, "itemWait": 1.0}, size=(1.4, 2, 1.4)),
        checkpoint("EraserUp", spot, "Crouch", {
            "nextCheckpoint": "@GiveEraser", "positionSeter": "@EraserSpot", "positionset": True,
            "crouchUp": True}, size=(1.6, 2, 1.6)),
        checkpoint("GiveEraser", (KENTA_DESK[0], 0, AISLE_Z + 0.7), "PickDrop", {
            "nextCheckpoint": "@SitDown", "positionSeter": "@KentaDeskSpot", "positionset": True,
            "actionButton": ACTION_BUTTON, "actionImage": "pictures/actions/drop.bmp", "actionAnimation": "Grab",
            "pickOrDrop": True, "targetPoint": "@KentaDeskCloseUp", "cameraWait": 1.6, "item": "@Eraser",
            "animWait": 0.5, "item_Drop": True, "itemPositionDrop": "@KentaDeskTop", "itemWait": 1.0},
            size=(1.2, 2, 1.0)),
        # Sat down, the joystick stays off: the hand-over starts the quiz, whose third right answer
        # ends the level.
        checkpoint("SitDown", SEAT, "Crouch", {
            "nextCheckpoint": "@ClassQuiz", "positionSeter": "@SeatSpot", "positionset": True,
            "playerControlsOff": True, "crouchDown": True}, size=(1.0, 2, 1.0), final=True),
    ]


def root():
    return {"id": "Level11", "name": "Level11 Pop quiz", "active": False,
            "children": props() + poses() + chain()}


def file():
    return level_file(11, root(), SPAWN, YAW, INFO, WIN)


INFO = ("Pop quiz: Kenta dropped his eraser again. Pick it up for him, sit down at your desk and "
        "get three of Ms Ueda's questions right!")

WIN = success_camera((27.0, 2.5, 1.2), (30.5, 1.0, 6.0), 4.5, [
    ("across the rows", "@WinTarget", "right", 1.1),
    ("up to the board", "@WinTarget", "up", 0.5),
])
