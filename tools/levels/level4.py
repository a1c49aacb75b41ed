"""Level 4, The lab: in through the lab door, the safety goggles from the hook, then the
experiment at the demonstration bench: the set-up in front of the lab camera, the reaction that
works, and the closing pose. A rating level."""
from common import ACTION_BUTTON, AREAS, HAND, box, checkpoint, group, level_file, look_at, particles, pose, \
    success_camera

(X0, Z0), _ = AREAS["lab"]
MID_Z = Z0 + 6.0
YAW = 90  # the follow camera looks along +x: through the lab door

SPAWN = ((X0 - 3.5, 0, MID_Z), 90)
BENCH_X = X0 + 9.2  # the demonstration bench (world_lab.py)
BENCH_TOP = 0.9
GLASS = (0.7, 0.88, 0.95, 0.55)
LAB_CAMERA = (BENCH_X - 1.3, 1.65, MID_Z + 2.1)  # beside the bench: the player and the apparatus


def apparatus():
    """The flask that simmers and boils over its burner, and the beaker that foams up."""
    flask = {"id": "Flask", "position": [BENCH_X, BENCH_TOP, MID_Z - 0.35], "components": [
        {"type": "Animator", "fields": {"controller": "animation/Apparatus.controller.json"}}], "children": [
        box("FlaskBody", (0, 0.16, 0), (0.3, 0.3, 0.3), GLASS, collider=False, mesh="sphere"),
        box("FlaskLiquid", (0, 0.12, 0), (0.24, 0.16, 0.24), (0.3, 0.55, 0.95, 0.9), collider=False, mesh="sphere"),
        box("FlaskNeck", (0, 0.38, 0), (0.08, 0.2, 0.08), GLASS, collider=False, mesh="cylinder"),
    ]}
    beaker = {"id": "Beaker", "position": [BENCH_X, BENCH_TOP, MID_Z + 0.45], "components": [
        {"type": "Animator", "fields": {"controller": "animation/Apparatus.controller.json"}}], "children": [
        box("BeakerGlass", (0, 0.14, 0), (0.22, 0.28, 0.22), GLASS, collider=False, mesh="cylinder"),
        box("BeakerLiquid", (0, 0.1, 0), (0.19, 0.18, 0.19), (0.95, 0.45, 0.75, 0.9), collider=False, mesh="cylinder"),
    ]}
    return [
        flask, beaker,
        box("Burner", (BENCH_X, BENCH_TOP - 0.02, MID_Z - 0.35), (0.14, 0.04, 0.14), (0.3, 0.3, 0.32, 1),
            collider=False, mesh="cylinder"),
        box("Notebook", (BENCH_X - 0.25, BENCH_TOP + 0.01, MID_Z + 1.1), (0.3, 0.02, 0.4), (0.95, 0.9, 0.6, 1),
            collider=False),
        particles("Bubbles", (BENCH_X, BENCH_TOP + 0.5, MID_Z - 0.35), (0, 0, 0), (0.85, 0.95, 1.0, 0.9),
                  {"startSpeed": 0.8, "startSize": 0.05, "spread": 20}),
        particles("Foam", (BENCH_X, BENCH_TOP + 0.3, MID_Z + 0.45), (0, 0, 0), (1.0, 0.7, 0.9, 0.9),
                  {"rateOverTime": 90, "startSpeed": 0.6, "startSize": 0.08, "spread": 45}),
    ]


def props():
    return apparatus() + [
        box("GogglesProp", (X0 + 2.2, 1.35, Z0 + 0.3), (0.34, 0.13, 0.12), (0.2, 0.9, 0.95, 1), collider=False),
        {"id": "LabCamera", "active": False, "position": list(LAB_CAMERA),
         "rotation": look_at(LAB_CAMERA, (BENCH_X - 0.35, BENCH_TOP + 0.25, MID_Z)),
         "components": [{"type": "Camera", "fields": {"fieldOfView": 50}}]},
        pose("WinTarget", (BENCH_X - 0.8, 1.0, MID_Z)),
    ]


def poses():
    return [
        pose("GogglesSpot", (X0 + 2.2, 0, Z0 + 1.1), yaw=180),
        pose("BenchSpot", (BENCH_X - 1.0, 0, MID_Z), yaw=90),
        pose("HookCloseUp", (X0 + 0.7, 1.6, Z0 + 1.4), look=(X0 + 2.2, 1.2, Z0 + 0.5)),
    ]


def chain():
    bench = (BENCH_X - 1.0, 0, MID_Z)
    steps = {"experimentCamera": "@LabCamera#Camera", "positionSeter": "@BenchSpot", "positionset": True}
    return [
        checkpoint("LabDoor", (X0 + 1.3, 0, MID_Z), "CheckpointManager", {"nextCheckpoint": "@TakeGoggles"},
                   active=True, size=(1.6, 2, 2.0)),
        checkpoint("TakeGoggles", (X0 + 2.2, 0, Z0 + 1.1), "PickDrop", {
            "nextCheckpoint": "@SetUp", "positionSeter": "@GogglesSpot", "actionButton": ACTION_BUTTON,
            "actionImage": "pictures/actions/pick.bmp", "actionAnimation": "Grab", "pickOrDrop": True,
            "targetPoint": "@HookCloseUp", "cameraWait": 1.6, "item": "@GogglesProp",
            "animWait": 0.5, "item_Pick": True, "itemPositionPick": HAND, "itemWait": 1.0}, size=(1.6, 2, 1.4)),
        checkpoint("SetUp", bench, "Experiment", dict(steps, experimentOn=True, nextCheckpoint="@Process",
                                                       experimentObject="@Flask"), size=(1.4, 2, 1.6)),
        checkpoint("Process", bench, "Experiment", dict(
            steps, experiment=True, nextCheckpoint="@Closing", actionButton=ACTION_BUTTON,
            actionImage="pictures/actions/pour.bmp", experimentObject="@Flask",
            experimentParticle="@Bubbles#ParticleSystem", baker="@Beaker", reactionParticle="@Foam#ParticleSystem",
            success=True, trueSound="answer_right", falseSound="answer_wrong", actionAnimation="Grab",
            reactionAnimation="IdleCheer"), size=(1.4, 2, 1.6)),
        checkpoint("Closing", bench, "Experiment", dict(steps, experimentOff=True, winAnimation="Win"),
                   size=(1.4, 2, 1.6), final=True),
    ]


def root():
    return {"id": "Level4", "name": "Level4 The lab", "active": False,
            "children": props() + poses() + chain()}


def file():
    return level_file(4, root(), SPAWN, YAW, INFO, WIN)


INFO = ("The lab: science first thing! Go in through the lab door, grab a pair of safety goggles "
        "from the hook, then try the experiment at the front bench and see if it works.")

WIN = success_camera((BENCH_X - 3.5, 2.4, MID_Z + 3.0), (BENCH_X - 0.8, 1.0, MID_Z), 4.5, [
    ("round the bench", "@WinTarget", "left", 1.4),
    ("look up at the board", "@WinTarget", "up", 0.6),
])
