"""Level 22, Festival: the school festival fills the yard between the gate and the rooms' doors
with stalls, bunting and a stage. The player finds Asahi at the takoyaki stall, watches the band
play its song, talks with Fumiko by the stage and Misako at the ticket stall, takes a ticket and
plays the fair's slot machine to its jackpot. The lane from the gate to the classroom (z 4.5 to
9.5) and the strip along the rooms' west walls (x 16 to 20) stay clear."""
import math

import level10
from common import ACTION_BUTTON, HAND, box, caption, checkpoint, group, level_file, pose, success_camera
from level3 import point
from level19 import chat, classmate

YAW = 20  # the follow camera looks north, a little east: from the gate over the festival

SPAWN = ((2.0, 0, 8.0), 20)
MACHINE = (15.4, 0, 16.0)  # the fair's slot machine, its front facing west like the arcade's
STAGE = (8.5, 0.4, 19.2)  # the middle of the stage's top
TICKET_STALL = (12.5, 0, 12.5)
FOOD_STALL = (3.0, 0, 13.5)
ASAHI = (FOOD_STALL[0] + 1.0, 0, FOOD_STALL[2] - 0.2)
FUMIKO = (4.6, 0, 17.3)
MISAKO = (TICKET_STALL[0] + 0.3, 0, TICKET_STALL[2] + 0.8)

CANVAS = [(0.92, 0.25, 0.25, 1), (0.95, 0.95, 0.92, 1)]
FLAGS = [(0.95, 0.3, 0.3, 1), (0.98, 0.8, 0.2, 1), (0.3, 0.7, 0.4, 1), (0.3, 0.5, 0.95, 1), (0.95, 0.55, 0.8, 1)]
BLACK = (0.12, 0.12, 0.14, 1)
DARK_HAIR = (0.08, 0.06, 0.05, 1)
WOOD = (0.6, 0.45, 0.3, 1)


def canopy(id, centre, size, height=2.3):
    """A stall's striped roof on four posts; size is the roof's (x, z)."""
    x, _, z = centre
    sx, sz = size
    stripes = [box("%sStripe%d" % (id, i), (x - sx / 2 + sx * (i + 0.5) / 6, height, z), (sx / 6, 0.1, sz),
                   CANVAS[i % 2], collider=False) for i in range(6)]
    posts = [box("%sPost%d" % (id, i), (x + dx * (sx / 2 - 0.05), height / 2, z + dz * (sz / 2 - 0.05)),
                 (0.08, height, 0.08), WOOD, collider=False)
             for i, (dx, dz) in enumerate([(-1, -1), (1, -1), (-1, 1), (1, 1)])]
    return stripes + posts


def stalls():
    fx, _, fz = FOOD_STALL
    tx, _, tz = TICKET_STALL
    food = [box("FoodCounter", (fx, 0.5, fz), (1.0, 1.0, 2.4), WOOD),
            box("FoodGrill", (fx, 1.03, fz), (0.7, 0.06, 1.6), BLACK, collider=False),
            box("FoodSign", (fx - 0.55, 2.75, fz), (0.06, 0.45, 1.8), (0.98, 0.95, 0.85, 1), collider=False)]
    food += [box("Takoyaki%d" % i, (fx + 0.1, 1.1, fz - 0.6 + 0.3 * i), (0.1, 0.1, 0.1), (0.75, 0.5, 0.25, 1),
                 collider=False, mesh="sphere") for i in range(5)]
    ticket = [box("TicketCounter", (tx, 0.5, tz), (2.4, 1.0, 0.8), (0.3, 0.45, 0.75, 1)),
              box("TicketSign", (tx, 2.75, tz + 0.45), (1.8, 0.45, 0.06), (0.98, 0.95, 0.85, 1), collider=False),
              box("TicketBox", (tx - 0.6, 1.1, tz), (0.4, 0.2, 0.3), (0.95, 0.8, 0.3, 1), collider=False)]
    return group("Stalls", food + canopy("FoodRoof", FOOD_STALL, (1.6, 2.8)) + ticket
                 + canopy("TicketRoof", TICKET_STALL, (2.8, 1.6))
                 + canopy("SlotRoof", (MACHINE[0], 0, MACHINE[2]), (1.6, 2.2), height=2.5))


