"""Level 8, The exam: the player walks into the classroom, takes an exam paper from the teacher's
desk and puts it on their own desk. During the exam Ms Hara paces before the blackboard; every sixth
time she passes its middle she stops, looks round and watches the front desks. The player holds
the button to lean over to Asahi's paper and copy his answers, and gets sent back to the seat if
she catches them. Copying the whole answer ends the level."""
from common import ACTION_BUTTON, HAND, box, checkpoint, level_file, pose, success_camera
from minigame_ui import cheating_fields
from cast import someone
from rooms import walker

YAW = 90  # the follow camera looks east: through the door towards the blackboard
SPAWN = ((20.5, 0, 6.0), 90)

SEAT = (29.4, 0, 5.35)  # north of the player's desk (Desk11), facing it
PEEK = (31.6, 0, 5.35)  # behind Asahi's shoulder, over his desk (Desk21)
FRONT_X = 34.0  # the open floor south of the teacher's desk, before the blackboard
PAPER = (1, 1, 0.97, 1)
TEACHER_SHIRT, TEACHER_HAIR = (0.55, 0.2, 0.3, 1), (0.15, 0.1, 0.08, 1)
ASAHI_SHIRT, ASAHI_HAIR = (0.9, 0.9, 0.92, 1), (0.08, 0.08, 0.1, 1)
STATEMENT = "1 B, 2 A, 3 12.5, 4 C, 5 photosynthesis"


def seated(id, chair, shirt, hair):
    """A classmate sitting on a chair of the room (the humanoid controller's Sit, held by "idle")."""
    overrides = someone(id, shirt, hair)
    overrides["root"] = {"fields": {"Animator": {"boolsOn": ["idle"]}}}
    return {"prefab": "prefabs/Character", "id": id, "name": id, "position": [chair[0], 0, chair[1]],
            "rotation": [0, 90, 0], "overrides": overrides}


def sheet(id, pos, active=True, yaw=0):
    return box(id, pos, (0.3, 0.01, 0.42), PAPER, collider=False, active=active, rot=(0, yaw, 0))


def cheat_point(id, pos, yaw, flag, game):
    """The seat or the peeking spot of a cheating task: a volume the walk enters and a pose."""
    return {"id": id, "position": list(pos), "rotation": [0, yaw, 0], "components": [
        {"type": "BoxCollider", "fields": {"isTrigger": True, "center": [0, 1, 0], "size": [0.8, 2, 0.8]}},
        {"type": "CheatTarget", "fields": {flag: True, "cheating": game, "doneAnimation": "Read"}}]}


def watcher(id, pos, size, game, target, active=True, children=()):
    """A volume that catches a cheating player walking into it."""
    o = {"id": id, "position": list(pos), "components": [
        {"type": "BoxCollider", "fields": {"isTrigger": True, "center": [0, 1, 0], "size": list(size)}},
        {"type": "Caught", "fields": {"cheating": game, "target": target}}], "children": list(children)}
    if not active:
        o["active"] = False
    return o


def pacing_watcher(id, ends, shirt, hair, look, watch_size, radar):
    """A teacher who paces between two floor points once the exam begins (the object "<id>", off until
    then) with a warning sign over the head ("<id>Alert"), and the point half-way that counts the
    passes ("<id>Watch"): at every sixth the teacher stops at the pose "<id>Looks" (look: position and
    yaw), looks round and shows the radar (the id of a watcher volume)."""
    (x0, z0), (x1, z1) = ends
    pacing = walker(id, (x0, 0, z0), 0, [], shirt, hair, speed=1.5, active=False)
    pacing["components"] = [{"type": "Patrol", "fields": {"points": ["@%sEnd1" % id, "@%sEnd0" % id]}}]
    pacing["children"] = [box(id + "Alert", (0, 2.25, 0), (0.07, 0.3, 0.07), (1, 0.8, 0.1, 1), collider=False,
                              active=False)]
    watch = {"id": id + "Watch", "active": False, "position": [(x0 + x1) / 2, 0, (z0 + z1) / 2], "components": [
        {"type": "BoxCollider", "fields": {"isTrigger": True, "center": [0, 1, 0], "size": list(watch_size)}},
        {"type": "Teacher", "fields": {"teacher": True, "position": "@%sLooks" % id, "alert": "@%sAlert" % id,
                                       "radar": "@" + radar, "actionAnimation": "LookAround"}}]}
    return [pacing, watch, pose(id + "End0", (x0, 0, z0)), pose(id + "End1", (x1, 0, z1)),
            pose(id + "Looks", look[0], yaw=look[1])]


def radar(id, center, size, game, target):
    """Where a teacher looks when stopping: a glow on the floor and the volume that catches."""
    floor = box(id + "Glow", (0, 0.015, 0), (size[0], 0.01, size[1]), (1, 0.25, 0.2, 0.35), collider=False)
    return watcher(id, (center[0], 0, center[1]), (size[0], 2, size[1]), game, target, active=False,
                   children=[floor])


