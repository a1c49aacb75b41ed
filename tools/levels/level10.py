"""Level 10, Arcade: after school the player crosses the town road once the traffic has stopped,
walks to the arcade, buys a token at the counter, hears Asahi cheer them on and plays the slot
machine by the east wall, which always ends on a jackpot."""
import math

from cast import dress
from common import (ACTION_BUTTON, AREAS, box, caption, checkpoint, group, level_file, look_at, model, particles,
                    pose, success_camera)
from level2 import CAR_BLUE, CAR_RED, car

YAW = 270  # the follow camera looks along -x: across the road towards the town

(X0, Z0), (W, D) = AREAS["arcade"]
X1 = X0 + W
SPAWN = ((-2.5, 0, 8.0), 270)
MACHINE = (X1 - 0.6, 0, Z0 + 7.5)  # the slot machine's foot, its front facing west
REEL_Y = 1.25
ITEM_COLORS = [(0.95, 0.8, 0.15, 1), (0.9, 0.15, 0.2, 1), (0.2, 0.75, 0.3, 1), (0.25, 0.4, 0.95, 1)]


def traffic():
    """The town road's traffic and the switch volume before the crossing that stops it."""
    moving = {"id": "Traffic", "position": [-6.9, 0, 0], "components": [
        {"type": "Animation", "fields": {"clips": "animation/Traffic.clips.json", "clip": "CrossingLane"}}],
        "children": [group("CarLoop", car("CarLoop", CAR_RED, True), rot=(0, 180, 0))]}
    waiting = group("CarWaiting", car("CarWaiting", CAR_BLUE, False), pos=(-6.9, 0, 12.6), rot=(0, 180, 0),
                    active=False)
    switch = {"id": "CrossingSwitch", "position": [-4.2, 0, 8.0], "components": [
        {"type": "BoxCollider", "fields": {"isTrigger": True, "center": [0, 1, 0], "size": [1.0, 2, 6]}},
        {"type": "EnableDisable", "fields": {"OnItems": ["@CarWaiting"], "OffItems": ["@Traffic"]}}]}
    return [moving, waiting, switch]


def reel(n):
    """Reel n: a drum turning about its own x axis, with the four items round its rim. Item k faces
    the player when the reel stands at (k * 90, 270, 0)."""
    z = MACHINE[2] + (n - 2) * 0.32
    symbols = []
    for k, color in enumerate(ITEM_COLORS):
        # The rim point that faces the front (world -x) at the reel's stop k.
        a = math.radians(k * 90)
        symbols.append(box("Reel%dItem%d" % (n, k), (0, 0.2 * math.sin(a), 0.2 * math.cos(a)), (0.2, 0.13, 0.13),
                           color, collider=False, rot=(-k * 90, 0, 0)))
    drum = box("Reel%dDrum" % n, (0, 0, 0), (0.38, 0.22, 0.38), (0.96, 0.95, 0.9, 1), collider=False,
               mesh="cylinder", rot=(0, 0, 90))
    return group("Reel%d" % n, [drum] + symbols, pos=(MACHINE[0] - 0.42, REEL_Y, z))


def stops(n):
    return [pose("Reel%dStop%d" % (n, k), (0, 0, 0), rot=(k * 90, 270, 0)) for k in range(4)] + [
        pose("Reel%dStart" % n, (0, 0, 0))]


def slot_machine():
    x, _, z = MACHINE
    body = [
        model("SlotCabinet", (x, 0.9, z), (0.8, 1.8, 1.3), "slot_machine", yaw=-90),  # its front to the west
        box("SlotWindow", (x - 0.41, REEL_Y, z), (0.02, 0.5, 1.05), (0.1, 0.1, 0.12, 1), collider=False),
    ]
    lever = group("SlotLever", [
        box("SlotLeverArm", (0, 0.3, 0), (0.05, 0.6, 0.05), (0.7, 0.7, 0.75, 1), collider=False),
        box("SlotLeverKnob", (0, 0.62, 0), (0.14, 0.14, 0.14), (0.9, 0.1, 0.1, 1), collider=False, mesh="sphere"),
    ], pos=(x - 0.1, 1.1, z + 0.7))
    eye = (x - 2.6, 1.6, z)
    camera = {"id": "SlotCamera", "active": False, "position": list(eye),
              "rotation": look_at(eye, (x - 0.4, REEL_Y, z)),
              "components": [{"type": "Camera", "fields": {"fieldOfView": 50}}]}
    burst = particles("JackpotBurst", (x - 0.6, 2.0, z), (-60, 270, 0), (1.0, 0.85, 0.2, 1),
                      {"rateOverTime": 120, "startSpeed": 2.5, "startSize": 0.08, "gravity": 0.4, "spread": 40})
    fields = {"gameCamera": "@SlotCamera#Camera", "jackpot": "@JackpotText#Text",
              "jackpotParticle": "@JackpotBurst#ParticleSystem", "wow": "cheer", "bot": "@AsahiWin",
              "lever": "@SlotLever", "resetPosition": "@LeverRest", "leverPosition": "@LeverPulled",
              "rotationTime": 3.0}
    for n, (speed, slow) in enumerate([(720, 120), (660, 100), (600, 80)], start=1):
        fields.update({"rotator%d" % n: "@Reel%d" % n, "speed%d" % n: speed, "decelerationSpeed%d" % n: slow,
                       "resetrotator%d" % n: "@Reel%dStart" % n,
                       "rotator%dPosition" % n: ["@Reel%dStop%d" % (n, k) for k in range(4)]})
    machine = {"id": "SlotMachine", "components": [{"type": "SlotMachine", "fields": fields}],
               "children": body + [reel(n) for n in (1, 2, 3)] + [lever, camera, burst,
                           pose("LeverRest", (0, 0, 0)), pose("LeverPulled", (0, 0, 0), rot=(-70, 0, 0))]
               + stops(1) + stops(2) + stops(3)}
    return machine