def stage():
    x, y, z = STAGE
    return group("Stage", [
        box("StageFloor", (x, y / 2, z), (6.0, y, 2.6), WOOD),
        box("StageBack", (x, 1.9, z + 1.3), (6.4, 3.0, 0.12), (0.25, 0.2, 0.45, 1)),
        box("StageBanner", (x, 3.0, z + 1.22), (4.2, 0.5, 0.04), (0.98, 0.8, 0.2, 1), collider=False),
        box("Drum", (x, y + 0.3, z - 0.1), (0.6, 0.34, 0.6), (0.85, 0.2, 0.2, 1), collider=False, mesh="cylinder"),
        box("Cymbal", (x + 0.55, y + 0.95, z - 0.05), (0.4, 0.02, 0.4), (0.9, 0.75, 0.3, 1), collider=False,
            mesh="cylinder"),
        box("CymbalStand", (x + 0.55, y + 0.47, z - 0.05), (0.03, 0.95, 0.03), BLACK, collider=False),
        box("Keyboard", (x + 1.5, y + 0.85, z - 0.35), (0.9, 0.06, 0.3), BLACK, collider=False),
        box("KeyboardStand", (x + 1.5, y + 0.41, z - 0.35), (0.06, 0.82, 0.2), BLACK, collider=False),
        box("Guitar", (x - 1.5, y + 1.0, z - 0.22), (0.26, 0.6, 0.05), (0.9, 0.55, 0.15, 1), collider=False,
            rot=(0, 0, 35)),
        box("MicStand", (x - 1.5, y + 0.7, z - 0.6), (0.03, 1.4, 0.03), BLACK, collider=False),
        box("Speaker0", (x - 3.3, 0.6, z), (0.6, 1.2, 0.5), BLACK),
        box("Speaker1", (x + 3.3, 0.6, z), (0.6, 1.2, 0.5), BLACK),
    ])


def bunting():
    """Two strings of flags over the festival on four tall poles, clear of the paths."""
    out = []
    for row, (z, y) in enumerate([(11.0, 2.9), (17.0, 3.3)]):
        out += [box("BuntingPole%d%s" % (row, side), (x, y / 2, z), (0.1, y, 0.1), (0.8, 0.8, 0.82, 1))
                for side, x in (("W", 1.2), ("E", 15.9))]
        out.append(box("BuntingString%d" % row, (8.55, y - 0.05, z), (14.7, 0.02, 0.02), BLACK, collider=False))
        out += [box("Flag%d_%d" % (row, i), (1.7 + 0.6 * i, y - 0.25, z), (0.3, 0.3, 0.02), FLAGS[i % len(FLAGS)],
                    collider=False, rot=(0, 0, 45)) for i in range(24)]
    return group("Bunting", out)


def people():
    x, y, z = STAGE
    band = [classmate("Band%d" % i, (x + dx, y, z + dz), 180, BLACK, DARK_HAIR)
            for i, (dx, dz) in enumerate([(-1.5, -0.1), (0.0, 0.45), (1.5, 0.1)])]
    audience = [classmate("Listener%d" % i, pos, yaw, shirt, DARK_HAIR) for i, (pos, yaw, shirt) in enumerate([
        ((6.4, 0, 16.9), 10, (0.85, 0.3, 0.3, 1)), ((10.6, 0, 16.7), 350, (0.3, 0.65, 0.4, 1)),
        ((11.5, 0, 17.4), 330, (0.95, 0.75, 0.2, 1))])]
    friends = [
        classmate("Asahi", ASAHI, 150, (0.3, 0.65, 0.45, 1), DARK_HAIR),
        classmate("Fumiko", FUMIKO, 150, (0.95, 0.55, 0.75, 1), (0.3, 0.18, 0.1, 1)),
        classmate("Misako", MISAKO, 180, (0.7, 0.45, 0.85, 1), (0.1, 0.07, 0.05, 1)),
    ]
    return band + audience + friends


def band_song():
    """The band's turn: three clicks of the drumsticks, the song, the applause."""
    steps = [("click", 0.6, False), ("click", 0.5, False), ("click", 0.5, False), ("music_calm", 6.0, True),
             ("applause", 2.5, False)]
    out = []
    for i, (clip, length, loop) in enumerate(steps):
        fields = {"audioClip": clip, "audioWait": 0.4 if i == 0 else 0.0, "audioLength": length, "loop": loop}
        if i + 1 < len(steps):
            fields["nextAudioClip"] = "@Song%d" % (i + 1)
        out.append({"id": "Song%d" % i, "active": False, "components": [{"type": "ActionSound", "fields": fields}]})
    return out


def slot_machine():
    """The arcade's machine, lent to the fair: the same reels, lever and camera, moved to its stall."""
    machine = level10.slot_machine()
    machine["components"][0]["fields"]["bot"] = "@FriendsWin"
    ax, _, az = level10.MACHINE
    x, _, z = MACHINE
    return group("FairSlot", [machine], pos=(x - ax, 0, z - az))


def captions():
    win = caption("FriendsWin", "Misako: A jackpot at the school fair? Asahi, Fumiko, come and look!")
    win["components"][0]["fields"]["sortingOrder"] = 0  # under the success box
    return [level10.jackpot_caption(), win]


def side_camera(spot, friend, side):
    """A chat camera beside the player and the friend, on the given side of the line between them,
    moving in a little."""
    p = next(o["position"] for o in poses() if "@" + o["id"] == spot)
    mx, mz = (p[0] + friend[0]) / 2, (p[2] + friend[2]) / 2
    dx, dz = friend[0] - p[0], friend[2] - p[2]
    length = math.hypot(dx, dz)
    nx, nz = side * dz / length, -side * dx / length
    return [point((mx + nx * d, 1.7, mz + nz * d), (mx, 1.3, mz)) for d in (2.6, 2.1)]


