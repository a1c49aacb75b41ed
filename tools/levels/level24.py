"""Level 24, Graduation: the opening film flies from the yard through the hall's door and down
the aisle to the stage, stopping for the friends' lines, and hands over to a second film from
the stage over the rows of chairs; then the player walks in, talks to Asahi, Fumiko and Misako,
takes the certificate from the table by the stage and has the last word with Ms Hara, which ends
the level (and the school year)."""
from common import ACTION_BUTTON, HAND, box, checkpoint, level_file, pose, success_camera
from level17 import person
from level3 import DIALOGUE, LETTERBOX, LINE, NEXT, SKIN, camera, point, stop
from world_hall import AISLE_Z, STAGE_TOP, STAGE_X, X0

YAW = 90  # the follow camera looks along +x: from the yard through the hall's door to the stage
SPAWN = ((X0 - 3.0, 0, AISLE_Z), 90)
Z = AISLE_Z
TEACHER = (STAGE_X + 0.6, STAGE_TOP, Z)
FRIENDS = {  # where each friend waits, facing the aisle, and where the player stands to talk
    "Asahi": ((63.3, 0, Z + 1.2), 200, (62.9, 0, Z - 0.1), 20),
    "Fumiko": ((66.0, 0, Z - 1.3), 340, (65.7, 0, Z - 0.1), 160),
    "Misako": ((69.0, 0, Z + 1.2), 200, (68.6, 0, Z - 0.1), 20),
}
TABLE = (STAGE_X - 1.6, Z - 2.4)
def opening():
    """From over the yard, through the door, down the aisle past the friends to the stage."""
    look = (STAGE_X + 0.6, 1.4, Z)
    points = [point((X0 - 6.0, 3.5, Z - 2.0), (X0, 1.5, Z)), point((X0 - 1.2, 1.8, Z), look),
              point((65.0, 1.9, Z - 0.3), (66.0, 1.2, Z - 1.3)), point((71.0, 2.0, Z), look)]
    return {"id": "Opening", "components": [{"type": "CutScene", "fields": {
        "cutSceneCamera": "@OpeningCamera#Camera", "sceneTime": 10.2, "mergeScene": True,
        "mergedScene": "@Ceremony", "skip": SKIN, "cutscenePanel": LETTERBOX,
        "cutsceneDialoguePanel": DIALOGUE, "cutsceneDialogueText": LINE,
        "pausePoint": [stop(2, "Fumiko: Is it really the last day? I'm not ready!", 2.5, "@Fumiko#Animator", "Wave"),
                       stop(3, "Ms Hara: Take your seats, everyone. We start in a minute.", 2.5,
                            "@Teacher#Animator", "Talk")]}}],
        "children": [camera("OpeningCamera", points, 10.0)]}


def ceremony():
    """The second film, handed over by the first: from the stage back over the chairs to the door."""
    look = (64.0, 1.0, Z)
    # It passes Ms Hara at the lectern's side, never behind her head.
    points = [point((STAGE_X + 3.0, 2.8, Z - 4.0), look), point((STAGE_X + 2.5, 2.6, Z - 2.2), look),
              point((STAGE_X + 3.0, 2.8, Z + 3.5), look)]
    return {"id": "Ceremony", "active": False, "components": [{"type": "CutScene", "fields": {
        "cutSceneCamera": "@CeremonyCamera#Camera", "sceneTime": 6.2, "showInfo": True, "playerOn": True,
        "skip": SKIN, "cutscenePanel": LETTERBOX, "cutsceneDialoguePanel": DIALOGUE,
        "cutsceneDialogueText": LINE,
        "pausePoint": [stop(2, "Misako: Over here! We kept you a seat at the front.", 2.5, "@Misako#Animator", "Wave")]}}],
        "children": [camera("CeremonyCamera", points, 6.0)]}


def chat(id, who, spot, lines, nxt=None, cam=None):
    """A chat at spot with who's lines; the camera flies in over the player's shoulder."""
    (x, _, z), look = spot, FRIENDS[who][0] if who in FRIENDS else TEACHER
    eye0, eye1 = cam or ((x - 1.6, 2.0, z - 1.6), (x - 1.0, 1.7, z - 1.2))
    target = (look[0], look[1] + 1.2, look[2])
    animator = "@%s#Animator" % who
    fields = {"chatCamera": "@%sCamera#Camera" % id, "dialoguePanel": DIALOGUE, "dialogueText": LINE,
              "dialogueNext": NEXT, "positionSetter": "@%sSpot" % id, "positionSet": True,
              "pausePoint": [stop(1, line, 1.0, animator if mine else None, clip) for line, mine, clip in lines]}
    if nxt:
        fields["NextCheckPoint"] = nxt
    points = [point(eye0, target), point(eye1, target)]
    return checkpoint(id, spot, "Chat", fields, size=(1.2, 2, 1.2), final=nxt is None,
                      children=[camera(id + "Camera", points, 2.0)])


