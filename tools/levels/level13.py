"""Level 13, Nurse's room: Fumiko feels faint; the player helps her walk to a clinic bed by holding
the help button, she sits down on the bed under a short fade, then the player finds the tablets in
the cupboard and gives her one."""
from cast import dress
from common import ACTION_BUTTON, AREAS, HAND, box, caption, checkpoint, level_file, pose, success_camera
from world_clinic import BEDS

(X0, Z0), (W, D) = AREAS["clinic"]
X1, Z1 = X0 + W, Z0 + D
YAW = 90  # the follow camera looks east into the room from the doorway
BED_X, BED_Z = BEDS[0]
SPAWN = ((X0 + 4.5, 0, Z0 + 6.0), 90)


def fumiko():
    """Fumiko on her feet, walked to the bed only while the player holds the help button."""
    overrides = dress("Fumiko", "root/")
    overrides["root"] = {"fields": {"NavMeshAgent": {"speed": 1.0, "stoppingDistance": 0.2}}}
    return {"prefab": "prefabs/Walker", "id": "Fumiko", "name": "Fumiko", "tag": "AI_Bot_Player",
            "position": [X0 + 5.5, 0, Z0 + 7.5], "rotation": [0, 90, 0], "scale": [0.93, 0.93, 0.93],
            "components": [{"type": "AI_Bot_Manual", "fields": {
                "actionButton": "@HelpButton", "actionButtonText": "@HelpHint", "destination": "@BedSide"}}],
            "overrides": overrides}


def seated_fumiko():
    overrides = dress("Fumiko")
    # "idle" holds the humanoid controller's Sit once the arrival plays it.
    overrides["root"] = {"fields": {"Animator": {"boolsOn": ["idle"]}}}
    return {"prefab": "prefabs/Character", "id": "FumikoSeated", "name": "FumikoSeated", "active": False,
            "position": [BED_X - 0.3, 0.15, BED_Z - 0.2], "rotation": [0, -90, 0], "scale": [0.93, 0.93, 0.93],
            "overrides": overrides}


def help_canvas():
    """The hold-to-walk button, the level's own, left of the action button."""
    label = {"id": "HelpHint", "components": [
        {"type": "RectTransform", "fields": {"anchorMin": [0, 0], "anchorMax": [1, 0], "pivot": [0.5, 1],
                                             "anchoredPosition": [0, -6], "sizeDelta": [0, 40]}},
        {"type": "Text", "fields": {"text": "Hold to help", "fontSize": 28, "alignment": 1}}]}
    binding = lambda op: [{"target": "@Fumiko#AI_Bot_Manual", "operation": op}]  # noqa: E731
    button = {"id": "HelpButton", "name": "HelpButton", "active": False, "components": [
        {"type": "RectTransform", "fields": {"anchorMin": [1, 0.5], "anchorMax": [1, 0.5], "pivot": [1, 0.5],
                                             "anchoredPosition": [-240, 0], "sizeDelta": [160, 160]}},
        {"type": "Image", "fields": {"color": [0.95, 0.6, 0.75, 0.95]}},
        {"type": "Button", "fields": {"onPointerDown": binding("OnPointerDownDelegate"),
                                      "onPointerUp": binding("OnPointerUpDelegate")}}], "children": [label]}
    return {"id": "HelpCanvas", "active": False, "components": [{"type": "Canvas", "fields": {"sortingOrder": 2}}],
            "children": [button]}


def arrival():
    return {"id": "BedArrival", "position": [BED_X - 1.2, 0, BED_Z - 0.2], "components": [
        {"type": "BoxCollider", "fields": {"isTrigger": True, "center": [0, 1, 0], "size": [0.8, 2, 0.8]}},
        {"type": "Teacher", "fields": {
            "reach": True, "sittingPlayer": "@FumikoSeated", "sittingPlayerAnimation": "Sit",
            "sittingPlayerAnimationWait": 0.3, "enableObject": True,
            "onObjects": ["@/MainCamera", "@FindTablets", "@FumikoLine"], "onTime": 0.5}}]}


