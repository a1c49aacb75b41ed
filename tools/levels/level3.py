"""Level 3, First lesson: the opening cutscene flies from the yard through the classroom door to the
blackboard; the player walks to the classroom, sits down at a desk, the teacher calls three
students to their seats, the player crouches for a dropped pencil and chats with Asahi, which ends
the level."""
from cast import CAST, dress
from common import ACTION_BUTTON, box, checkpoint, footprint_trail, group, level_file, look_at, pose, success_camera

YAW = 90  # the follow camera looks along +x: across the yard to the classroom door
SPAWN = ((17.0, 0, 8.0), 90)

SKIN = "@/SkipButton#Button"
LETTERBOX = "@/CutscenePanel#Image"
DIALOGUE = "@/DialoguePanel#Image"
LINE = "@/DialogueText#Text"
NEXT = "@/DialogueNext#Button"


def point(eye, look):
    return {"position": list(eye), "rotation": look_at(eye, look)}


def camera(id, points, seconds):
    """A scripted camera (the cutscene camera prefab) flying its points in the given time."""
    return {"prefab": "prefabs/CutsceneCamera", "id": id,
            "overrides": {"camera": {"fields": {"myPath": {"points": points, "playOnAwakeTime": seconds}}}}}


def stop(no, line, wait, who=None, clip=""):
    s = {"pointNo": no, "talkStatement": line, "waitTime": wait}
    if who:
        s["player"] = who
        s["animation"] = clip
    return s


def student(id, pos, yaw, active=True):
    """One of the class on foot; the cast's own look for the teacher ("Teacher" is Ms Hara) and the friends."""
    o = {"prefab": "prefabs/Character", "id": id, "position": list(pos), "rotation": [0, yaw, 0]}
    who = "Hara" if id == "Teacher" else id
    if who in CAST:
        o["overrides"] = dress(who)
    if not active:
        o["active"] = False
    return o


def intro():
    """The opening cutscene: over the yard, through the door, up to the blackboard."""
    points = [point((15.0, 3.2, 10.0), (24.3, 1.2, 6.0)), point((19.0, 2.2, 8.0), (24.3, 1.2, 6.0)),
              point((26.5, 1.7, 6.0), (35.0, 1.5, 6.0)), point((31.5, 2.0, 7.5), (35.9, 1.6, 6.0))]
    return {"id": "Intro", "components": [{"type": "CutScene", "fields": {
        "cutSceneCamera": "@IntroCamera#Camera", "sceneTime": 9.2, "showInfo": True, "playerOn": True,
        "skip": SKIN, "cutscenePanel": LETTERBOX, "cutsceneDialoguePanel": DIALOGUE,
        "cutsceneDialogueText": LINE,
        "pausePoint": [stop(1, "First day in Room 3. The bell goes in five minutes!", 2.5),
                       stop(3, "Ms Hara is strict about being on time. Find a desk!", 2.5,
                            "@Teacher#Animator", "Wave")]}}],
        "children": [camera("IntroCamera", points, 9.0)]}


def teacher_call():
    """The teacher calls three students; each one's seat lights up when she is sent to it."""
    seat = (0.3, 0.8, 1.0, 1)
    return {"id": "TeacherCall", "active": False, "components": [{"type": "TeacherCalling", "fields": {
        "asahi": "@Asahi", "asahi_Destination": "@AsahiSeat", "fumiko": "@Fumiko",
        "fumiko_Destination": "@FumikoSeat", "misako": "@Misako", "misako_Destination": "@MisakoSeat"}}],
        "children": [
            box("AsahiSeat", (31.1, 0.5, 8.0), (0.5, 0.04, 0.5), seat, collider=False, active=False),
            box("FumikoSeat", (28.7, 0.5, 8.0), (0.5, 0.04, 0.5), seat, collider=False, active=False),
            box("MisakoSeat", (26.3, 0.5, 10.0), (0.5, 0.04, 0.5), seat, collider=False, active=False)]}


