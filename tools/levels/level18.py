"""Level 18, Tutor: Asahi is stuck on his practice test. The player takes the practice sheet from
the shelf, sits down beside him at the reading table, and helps him through the questions: each
answer the player picks is the one Asahi gives. Three right answers end the level."""
from cast import dress
from common import ACTION_BUTTON, AREAS, HAND, box, checkpoint, level_file, look_at, pose, success_camera
from minigame_ui import quiz_panel

(X0, Z0), _ = AREAS["library"]
YAW = 90  # the follow camera looks east, from the door into the library
SPAWN = ((X0 + 2.6, 0, Z0 + 7.0), 90)  # clear of the door's swing

TABLE = (X0 + 5.0, Z0 + 3.0)  # the south reading table (world_library.py)
TABLE_TOP = 0.76
CHAIR_X = TABLE[0] - 1.05  # its west chairs, at z TABLE - 0.65 and TABLE + 0.65
SHELF_FACE = X0 + 8.2  # the west face of the first row of shelves
SHEET_Z = Z0 + 1.6
SHEET_SPOT = (SHELF_FACE - 0.7, 0, SHEET_Z)
SIT_SPOT = (CHAIR_X - 0.65, 0, TABLE[1] + 0.65)  # behind the free chair, beside Asahi
QUIZ_CAMERA = (TABLE[0] + 1.6, 1.45, TABLE[1] - 0.3)

QUESTIONS = [
    ("What is 9 × 6?", "54", "56", 1),
    ("Which gas do we breathe out?", "Oxygen", "Carbon dioxide", 2),
    ("How many minutes are in three hours?", "180", "160", 1),
    ("Which is the longest river in Africa?", "The Congo", "The Nile", 2),
    ("What is the past tense of \"run\"?", "Ran", "Runned", 1),
    ("How many legs does a spider have?", "Six", "Eight", 2),
    ("What is 25% of 80?", "20", "25", 1),
    ("Which planet is known as the red planet?", "Jupiter", "Mars", 2),
]


def asahi():
    # "idle" holds the humanoid controller's Sit: he is on the chair, facing the table.
    return {"prefab": "prefabs/Character", "id": "Asahi", "name": "Asahi",
            "position": [CHAIR_X - 0.05, 0.02, TABLE[1] - 0.65], "rotation": [0, 90, 0],
            "overrides": dict(dress("Asahi"), root={"fields": {"Animator": {"boolsOn": ["idle"]}}})}


def practice_test():
    """Asahi's practice test in front of the table's camera, a question at a time."""
    return {"id": "PracticeTest", "active": False, "components": [{"type": "Test", "fields": {
        "quiz": False, "testCamera": "@QuizCamera#Camera", "tester": "@Asahi", "trueAnimation": "IdleCheer",
        "falseAnimation": "Pain", "trueSound": "answer_right", "falseSound": "answer_wrong",
        "test": "@TutorPanel#Image", "answer1": "@TutorAnswer1#Button", "answer2": "@TutorAnswer2#Button",
        "questionText": "@TutorQuestion#Text", "answer1Text": "@TutorAnswer1Text#Text",
        "answer2Text": "@TutorAnswer2Text#Text",
        "question": [{"txt_question": q, "txt_answer1": a1, "txt_answer2": a2, "answer1": right == 1,
                      "answer2": right == 2} for q, a1, a2, right in QUESTIONS]}}],
        # The play screen's camera drag area lies over the test's canvas and would take the taps
        # meant for the answers; the view is the test's own camera until the level ends.
        "children": [{"id": "DragAreaOff", "components": [{"type": "EnableDisable", "fields": {
            "onStart": True, "OffItems": ["@/DragArea"]}}]}]}


def props():
    return [
        asahi(), practice_test(), quiz_panel("Tutor"),
        box("PracticeSheet", (SHELF_FACE - 0.03, 1.1, SHEET_Z), (0.03, 0.3, 0.22), (0.98, 0.85, 0.3, 1),
            collider=False),
        box("AsahiNotebook", (TABLE[0] - 0.35, TABLE_TOP + 0.01, TABLE[1] - 0.65), (0.3, 0.02, 0.22),
            (0.95, 0.95, 0.9, 1), collider=False, rot=(0, 10, 0)),
        {"id": "QuizCamera", "active": False, "position": list(QUIZ_CAMERA),
         "rotation": look_at(QUIZ_CAMERA, (CHAIR_X, 0.85, TABLE[1])),
         "components": [{"type": "Camera", "fields": {"fieldOfView": 50}}]},
        pose("WinTarget", (TABLE[0] - 0.8, 1.0, TABLE[1])),
    ]


def poses():
    return [
        pose("SheetSpot", SHEET_SPOT, yaw=90),
        pose("SheetCloseUp", (SHELF_FACE - 1.9, 1.6, SHEET_Z + 1.1), look=(SHELF_FACE, 1.1, SHEET_Z)),
        pose("SitSpot", SIT_SPOT, yaw=90),
    ]


def chain():
    return [
        checkpoint("PracticeSheetPick", SHEET_SPOT, "PickDrop", {
            "nextCheckpoint": "@SitBeside", "positionSeter": "@SheetSpot", "actionButton": ACTION_BUTTON,
            "actionImage": "pictures/actions/pick.bmp", "actionAnimation": "Grab", "pickOrDrop": True,
            "targetPoint": "@SheetCloseUp", "cameraWait": 1.6, "item": "@PracticeSheet", "animWait": 0.5,
            "item_Pick": True, "itemPositionPick": HAND, "itemWait": 1.0}, active=True, size=(1.4, 2, 1.4)),
        # Sitting down hands over to the test itself, which ends the level.
        checkpoint("SitBeside", SIT_SPOT, "CheckpointManager", {
            "nextCheckpoint": "@PracticeTest", "actionButton": ACTION_BUTTON,
            "actionImage": "pictures/actions/look.bmp", "positionSeter": "@SitSpot", "positionset": True,
            "playerControlsOff": True}, size=(1.2, 2, 1.2), final=True),
    ]


def root():
    return {"id": "Level18", "name": "Level18 Tutor", "active": False,
            "children": props() + poses() + chain()}


def file():
    return level_file(18, root(), SPAWN, YAW, INFO, WIN)


INFO = ("Tutor: Asahi has a test tomorrow and he's panicking. Grab the practice sheet from the shelf, "
        "sit down next to him and help him get three answers right.")

WIN = success_camera((TABLE[0] + 2.5, 2.3, TABLE[1] - 2.5), (TABLE[0] - 0.8, 1.0, TABLE[1]), 4.5, [
    ("round the table", "@WinTarget", "left", 1.2),
    ("up over the shelves", "@WinTarget", "up", 0.5),
])
