"""Levels 3 to 24 until their episodes are written: an empty root, a spawn point, the follow
camera's yaw, a line for the info box and a success camera that circles the spawn point."""
from common import level_file

# Level: title, spawn point (x, z) and the yaw the player and the follow camera start with.
LEVELS = {
    3: ("First lesson", (6, -2), 180),
    4: ("The lab", (18, -2), 180),
    5: ("Lunch", (12, 14), 0),
    6: ("Quiet please", (18, -2), 180),
    7: ("Five baskets", (12, 14), 0),
    8: ("The exam", (6, -2), 180),
    9: ("Sports day", (12, 14), 0),
    10: ("Arcade", (-10, 8), 90),
    11: ("Pop quiz", (6, -2), 180),
    12: ("The mouse", (6, -2), 180),
    13: ("Nurse's room", (18, -2), 180),
    14: ("Homework club", (18, -2), 180),
    15: ("The lizard", (6, -2), 180),
    16: ("Corridor rush", (4, 3), 90),
    17: ("Garden club", (12, 14), 0),
    18: ("Tutor", (18, -2), 180),
    19: ("The match", (12, 14), 0),
    20: ("Errand", (-10, 8), 90),
    21: ("Detention", (6, -2), 180),
    22: ("Festival", (12, 14), 0),
    23: ("Finals", (6, -2), 180),
    24: ("Graduation", (12, 14), 0),
}


def file(index):
    title, (x, z), yaw = LEVELS[index]
    root = {"id": "Level%d" % index, "name": "Level%d %s" % (index, title), "active": False, "children": []}
    # The follow camera keeps yaw 0 until the episode is written; the success camera stands
    # behind and above the spawn point.
    win = {"position": [x, 3, z - 6], "rotation": [20, 0, 0], "cameraWait": 5, "cameraNo": [
        {"cameraName": "orbit", "Target": "@Spawn", "currentCameraDirection": "right", "value": 2},
        {"cameraName": "rise", "Target": "@Spawn", "currentCameraDirection": "up", "value": 0.8}]}
    return level_file(index, root, ((x, 0, z), yaw), 0, title + ": this episode is still being written.", win)