def chat():
    points = [point((33.5, 1.9, 3.6), (30.7, 1.2, 6.3)), point((32.7, 1.6, 4.7), (30.7, 1.3, 6.3))]
    return checkpoint("ChatAsahi", (30.3, 0, 5.8), "Chat", {
        "chatCamera": "@ChatCamera#Camera", "dialoguePanel": DIALOGUE, "dialogueText": LINE,
        "dialogueNext": NEXT, "positionSetter": "@ChatSpot", "positionSet": True,
        "pausePoint": [stop(1, "Asahi: You dropped this? I do that every day.", 1.0, "@Asahi#Animator", "Talk"),
                       stop(1, "Me: Thanks! I'm new. Is Ms Hara always this strict?", 1.0),
                       stop(1, "Asahi: Only until lunch. Sit with us later!", 1.0, "@Asahi#Animator", "Wave")]},
        size=(1.4, 2, 1.4), final=True, children=[camera("ChatCamera", points, 2.0)])


def chain():
    return [
        checkpoint("ToClassroom", (25.8, 0, 6.0), "CheckpointManager", {"nextCheckpoint": "@SitDown"},
                   active=True, size=(1.4, 2, 2.0)),
        # The player sits at the desk; the teacher calls the others in before the lesson goes on.
        checkpoint("SitDown", (28.7, 0, 5.3), "CheckpointManager", {
            "nextCheckpoint": "@Pencil", "actionButton": ACTION_BUTTON, "actionImage": "pictures/actions/look.bmp",
            "positionSeter": "@DeskSpot", "positionset": True, "onItems": ["@TeacherCall", "@Misako"],
            "wait": True, "waitTime": 9.5}, size=(1.2, 2, 1.2)),
        checkpoint("Pencil", (27.2, 0, 6.0), "Crouch", {
            "nextCheckpoint": "@PencilUp", "positionSeter": "@PencilSpot", "positionset": True,
            "crouchDown": True, "offItems": []}, size=(1.2, 2, 1.2)),
        checkpoint("PencilUp", (27.2, 0, 6.0), "Crouch", {
            "nextCheckpoint": "@ChatAsahi", "positionSeter": "@PencilSpot", "positionset": True,
            "crouchUp": True, "onItems": []}, size=(1.4, 2, 1.4)),
        chat(),
    ]


def props():
    return [
        student("Teacher", (34.8, 0, 4.6), 270),
        student("Asahi", (31.1, 0, 6.9), 200),
        student("Fumiko", (33.5, 0, 9.0), 270),
        student("Misako", (25.0, 0, 9.0), 90, active=False),
        box("PencilOnFloor", (27.3, 0.02, 6.4), (0.04, 0.03, 0.3), (0.95, 0.8, 0.2, 1), collider=False),
        pose("WinTarget", (30.0, 1.0, 6.0)),
        pose("TrailGoal", (28.7, 0, 5.2)),  # the footprints lead across the yard to the player's desk
    ]


def poses():
    return [
        pose("DeskSpot", (28.7, 0, 5.2), yaw=90),
        pose("PencilSpot", (27.2, 0, 6.0), yaw=90),
        pose("ChatSpot", (30.3, 0, 5.8), yaw=60),
    ]


def root():
    return {"id": "Level3", "name": "Level3 First lesson", "active": False,
            "children": [intro(), teacher_call()] + footprint_trail(SPAWN[0]) + props() + poses() + chain()}


def file():
    f = level_file(3, root(), SPAWN, YAW, INFO, WIN)
    f["entries"]["@/GameManager#GameManager"]["cutscene"] = "@Intro"
    return f


INFO = ("First lesson: walk across the yard to your classroom, take a desk, pick up the pencil you "
        "dropped and say hello to Asahi.")

WIN = success_camera((33.5, 2.6, 2.0), (30.0, 1.0, 6.0), 4.5, [
    ("along the desks", "@WinTarget", "left", 1.2),
    ("over the class", "@WinTarget", "up", 0.5),
])
