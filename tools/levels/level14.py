"""Level 14, Homework club: the player joins the club's table in the library; Misako comes over
from the shelves and the chat starts as she reaches the table. She needs three books for the
history project before the club closes: a countdown runs while the player takes them off three
shelves, stacking them in hand, and puts the stack down on the table. A rating level."""
from common import ACTION_BUTTON, AREAS, HAND, box, checkpoint, level_file, pose, success_camera
from level3 import DIALOGUE, LINE, NEXT, camera, point, stop
from minigame_ui import timer_panel
from rooms import walker

(X0, Z0), _ = AREAS["library"]
YAW = 90  # the follow camera looks east, from the door into the library
SPAWN = ((X0 + 2.6, 0, Z0 + 7.0), 90)  # clear of the door's swing

TABLE = (X0 + 5.0, Z0 + 11.0)  # the north reading table (world_library.py)
TABLE_TOP = 0.76
JOIN_SPOT = (TABLE[0] + 1.7, 0, TABLE[1])  # the table's east end
MISAKO_SEAT = (TABLE[0] - 1.7, 0, TABLE[1])  # its west end, where the chat starts
COUNTDOWN = 50.0

# The three books: colour, the face of the shelf they stand on (x, facing +1 east or -1 west), z.
BOOKS = [((0.8, 0.15, 0.15, 1), X0 + 8.2, -1, Z0 + 10.2),   # red, first row, north half
         ((0.15, 0.3, 0.85, 1), X0 + 10.7, -1, Z0 + 4.0),   # blue, middle row, south half
         ((0.15, 0.6, 0.25, 1), X0 + 13.8, 1, Z0 + 2.5)]    # green, back row, from the east side
SHELF_Y = 0.95  # the middle row of books
THICKNESS = 0.045


def book(i):
    """A closed book standing on its shelf, spine out; "Book<i>Top" is where the next one lies."""
    colour, face, side, z = BOOKS[i]
    pos = (face + side * 0.08, SHELF_Y + 0.15, z)
    rot = (-90, 0, 0) if side < 0 else (-90, 180, 0)
    return {"id": "Book%d" % i, "position": list(pos), "rotation": list(rot), "children": [
        box("Book%dPages" % i, (0, 0, 0), (0.2, 0.035, 0.28), (0.96, 0.94, 0.86, 1), collider=False),
        box("Book%dCover" % i, (-0.005, 0, 0), (0.21, THICKNESS, 0.29), colour, collider=False),
        pose("Book%dTop" % i, (0, THICKNESS, 0), rot=(0, 0, 0))]}


def spot(i):
    _, face, side, z = BOOKS[i]
    return (face + side * 0.7, 0, z)


def misako():
    o = walker("Misako", (X0 + 9.7, 0, Z0 + 12.5), 180, ["@MisakoSeat"], (0.95, 0.55, 0.65, 1),
               (0.12, 0.08, 0.06, 1), scale=0.97, speed=1.3, active=False)
    o["tag"] = "Talker"  # her walking into the chat's volume starts it
    return o


def chat():
    points = [point((TABLE[0] - 0.3, 2.5, TABLE[1] - 4.2), (TABLE[0], 1.1, TABLE[1])),
              point((TABLE[0] + 0.3, 2.2, TABLE[1] - 3.8), (TABLE[0], 1.15, TABLE[1]))]
    return checkpoint("ChatMisako", MISAKO_SEAT, "Chat", {
        "NextCheckPoint": "@FindBook0", "chatCamera": "@ChatCamera#Camera", "dialoguePanel": DIALOGUE,
        "dialogueText": LINE, "dialogueNext": NEXT,
        "pausePoint": [
            stop(1, "Misako: You came! I can't finish the history project without the right books.", 1.0,
                 "@Misako#Animator", "Talk"),
            stop(1, "Me: Which ones do you need?", 1.0),
            dict(stop(1, "Misako: A red one, a blue one and a green one. Hurry, the club closes soon!", 1.0,
                      "@Misako#Animator", "Wave"), startOn=["@ClubClockTimer"])]},
        size=(1.4, 2, 1.4), children=[camera("ChatCamera", points, 2.0)])


