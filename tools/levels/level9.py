"""Level 9, Sports day: through the gate onto the track, the race number from the table, then the
girls' heat from the infield (the countdown, Misako running it in front of the camera, Fumiko
tripping halfway), and the player's own race against Asahi: on your marks at the start line, and
the finish before him. A rating level."""
from common import ACTION_BUTTON, AREAS, HAND, PLAYER, box, checkpoint, level_file, pose, success_camera
from rooms import walker
from world_track import LANE, LANES, X0, Z0, Z1

YAW = 0  # the follow camera looks along +z: down the home straight to the finish
SPAWN = ((X0 - 4.0, 0, Z0 + 6.0), 90)

START_Z = Z0 + 6.0
FINISH_Z = Z1 - 6.0
INNER_X = X0 + 1.0 + LANES * LANE  # the straight's inner edge, by the field
LANE_X = [INNER_X - (i + 0.5) * LANE for i in range(LANES)]  # lane 0 is the inner one
TABLE = (INNER_X + 2.2, 0.75, START_Z + 1.5)
WATCH = (INNER_X + 3.2, 0, START_Z + 8.0)  # on the grass, beside the straight
MISAKO = ((0.95, 0.45, 0.5, 1), (0.15, 0.1, 0.08, 1))
FUMIKO = ((0.6, 0.5, 0.9, 1), (0.12, 0.08, 0.06, 1))
ASAHI = ((0.3, 0.6, 0.4, 1), (0.08, 0.06, 0.05, 1))


def racer(id, lane, goal, looks, speed):
    """A racer of the heat at the start line, still until the countdown's "GO!!" sets it off."""
    shirt, hair = looks
    o = walker(id, (LANE_X[lane], 0, START_Z - 0.5), 0, [goal], shirt, hair, run=True, speed=speed)
    o["components"][0]["enabled"] = False
    return o


def course_volume(id, lane, z, who, win):
    return {"id": id, "position": [LANE_X[lane], 0, z], "components": [
        {"type": "BoxCollider", "fields": {"isTrigger": True, "center": [0, 1, 0], "size": [LANE, 2, 0.6]}},
        {"type": "RaceWinFall", "fields": {"win": win, "fall": not win, "player": who}}]}


def heat():
    """The girls' heat: Misako (lane 0) wins it, Fumiko (lane 1) trips halfway down the straight."""
    count = {"id": "HeatCount", "active": False, "components": [
        {"type": "RectTransform", "fields": {"anchorMin": [0.5, 0.5], "anchorMax": [0.5, 0.5], "pivot": [0.5, 0.5],
                                             "anchoredPosition": [0, -200], "sizeDelta": [600, 220]}},
        {"type": "Text", "fields": {"text": "", "fontSize": 150, "alignment": 4, "color": [0.95, 0.8, 0.2, 1],
                                    "raycastTarget": False}}]}
    trip_z = (START_Z + FINISH_Z) / 2
    return [
        {"id": "HeatCanvas", "components": [{"type": "Canvas", "fields": {"sortingOrder": 1}}],
         "children": [count]},
        racer("Misako", 0, "@MisakoStop", MISAKO, 4.2),
        racer("Fumiko", 1, "@FumikoStop", FUMIKO, 4.0),
        pose("MisakoStop", (LANE_X[0], 0, FINISH_Z + 2.6)),
        pose("FumikoStop", (LANE_X[1], 0, trip_z + 0.8)),
        course_volume("HeatFinish", 0, FINISH_Z, "@Misako", True),
        course_volume("HeatTrip", 1, trip_z, "@Fumiko", False),
        {"id": "Heat", "active": False, "components": [{"type": "RaceManager", "fields": {
            "win": "@HeatFinish", "fall": "@HeatTrip", "raceAction": "@HeatCount#Text"}}]},
    ]


def asahi():
    """Asahi in lane 0 (the player runs in lane 2), set off when the player rises from the start; a touch slower than the player."""
    shirt, hair = ASAHI
    o = walker("Asahi", (LANE_X[0], 0, START_Z - 0.5), 0, ["@AsahiStop"], shirt, hair, run=True, speed=3.6,
               active=False)
    o["tag"] = "Walker"
    finish = {"id": "AsahiFinish", "position": [LANE_X[0], 0, FINISH_Z], "components": [
        {"type": "BoxCollider", "fields": {"isTrigger": True, "center": [0, 1, 0], "size": [LANE, 2, 0.6]}},
        {"type": "WalkerCheckpoint", "fields": {
            "opponent_Destination": "@FinishLine", "walker": "@Asahi", "Position": "@AsahiSecond",
            "positionset": True}}]}
    return [o, finish, pose("AsahiStop", (LANE_X[0], 0, FINISH_Z + 1.0)),
            pose("AsahiSecond", (LANE_X[0], 0, FINISH_Z - 1.5))]