def props():
    tablets = [box("Tablet%d" % i, (0.0, 0.0, 0.06 * i), (0.05, 0.02, 0.05), (0.95, 0.95, 0.95, 1),
                   collider=False, active=False) for i in range(2)]
    box_ = box("TabletBox", (X1 - 0.75, 0.25, Z0 + 2.5), (0.18, 0.08, 0.12), (0.3, 0.6, 0.9, 1), collider=False)
    hand_tablets = {"id": "HandTablets", "position": [BED_X - 0.7, 0.75, BED_Z - 0.7], "children": tablets}
    return [box_, hand_tablets,
            caption("FumikoLine", "Fumiko: Thanks... I feel dizzy. The nurse keeps tablets in the cupboard."),
            pose("WinTarget", (BED_X, 0.8, BED_Z))]


def poses():
    return [
        pose("BedSide", (BED_X - 1.2, 0, BED_Z - 0.2)),
        pose("FumikoSpot", (X0 + 5.0, 0, Z0 + 6.6), yaw=90),
        pose("CupboardSpot", (X1 - 1.6, 0, Z0 + 2.5), yaw=90),
        pose("TabletSpot", (BED_X - 1.0, 0, BED_Z - 1.4), yaw=0),
        pose("TabletCloseUp", (BED_X - 2.4, 1.6, BED_Z - 2.6), look=(BED_X - 0.4, 0.8, BED_Z - 0.2)),
    ]


def chain():
    return [
        checkpoint("HelpFumiko", (X0 + 5.0, 0, Z0 + 6.6), "CheckpointManager", {
            "nextCheckpoint": "@FindTablets", "positionSeter": "@FumikoSpot", "onItems": ["@HelpCanvas"]},
            active=True, size=(1.2, 2, 1.2)),
        checkpoint("FindTablets", (X1 - 1.6, 0, Z0 + 2.5), "Crouch", {
            "nextCheckpoint": "@TabletsUp", "positionSeter": "@CupboardSpot", "positionset": True,
            "crouchDown": True}, size=(1.2, 2, 1.2)),
        checkpoint("TabletsUp", (X1 - 1.6, 0, Z0 + 2.5), "Crouch", {
            "nextCheckpoint": "@GiveTablets", "positionSeter": "@CupboardSpot", "positionset": True,
            "crouchUp": True}, size=(1.4, 2, 1.4)),
        checkpoint("GiveTablets", (BED_X - 1.0, 0, BED_Z - 1.4), "PickDrop", {
            "nextCheckpoint": "@Rest", "positionSeter": "@TabletSpot", "actionButton": ACTION_BUTTON,
            "actionImage": "pictures/actions/pick.bmp", "pickOrDrop": True, "targetPoint": "@TabletCloseUp",
            "cameraWait": 1.6, "medicine": True, "tablet": ["@Tablet0", "@Tablet1"], "tabletWait": 0.6},
            size=(1.2, 2, 1.2)),
        checkpoint("Rest", (X0 + 6.0, 0, Z0 + 3.0), "CheckpointManager", {}, final=True),
    ]


def root():
    children = [fumiko(), seated_fumiko(), help_canvas(), arrival()] + props() + poses() + chain()
    return {"id": "Level13", "name": "Level13 Nurse's room", "active": False, "children": children}


def file():
    return level_file(13, root(), SPAWN, YAW, INFO, WIN)


INFO = ("Nurse's room: Fumiko feels faint. Hold the help button to walk her to a bed, then find the "
        "tablets in the cupboard and give her one.")

WIN = success_camera((BED_X - 3.0, 2.0, BED_Z - 3.5), (BED_X, 0.8, BED_Z), 4.5, [
    ("round the bed", "@WinTarget", "right", 0.4),
    ("rise to the curtain rail", "@WinTarget", "up", 0.2),
])