def chats():
    asahi, fumiko, misako = (FRIENDS[n][2] for n in ("Asahi", "Fumiko", "Misako"))
    return [
        chat("ChatAsahi", "Asahi", asahi, [
            ("Asahi: Remember your first day? You couldn't even find Room 3.", True, "Talk"),
            ("Me: And you said Ms Hara was only strict until lunch.", False, ""),
            ("Asahi: Well, I was wrong about that. Go on, say hi to the others.", True, "Wave")], "@ChatFumiko"),
        chat("ChatFumiko", "Fumiko", fumiko, [
            ("Fumiko: I cried at the rehearsal. Don't tell anyone.", True, "Talk"),
            ("Me: Your secret's safe. Thanks for all the notes this year.", False, ""),
            ("Fumiko: Any time. Misako wants you, she's waving like mad.", True, "Wave")], "@ChatMisako",
             cam=((fumiko[0] - 1.6, 2.0, fumiko[2] + 1.6), (fumiko[0] - 1.0, 1.7, fumiko[2] + 1.2))),
        chat("ChatMisako", "Misako", misako, [
            ("Misako: Photo after this, all four of us. No excuses!", True, "Talk"),
            ("Me: Deal. Have they put the certificates out yet?", False, ""),
            ("Misako: On the table by the stage. Yours is on top!", True, "Wave")], "@Certificate"),
        certificate(),
        chat("ChatTeacher", "Teacher", (STAGE_X - 1.1, 0, Z), [
            ("Ms Hara: Well done. You've come a long way since that dropped pencil.", True, "Talk"),
            ("Me: Thank you, Ms Hara. For everything.", False, ""),
            ("Ms Hara: Off you go. Your friends are waiting for that photo.", True, "Wave")],
             cam=((STAGE_X - 3.2, 1.9, Z - 1.8), (STAGE_X - 2.6, 1.6, Z - 1.3))),
    ]


def certificate():
    x, z = TABLE
    return checkpoint("Certificate", (x, 0, z + 1.05), "PickDrop", {
        "nextCheckpoint": "@ChatTeacher", "positionSeter": "@TableSpot", "actionButton": ACTION_BUTTON,
        "actionImage": "pictures/actions/pick.bmp", "actionAnimation": "Grab", "pickOrDrop": True,
        "targetPoint": "@TableCloseUp", "cameraWait": 1.6, "item": "@Scroll", "animWait": 0.5,
        "item_Pick": True, "itemPositionPick": HAND, "itemWait": 1.0}, size=(1.2, 2, 1.0))


def props():
    x, z = TABLE
    out = [person("Teacher", TEACHER, 270),
           box("CertificateTable", (x, 0.38, z), (1.4, 0.76, 0.8), (0.92, 0.92, 0.95, 1)),
           box("Scroll", (x, 0.8, z + 0.1), (0.3, 0.06, 0.06), (0.97, 0.94, 0.85, 1), collider=False,
               mesh="cylinder", rot=(0, 0, 90)),
           pose("WinTarget", (67.0, 1.0, Z))]
    for name, (pos, yaw, _, _) in FRIENDS.items():
        out.append(person(name, pos, yaw))
    return out


def poses():
    x, z = TABLE
    out = [pose("TableSpot", (x, 0, z + 0.95), yaw=180),
           pose("TableCloseUp", (x + 1.3, 1.5, z + 1.6), look=(x, 0.8, z)),
           pose("ChatTeacherSpot", (STAGE_X - 1.1, 0, Z), yaw=90)]
    for name, (_, _, spot, yaw) in FRIENDS.items():
        out.append(pose("Chat%sSpot" % name, spot, yaw=yaw))
    return out


def chain():
    return [checkpoint("IntoHall", (X0 + 1.2, 0, Z), "CheckpointManager", {"nextCheckpoint": "@ChatAsahi"},
                       active=True, size=(1.2, 2, 2.0))] + chats()


def root():
    return {"id": "Level24", "name": "Level24 Graduation", "active": False,
            "children": [opening(), ceremony()] + props() + poses() + chain()}


def file():
    f = level_file(24, root(), SPAWN, YAW, INFO, WIN)
    f["entries"]["@/GameManager#GameManager"]["cutscene"] = "@Opening"
    return f


INFO = ("Graduation: find Asahi, Fumiko and Misako in the hall, pick up your certificate from the "
        "table by the stage and say goodbye to Ms Hara.")

WIN = success_camera((STAGE_X + 2.5, 3.0, Z + 4.5), (67.0, 1.0, Z), 5.0, [
    ("down the aisle", "@WinTarget", "back", 0.8),
    ("rise over the chairs", "@WinTarget", "up", 0.7),
    ("sweep the rows", "@WinTarget", "right", 1.0),
])