def jackpot_caption():
    return {"id": "JackpotCanvas", "components": [{"type": "Canvas", "fields": {"sortingOrder": 0}}],
            "children": [{"id": "JackpotText", "active": False, "components": [
                {"type": "RectTransform", "fields": {"anchorMin": [0.5, 0], "anchorMax": [0.5, 0], "pivot": [0.5, 0],
                                                     "anchoredPosition": [0, 240], "sizeDelta": [900, 120]}},
                {"type": "Text", "fields": {"text": "JACKPOT!", "fontSize": 96, "alignment": 4,
                                            "color": [1, 0.85, 0.15, 1], "raycastTarget": False}}]}]}


def friend():
    asahi = {"prefab": "prefabs/Character", "id": "Asahi", "position": [MACHINE[0] - 1.2, 0, MACHINE[2] - 2.0],
             "rotation": [0, 300, 0], "overrides": dress("Asahi", casual=True)}
    cheer = {"id": "AsahiCheer", "components": [{"type": "OnOffDelay", "fields": {
        "waitTime": 0.5, "enableObject": True, "onObjects": ["@CheerLine"], "onTime": 0.0,
        "disableObject": True, "offObjects": ["@CheerLine"], "offTime": 4.5}}], "active": False}
    win_line = caption("AsahiWin", "Asahi: No way, a jackpot on your first go!")
    win_line["components"][0]["fields"]["sortingOrder"] = 0  # under the success box
    return [asahi, cheer,
            caption("CheerLine", "Asahi: You got a token? Go on, pull the lever. I've got a good feeling!"),
            win_line]


def poses():
    return [
        pose("CounterSpot", (X0 + 2.4, 0, Z0 + 7), yaw=270),
        pose("MachineSpot", (MACHINE[0] - 1.3, 0, MACHINE[2]), yaw=90),
        pose("WinTarget", (MACHINE[0] - 0.5, 1.2, MACHINE[2])),
    ]


def chain():
    return [
        checkpoint("TokenCounter", (X0 + 2.4, 0, Z0 + 7), "CheckpointManager", {
            "nextCheckpoint": "@SlotStart", "positionSeter": "@CounterSpot", "actionButton": ACTION_BUTTON,
            "actionImage": "pictures/actions/pick.bmp", "onItems": ["@AsahiCheer"]},
            active=True, size=(1.6, 2, 2.0)),
        checkpoint("SlotStart", (MACHINE[0] - 1.3, 0, MACHINE[2]), "CheckpointManager", {
            "positionSeter": "@MachineSpot", "actionButton": ACTION_BUTTON,
            "actionImage": "pictures/actions/look.bmp", "game": True, "slotMachine": "@SlotMachine",
            "playerControlsOff": True},
            size=(1.4, 2, 1.6), final=True),
    ]


def root():
    return {"id": "Level10", "name": "Level10 Arcade", "active": False,
            "children": traffic() + [slot_machine(), jackpot_caption()] + friend() + poses() + chain()}


def file():
    return level_file(10, root(), SPAWN, YAW, INFO, WIN)


INFO = ("Arcade: cross the road once the cars have stopped, get a token at the arcade's counter "
        "and try your luck on the slot machine with Asahi.")

WIN = success_camera((MACHINE[0] - 4.5, 2.4, MACHINE[2] - 3.0), (MACHINE[0] - 0.5, 1.2, MACHINE[2]), 4.5, [
    ("round the machine", "@WinTarget", "left", 0.5),
    ("over the reels", "@WinTarget", "up", 0.3),
])