def props():
    table = box("NumberTable", (TABLE[0], 0.37, TABLE[2]), (0.7, 0.74, 1.2), (0.3, 0.45, 0.7, 1))
    bib = box("RaceNumber", (TABLE[0], 0.755, TABLE[2] - 0.2), (0.22, 0.01, 0.18), (0.98, 0.98, 0.96, 1),
              collider=False)
    return [table, bib, pose("WinTarget", (LANE_X[1], 1.0, FINISH_Z))]


def poses():
    return [
        pose("TableSpot", (TABLE[0] - 0.9, 0, TABLE[2]), yaw=90),
        pose("TableCloseUp", (TABLE[0] - 1.4, 1.5, TABLE[2] - 1.2), look=(TABLE[0], 0.75, TABLE[2] - 0.2)),
        pose("WatchSpot", WATCH, yaw=270),
        pose("StartSpot", (LANE_X[2], 0, START_Z - 0.5), yaw=0),
    ]


def chain():
    start = (LANE_X[2], 0, START_Z - 0.5)
    return [
        checkpoint("OntoTheTrack", (X0 + 1.4, 0, START_Z), "CheckpointManager", {"nextCheckpoint": "@TakeNumber"},
                   active=True, size=(1.4, 2, 2.0)),
        checkpoint("TakeNumber", (TABLE[0] - 0.9, 0, TABLE[2]), "PickDrop", {
            "nextCheckpoint": "@WatchHeat", "positionSeter": "@TableSpot", "actionButton": ACTION_BUTTON,
            "actionImage": "pictures/actions/pick.bmp", "actionAnimation": "Grab", "pickOrDrop": True,
            "targetPoint": "@TableCloseUp", "cameraWait": 1.6, "item": "@RaceNumber", "animWait": 0.5,
            "item_Pick": True, "itemPositionPick": HAND, "itemWait": 1.0}, size=(1.2, 2, 1.4)),
        # The heat: the follow camera goes with Misako from the countdown to the finish...
        checkpoint("WatchHeat", WATCH, "CheckpointManager", {
            "nextCheckpoint": "@HeatOver", "positionSeter": "@WatchSpot", "actionButton": ACTION_BUTTON,
            "actionImage": "pictures/actions/look.bmp", "onItems": ["@Heat"], "playerControlsOff": True,
            "playerChange": True, "npc": "@Misako"}, size=(1.4, 2, 1.4)),
        # ...and comes back to the player, still on the spot, once the heat is over.
        checkpoint("HeatOver", WATCH, "CheckpointManager", {
            "nextCheckpoint": "@OnYourMarks", "playerChange": True, "npc": PLAYER, "wait": True,
            "waitTime": 11.0}, size=(1.6, 2, 1.6)),
        checkpoint("OnYourMarks", start, "Crouch", {
            "nextCheckpoint": "@Go", "positionSeter": "@StartSpot", "positionset": True, "crouchDown": True},
            size=(1.0, 2, 1.0)),
        checkpoint("Go", start, "Crouch", {
            "nextCheckpoint": "@FinishLine", "positionSeter": "@StartSpot", "positionset": True, "crouchUp": True,
            "onItems": ["@Asahi"]}, size=(1.2, 2, 1.2)),
        checkpoint("FinishLine", (LANE_X[2], 0, FINISH_Z + 0.5), "CheckpointManager", {},
                   size=(LANE, 2, 1.0), final=True),
    ]


def root():
    return {"id": "Level9", "name": "Level9 Sports day", "active": False,
            "children": heat() + asahi() + props() + poses() + chain()}


def file():
    return level_file(9, root(), SPAWN, YAW, INFO, WIN)


INFO = ("Sports day! Get your race number from the table, watch the girls' heat from the grass, "
        "then line up against Asahi and beat him to the finish.")

WIN = success_camera((LANE_X[0] + 5.0, 2.4, FINISH_Z - 5.0), (LANE_X[1], 1.0, FINISH_Z), 4.5, [
    ("round the finish", "@WinTarget", "right", 1.0),
    ("up to the banner", "@WinTarget", "up", 0.6),
])