def pick(i, nxt):
    place = HAND if i == 0 else "@Book%dTop" % (i - 1)
    return checkpoint("FindBook%d" % i, spot(i), "PickDrop", {
        "nextCheckpoint": nxt, "positionSeter": "@Book%dSpot" % i, "actionButton": ACTION_BUTTON,
        "actionImage": "pictures/actions/pick.bmp", "actionAnimation": "Grab", "pickOrDrop": True,
        "targetPoint": "@Book%dCloseUp" % i, "cameraWait": 1.6, "item": "@Book%d" % i, "animWait": 0.5,
        "item_Pick": True, "itemPositionPick": place, "itemWait": 1.0}, size=(1.4, 2, 1.4))


def chain():
    return [
        checkpoint("JoinClub", JOIN_SPOT, "CheckpointManager", {
            "nextCheckpoint": "@ChatMisako", "actionButton": ACTION_BUTTON, "actionImage": "pictures/actions/look.bmp",
            "positionSeter": "@JoinSpot", "positionset": True, "onItems": ["@Misako"], "playerControlsOff": True,
            "wait": True, "waitTime": 1.0}, active=True, size=(1.2, 2, 1.2)),
        chat(),
        pick(0, "@FindBook1"),
        pick(1, "@FindBook2"),
        pick(2, "@HandIn"),
        checkpoint("HandIn", JOIN_SPOT, "PickDrop", {
            "positionSeter": "@JoinSpot", "actionButton": ACTION_BUTTON, "actionImage": "pictures/actions/drop.bmp",
            "actionAnimation": "Grab", "pickOrDrop": True, "targetPoint": "@TableCloseUp", "cameraWait": 1.6,
            "item": "@Book0", "animWait": 0.5, "item_Drop": True, "itemPositionDrop": "@TableSlot", "itemWait": 1.0}, size=(1.4, 2, 1.4), final=True),
    ]


def poses():
    out = [pose("JoinSpot", JOIN_SPOT, yaw=270), pose("MisakoSeat", MISAKO_SEAT),
           pose("TableSlot", (TABLE[0] + 0.3, TABLE_TOP + 0.03, TABLE[1] - 0.3), rot=(0, 20, 0)),
           pose("TableCloseUp", (TABLE[0] + 2.2, 1.7, TABLE[1] - 1.6), look=(TABLE[0] + 0.3, TABLE_TOP, TABLE[1]))]
    for i, (_, face, side, z) in enumerate(BOOKS):
        out.append(pose("Book%dSpot" % i, spot(i), yaw=90 if side < 0 else 270))
        out.append(pose("Book%dCloseUp" % i, (face + side * 1.9, 1.6, z - 1.1), look=(face, SHELF_Y + 0.15, z)))
    return out


def countdown():
    """The club's countdown at the top of the screen, beside the minimap (the panel's own place
    lies above the screen's top edge)."""
    panel = timer_panel("ClubClock", COUNTDOWN, "tick", "answer_right")
    panel["children"][0]["components"][0]["fields"].update({"anchoredPosition": [-340, 8], "sizeDelta": [160, 160]})
    return panel


def root():
    return {"id": "Level14", "name": "Level14 Homework club", "active": False,
            "children": [misako(), countdown(),
                         pose("WinTarget", (TABLE[0], 1.0, TABLE[1]))]
            + [book(i) for i in range(len(BOOKS))] + poses() + chain()}


def file():
    return level_file(14, root(), SPAWN, YAW, INFO, WIN)


INFO = ("Homework club: join the others at the table by the shelves. Misako needs a hand with her "
        "project, and the club closes soon!")

WIN = success_camera((TABLE[0] + 3.0, 2.4, TABLE[1] - 3.0), (TABLE[0], 1.0, TABLE[1]), 4.5, [
    ("round the table", "@WinTarget", "right", 1.2),
    ("over the club", "@WinTarget", "up", 0.5),
])
