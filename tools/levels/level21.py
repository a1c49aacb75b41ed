"""Level 21, Detention: after school the player sits out detention while Mr. Ito paces the aisle.
The player fetches the sheet of lines from the desk; Kaito turns up late and is sent straight to a
chair. Every few rounds Mr. Ito warns that he is about to turn round, then stops and scans the room:
the player ducks behind the desk at the warning and stays down until the scan is over, then slips
out of the door."""
from common import AREAS, ACTION_BUTTON, HAND, box, caption, checkpoint, group, level_file, pose, success_camera
from rooms import walker

(X0, Z0), _ = AREAS["classroom"]
YAW = 90  # the follow camera looks east down the room to the blackboard
AISLE_Z = 6.0
PATROL_X = (29.8, 32.6)  # Mr. Ito paces the front half of the aisle
WATCH_X = 30.8  # where he counts his rounds, and stops to look the room over
DESK = (27.0, 8.0)  # the player's desk, third row of the door-side column
HIDE = (27.9, 0, 8.0)  # beside it, in the gap before the next column's chairs
KAITO_CHAIR = (26.3, 0, 4.0)

SPAWN = ((26.0, 0, 9.4), 90)
TEACHER_SUIT = (0.22, 0.24, 0.32, 1)
TEACHER_HAIR = (0.62, 0.62, 0.6, 1)


def teacher():
    """Mr. Ito: tall, in a dark suit and grey-haired; his radar, the part of the room he watches
    while he scans, lies on the floor ahead of him."""
    ito = walker("MrIto", (PATROL_X[1], 0, AISLE_Z), -90, [], TEACHER_SUIT, TEACHER_HAIR, scale=1.12, speed=0.9)
    ito["components"] = [{"type": "Patrol", "fields": {"points": ["@PatrolBack", "@PatrolFront"]}}]
    radar = box("Radar", (0, 0.03, 2.6), (5.0, 0.02, 5.0), (1.0, 0.25, 0.2, 0.35), collider=False, mesh="cylinder",
                active=False)
    ito["children"] = [radar]
    return ito


def watch_point():
    """Counts Mr. Ito's rounds: the warning at the fourth, the scan at the sixth; once the scan is
    over the player may get up (the stand-up spot shows for a moment)."""
    return {"id": "WatchPoint", "position": [WATCH_X, 0, AISLE_Z], "components": [
        {"type": "BoxCollider", "fields": {"isTrigger": True, "center": [0, 1, 0], "size": [0.6, 2, 2.4]}},
        {"type": "Teacher", "fields": {
            "teacher": True, "position": "@ScanPose", "actionAnimation": "LookAround", "alert": "@Warning",
            "radar": "@Radar", "enableObject": True, "onObjects": ["@ScanOver"], "onTime": 0.5,
            "disableObject": True, "offObjects": ["@ScanOver"], "offTime": 4.0}}]}


def kaito():
    """Kaito comes in late from the yard and makes for a chair at the back."""
    return walker("Kaito", (22.6, 0, AISLE_Z), 90, ["@KaitoChairSide"], (0.35, 0.65, 0.3, 1), (0.3, 0.18, 0.08, 1),
                  scale=0.97, speed=1.3, active=False)


def kaito_chair():
    """Stop mode: whoever walks in here is sat on the chair and stays seated; his excuse follows."""
    return {"id": "KaitoSeat", "position": [25.6, 0, 4.0], "components": [
        {"type": "BoxCollider", "fields": {"isTrigger": True, "center": [0, 1, 0], "size": [0.8, 2, 0.8]}},
        {"type": "Teacher", "fields": {
            "fixPosition": True, "position": "@KaitoChair", "actionAnimation": "Sit", "enableObject": True,
            "onObjects": ["@KaitoLine"], "onTime": 0.6, "disableObject": True, "offObjects": ["@KaitoLine"],
            "offTime": 5.0}}]}


def late_arrival():
    return {"id": "LateArrival", "components": [{"type": "OnOffDelay", "fields": {
        "waitTime": 3.0, "enableObject": True, "onObjects": ["@Kaito"], "onTime": 0.0}}]}


def props():
    warning = caption("WarningLine", "Mr. Ito: I can hear somebody whispering... I'm going to turn round!")
    warning["active"] = True
    return [
        box("Sheet", (DESK[0], 0.77, DESK[1] + 0.2), (0.22, 0.01, 0.3), (0.97, 0.97, 0.93, 1), collider=False),
        caption("KaitoLine", "Kaito: Sorry I'm late, sir! The bus broke down... I'll sit right here."),
        group("Warning", [warning, crouch_spot()], active=False),
        group("ScanOver", [stand_spot()], active=False),
        pose("WinTarget", (28.0, 0.8, 5.0)),
    ]


def poses():
    return [
        pose("PatrolBack", (PATROL_X[0], 0, AISLE_Z)),
        pose("PatrolFront", (PATROL_X[1], 0, AISLE_Z)),
        pose("ScanPose", (WATCH_X, 0, AISLE_Z), yaw=-90),
        pose("KaitoChairSide", (25.6, 0, 4.0)),
        pose("KaitoChair", KAITO_CHAIR, yaw=90),
        pose("DeskSpot", HIDE, yaw=-90),
        pose("SheetCloseUp", (HIDE[0] + 0.9, 1.6, HIDE[2] - 1.4), look=(DESK[0], 0.75, DESK[1] + 0.2)),
        pose("DoorSpot", (25.2, 0, AISLE_Z + 0.4), yaw=-90),
    ]


def crouch_spot():
    """Down behind the desk: only there while the warning is up."""
    return checkpoint("Duck", HIDE, "Crouch", {
        "nextCheckpoint": "@StandUp", "positionSeter": "@DeskSpot", "positionset": True, "crouchDown": True},
        size=(1.0, 2, 1.0))


def stand_spot():
    """Up again: only there once the scan is over."""
    return checkpoint("StandUp", HIDE, "Crouch", {
        "nextCheckpoint": "@SlipOut", "positionSeter": "@DeskSpot", "positionset": True, "crouchUp": True},
        size=(1.2, 2, 1.2))


def chain():
    return [
        checkpoint("TakeSheet", HIDE, "PickDrop", {
            "nextCheckpoint": "@Duck", "positionSeter": "@DeskSpot", "actionButton": ACTION_BUTTON,
            "actionImage": "pictures/actions/pick.bmp", "actionAnimation": "Grab", "pickOrDrop": True,
            "targetPoint": "@SheetCloseUp", "cameraWait": 1.6, "item": "@Sheet", "animWait": 0.5,
            "item_Pick": True, "itemPositionPick": HAND, "itemWait": 1.0}, active=True, size=(1.0, 2, 1.0)),
        checkpoint("SlipOut", (25.2, 0, AISLE_Z + 0.4), "CheckpointManager", {}, final=True, size=(1.0, 2, 1.2)),
    ]


def root():
    children = [teacher(), watch_point(), kaito(), kaito_chair(), late_arrival()] + props() + poses() + chain()
    return {"id": "Level21", "name": "Level21 Detention", "active": False, "children": children}


def file():
    return level_file(21, root(), SPAWN, YAW, INFO, WIN)


INFO = ("Detention: get your lines from your desk. Mr. Ito keeps pacing the aisle; when he warns "
        "he's turning round, duck behind your desk and stay down until he walks on.")

WIN = success_camera((33.6, 2.3, 9.6), (28.0, 0.8, 5.0), 4.5, [
    ("sweep along the aisle", "@WinTarget", "right", 0.45),
    ("rise over the desks", "@WinTarget", "up", 0.2),
])