def poses():
    return [
        pose("AsahiSpot", (FOOD_STALL[0] + 1.6, 0, FOOD_STALL[2] - 1.3), yaw=330),
        pose("StageSpot", (STAGE[0], 0, 15.8), yaw=0),
        pose("FumikoSpot", (5.4, 0, 16.3), yaw=330),
        pose("MisakoSpot", (TICKET_STALL[0] - 0.4, 0, TICKET_STALL[2] - 1.2), yaw=15),
        pose("TicketSpot", (TICKET_STALL[0] - 0.6, 0, TICKET_STALL[2] - 0.85), yaw=0),
        pose("TicketCloseUp", (TICKET_STALL[0] + 0.1, 2.2, TICKET_STALL[2] - 1.2),
             look=(TICKET_STALL[0] - 0.6, 1.05, TICKET_STALL[2])),
        pose("MachineSpot", (MACHINE[0] - 1.3, 0, MACHINE[2]), yaw=90),
        pose("WinTarget", (MACHINE[0] - 0.5, 1.2, MACHINE[2])),
    ]


def chain():
    ax, _, az = FOOD_STALL
    tx, _, tz = TICKET_STALL
    return [
        chat("ChatAsahi", (ax + 1.6, 0, az - 1.3), "@AsahiSpot", "@StageFront", side_camera("@AsahiSpot", ASAHI, 1), [
            ("Asahi: There you are! Try the takoyaki, it's still hot.", "@Asahi#Animator", "Wave"),
            ("Me: Later! Is the band on yet?", None, ""),
            ("Asahi: Right now. Quick, get to the front of the stage!", "@Asahi#Animator", "Talk")],
            active=True),
        checkpoint("StageFront", (STAGE[0], 0, 15.8), "CheckpointManager", {
            "nextCheckpoint": "@ChatFumiko", "positionSeter": "@StageSpot", "positionset": True,
            "actionButton": ACTION_BUTTON, "actionImage": "pictures/actions/look.bmp", "onItems": ["@Song0"],
            "wait": True, "waitTime": 10.5}, size=(1.6, 2, 1.4)),
        chat("ChatFumiko", (5.4, 0, 16.3), "@FumikoSpot", "@ChatMisako", side_camera("@FumikoSpot", FUMIKO, -1), [
            ("Fumiko: Wasn't that great? My brother's the one on the drums.", "@Fumiko#Animator", "Talk"),
            ("Me: He's really good! Where's Misako?", None, ""),
            ("Fumiko: Selling tickets for the slot machine. Go and buy one!", "@Fumiko#Animator", "Wave")]),
        chat("ChatMisako", (tx - 0.4, 0, tz - 1.2), "@MisakoSpot", "@Ticket", side_camera("@MisakoSpot", MISAKO, -1), [
            ("Misako: Our class runs the fair's slot machine. One ticket, one pull.", "@Misako#Animator", "Talk"),
            ("Me: One, please. Does anyone ever win?", None, ""),
            ("Misako: Everyone wins today! Take a ticket from the box.", "@Misako#Animator", "Wave")]),
        checkpoint("Ticket", (tx - 0.6, 0, tz - 0.85), "PickDrop", {
            "nextCheckpoint": "@SlotStart", "positionSeter": "@TicketSpot", "actionButton": ACTION_BUTTON,
            "actionImage": "pictures/actions/pick.bmp", "actionAnimation": "Grab", "pickOrDrop": True,
            "targetPoint": "@TicketCloseUp", "cameraWait": 1.6, "item": "@FairTicket", "animWait": 0.5,
            "item_Pick": True, "itemPositionPick": HAND, "itemWait": 1.0}, size=(1.2, 2, 0.9)),
        checkpoint("SlotStart", (MACHINE[0] - 1.3, 0, MACHINE[2]), "CheckpointManager", {
            "positionSeter": "@MachineSpot", "actionButton": ACTION_BUTTON,
            "actionImage": "pictures/actions/look.bmp", "game": True, "slotMachine": "@SlotMachine",
            "playerControlsOff": True}, size=(1.4, 2, 1.6), final=True),
    ]


def root():
    ticket = box("FairTicket", (TICKET_STALL[0] - 0.6, 1.23, TICKET_STALL[2]), (0.12, 0.02, 0.07),
                 (0.95, 0.3, 0.35, 1), collider=False)
    return {"id": "Level22", "name": "Level22 Festival", "active": False,
            "children": [stalls(), stage(), bunting(), slot_machine(), ticket] + people() + band_song()
            + captions() + poses() + chain()}


def file():
    return level_file(22, root(), SPAWN, YAW, INFO, WIN)


INFO = ("Festival: the school fair is on in the yard. Find Asahi, Fumiko and Misako, catch the band "
        "on the stage and try the fair's slot machine.")

WIN = success_camera((MACHINE[0] - 5.0, 2.6, MACHINE[2] - 3.5), (MACHINE[0] - 0.5, 1.2, MACHINE[2]), 4.5, [
    ("over the fair", "@WinTarget", "right", 0.6),
    ("up to the bunting", "@WinTarget", "up", 0.3),
])