def teacher():
    """Ms Hara as she stands at the start, and the same teacher pacing before the blackboard once
    the exam begins; her radar covers the front desks and the way to Asahi's paper, not the
    player's own seat."""
    standing = {"prefab": "prefabs/Character", "id": "Teacher", "name": "Teacher", "position": [FRONT_X, 0, 1.5],
                "rotation": [0, 300, 0], "overrides": someone("Teacher", TEACHER_SHIRT, TEACHER_HAIR)}
    return [standing] + pacing_watcher("PacingTeacher", ((FRONT_X, 1.5), (FRONT_X, 4.3)), TEACHER_SHIRT,
                                       TEACHER_HAIR, ((FRONT_X, 0, 4.2), 295), (1.4, 2, 0.6), "Radar") + [
        radar("Radar", (31.9, 5.2), (2.6, 3.0), "@Exam#Cheating", "@PeekSpot#CheatTarget")]


def props():
    return [
        seated("Asahi", (31.1, 4.0), ASAHI_SHIRT, ASAHI_HAIR),
        seated("Fumiko", (26.3, 8.0), (0.95, 0.55, 0.6, 1), (0.3, 0.18, 0.1, 1)),
        seated("Misako", (31.1, 10.0), (0.55, 0.8, 0.5, 1), (0.12, 0.1, 0.1, 1)),
        sheet("PaperStack", (33.9, 0.82, 6.3), yaw=10),
        sheet("ExamPaper", (33.9, 0.835, 6.3), yaw=10),
        sheet("AsahiPaper", (31.8, 0.765, 4.0), yaw=90),
        sheet("FumikoPaper", (27.0, 0.765, 8.0), yaw=90),
        sheet("MisakoPaper", (31.8, 0.765, 10.0), yaw=90),
        pose("PaperSlot", (29.4, 0.765, 4.3), rot=(0, 180, 0)),
        pose("WinTarget", (30.5, 1.0, 4.6)),
    ]


def poses():
    return [
        pose("DeskFrontSpot", (33.05, 0, 6.3), yaw=90),
        pose("PaperCloseUp", (32.2, 1.75, 7.3), look=(33.9, 0.8, 6.3)),
        pose("SeatSpot", SEAT, yaw=180),
        pose("DeskCloseUp", (28.4, 1.7, 5.9), look=(29.4, 0.75, 4.2)),
    ]


def exam():
    fields = cheating_fields(STATEMENT)
    fields.update({"playerControlsOff": True, "playerTarger": "@Seat", "cheatTarget": "@PeekSpot",
                   "trueSound": "answer_right", "EnableSt": ["@PacingTeacher", "@PacingTeacherWatch"],
                   "DisableSt": ["@Teacher"],
                   # Pens down: she stops watching once the answers are copied.
                   "DisableEnd": ["@PacingTeacherWatch", "@PacingTeacherAlert", "@Radar"]})
    return checkpoint("Exam", SEAT, "Cheating", fields, size=(0.9, 2, 0.9), final=True)


def chain():
    return [
        checkpoint("ToClassroom", (25.8, 0, 6.0), "CheckpointManager", {"nextCheckpoint": "@TakePaper"},
                   active=True, size=(1.4, 2, 2.0)),
        checkpoint("TakePaper", (33.05, 0, 6.3), "PickDrop", {
            "nextCheckpoint": "@PutPaper", "positionSeter": "@DeskFrontSpot", "actionButton": ACTION_BUTTON,
            "actionImage": "pictures/actions/pick.bmp", "actionAnimation": "Grab", "pickOrDrop": True,
            "targetPoint": "@PaperCloseUp", "cameraWait": 1.6, "item": "@ExamPaper", "animWait": 0.5,
            "item_Pick": True, "itemPositionPick": HAND, "itemWait": 1.0}, size=(1.0, 2, 1.2)),
        checkpoint("PutPaper", SEAT, "PickDrop", {
            "nextCheckpoint": "@Exam", "positionSeter": "@SeatSpot", "actionButton": ACTION_BUTTON,
            "actionImage": "pictures/actions/drop.bmp", "actionAnimation": "Grab", "pickOrDrop": True,
            "targetPoint": "@DeskCloseUp", "cameraWait": 1.6, "item": "@ExamPaper", "animWait": 0.5,
            "item_Drop": True, "itemPositionDrop": "@PaperSlot", "itemWait": 1.0}, size=(1.0, 2, 1.0)),
        exam(),
    ]


def exam_points():
    return [cheat_point("Seat", SEAT, 180, "player", "@Exam#Cheating"),
            cheat_point("PeekSpot", PEEK, 200, "target", "@Exam#Cheating")]


def root():
    return {"id": "Level8", "name": "Level8 The exam", "active": False,
            "children": props() + poses() + teacher() + exam_points() + chain()}


def file():
    return level_file(8, root(), SPAWN, YAW, INFO, WIN)


INFO = ("Exam day! Take a paper from Ms Hara's desk and sit down. Asahi always knows the answers... "
        "hold the button to peek, but not while she's looking!")

WIN = success_camera((33.0, 2.4, 7.4), (30.5, 1.0, 4.6), 4.5, [
    ("over the desks", "@WinTarget", "left", 0.9),
    ("up to the board", "@WinTarget", "up", 0.4),
])
