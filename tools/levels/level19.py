"""Level 19, The match: the class league's final on the basketball court. The camera sweeps over
the crowd of classmates to the hoop; the player runs a warm-up lap along the footprints, joins the
team's huddle by the bench and shoots from the line while the crowd cheers, until five are in."""
from cast import someone
from common import AREAS, box, checkpoint, level_file, pose, success_camera
from level3 import DIALOGUE, LETTERBOX, LINE, NEXT, SKIN, camera, point, stop
from level7 import THROW, basketball_set
from world_court import HOOP

YAW = 35  # the follow camera looks north-east: along the first leg of the warm-up lap

(X0, Z0), (W, D) = AREAS["court"]
X1, Z1 = X0 + W, Z0 + D
HX, HY, HZ = HOOP
SPAWN = ((HX, 0, Z0 + 1.8), 35)
LAP_TURN = (X1 - 2.5, 0, HZ - 2.2)  # the far corner of the warm-up lap, by the crowd's end
LAP_HOME = (X0 + 3.5, 0, HZ - 2.2)
HUDDLE = (X0 + 4.5, 0, Z0 + 5.4)  # where the player stands in the team's ring
CROWD_X = X1 - 1.3

JERSEY = (0.15, 0.35, 0.85, 1)  # the player's team: Room 3 in blue
HAIR = [(0.1, 0.08, 0.06, 1), (0.35, 0.2, 0.1, 1), (0.05, 0.05, 0.05, 1), (0.55, 0.35, 0.15, 1)]
CROWD_SHIRTS = [(0.9, 0.9, 0.88, 1), (0.85, 0.3, 0.3, 1), (0.95, 0.75, 0.2, 1), (0.3, 0.65, 0.4, 1),
                (0.7, 0.45, 0.75, 1), (0.9, 0.55, 0.2, 1), (0.4, 0.55, 0.8, 1)]


def classmate(id, pos, yaw, shirt, hair):
    """A classmate standing on the court, in their own shirt and hair."""
    return {"prefab": "prefabs/Character", "id": id, "position": list(pos), "rotation": [0, yaw, 0],
            "overrides": someone(id, shirt, hair, jersey=shirt if shirt == JERSEY else None)}


def crowd():
    """Classmates along the east fence, facing the court, with a low stand behind them."""
    people = [classmate("Fan%d" % i, (CROWD_X - 0.35 * (i % 2), 0, Z0 + 2.4 + 1.05 * i), 270,
                        CROWD_SHIRTS[i], HAIR[i % len(HAIR)]) for i in range(len(CROWD_SHIRTS))]
    stand = box("CrowdStand", (X1 - 0.45, 0.2, Z0 + 5.5), (0.6, 0.4, 8.0), (0.55, 0.55, 0.6, 1))
    banner = box("CrowdBanner", (X1 - 0.08, 1.9, Z0 + 5.5), (0.04, 0.7, 4.0), JERSEY, collider=False)
    return people + [stand, banner]


def team():
    """Four teammates in the team's ring by the bench; the player makes the fifth."""
    x, _, z = HUDDLE
    ring = [(-0.9, 0.5, 120), (-0.35, 1.2, 160), (0.45, 1.2, 200), (0.95, 0.5, 240)]
    return [classmate(name, (x + dx, 0, z + dz), yaw, JERSEY, HAIR[i])
            for i, (name, (dx, dz, yaw)) in enumerate(zip(["Asahi", "Ren", "Kaito", "Sota"], ring))]


def intro():
    """The opening sweep: over the gate, along the crowd, up to the hoop."""
    points = [point((HX - 2.0, 4.5, Z0 - 2.0), (X1 - 1.5, 1.0, Z0 + 5.5)),
              point((X1 - 5.5, 2.4, Z0 + 1.5), (X1 - 1.3, 1.3, Z0 + 6.0)),
              point((HX + 1.5, 2.6, Z0 + 7.0), (HX, HY, HZ)),
              point((HX + 2.0, 3.0, HZ - 6.0), (HX, HY, HZ))]
    return {"id": "Intro", "components": [{"type": "CutScene", "fields": {
        "cutSceneCamera": "@IntroCamera#Camera", "sceneTime": 9.0, "showInfo": True, "playerOn": True,
        "skip": SKIN, "cutscenePanel": LETTERBOX, "cutsceneDialoguePanel": DIALOGUE,
        "cutsceneDialogueText": LINE,
        "pausePoint": [stop(1, "The league final: Room 3 against Room 5. Half the school came to watch!", 2.5,
                            "@Fan2#Animator", "Wave"),
                       stop(3, "Five baskets and the cup is ours. Warm up first!", 2.5)]}}],
        "children": [camera("IntroCamera", points, 9.0)]}


def trail(id, goal, active):
    """A footprint trail from wherever the player is to the goal checkpoint."""
    tracer = {"id": id + "Tracer", "active": False, "position": list(SPAWN[0]), "components": [
        {"type": "NavMeshAgent", "enabled": False, "fields": {"speed": 2.0, "acceleration": 1000.0,
                                                              "stoppingDistance": 0.0}},
        {"type": "NavMeshMove", "enabled": False, "fields": {"Destination": goal, "StoppingDistance": 1.2,
                                                             "speed": 2.0}}]}
    print_ = box(id + "Print", (0, 0, 0), (0.28, 0.01, 0.55), (0.95, 0.95, 0.92, 0.9), collider=False,
                 active=False)
    o = {"id": id, "components": [{"type": "FootPrint_Instan", "fields": {
        "NavObj": "@" + id + "Tracer", "FootPrint": "@" + id + "Print", "heightAdjustment": 0.015}}],
        "children": [tracer, print_]}
    if not active:
        o["active"] = False
    return o


def cheers():
    """The crowd's cheers through the game: a cheer every few seconds, then applause."""
    clips = ["cheer", "applause", "cheer", "cheer", "applause", "cheer", "applause"]
    chain = []
    for i, clip in enumerate(clips):
        fields = {"audioClip": clip, "audioWait": 1.5 if i == 0 else 0.0, "audioLength": 5.0}
        if i + 1 < len(clips):
            fields["nextAudioClip"] = "@Cheer%d" % (i + 1)
        chain.append({"id": "Cheer%d" % i, "active": False,
                      "components": [{"type": "ActionSound", "fields": fields}]})
    return chain


def match_set():
    """The shooting set of the court, with a camera from the crowd's side for some shots."""
    s = basketball_set()
    manager = s["components"][0]["fields"]
    manager["enableStart"] = manager["enableStart"] + ["@Cheer0"]
    manager["disableStart"] = ["@Asahi", "@Ren", "@Kaito", "@Sota"]
    manager["enableEnd"] = ["@TeamCheer"]
    ball = next(c for c in s["children"] if c["id"] == "Ball")
    ball["components"][3]["fields"]["ballCamera"].append("@BallCameraCrowd")
    eye = (CROWD_X - 1.5, 2.0, HZ - 4.5)
    s["children"].append({"id": "BallCameraCrowd", "active": False, "position": list(eye),
                          "rotation": point(eye, (HX, 2.6, HZ - 1.5))["rotation"],
                          "components": [{"type": "Camera", "fields": {"depth": 1, "fieldOfView": 55}}]})
    return s


def team_cheer():
    """The team runs on after the fifth basket and stands under the hoop with the player."""
    return {"id": "TeamCheer", "active": False, "children": [
        classmate("Winner%d" % i, (HX - 1.8 + 0.9 * i, 0, HZ - 3.6 + 0.25 * abs(i - 2)), 180 + 12 * (2 - i),
                  JERSEY, HAIR[i % len(HAIR)]) for i in range(5) if i != 2]}


def chat(id, pos, spot, next_checkpoint, camera_points, lines, active=False):
    """A chat checkpoint: its camera flies the points while the lines (text, who, clip) are read."""
    fields = {"chatCamera": "@%sCamera#Camera" % id, "dialoguePanel": DIALOGUE, "dialogueText": LINE,
              "dialogueNext": NEXT, "positionSetter": spot, "positionSet": True,
              "pausePoint": [stop(1, text, 1.0, who, clip) for text, who, clip in lines]}
    if next_checkpoint:
        fields["NextCheckPoint"] = next_checkpoint
    return checkpoint(id, pos, "Chat", fields, active=active, size=(1.4, 2, 1.4), final=not next_checkpoint,
                      children=[camera(id + "Camera", camera_points, 2.0)])


def chain():
    return [
        checkpoint("LapTurn", LAP_TURN, "CheckpointManager", {
            "nextCheckpoint": "@LapHome", "onItems": ["@TrailBack"]}, active=True, size=(1.6, 2, 1.6)),
        checkpoint("LapHome", LAP_HOME, "CheckpointManager", {"nextCheckpoint": "@Huddle"}, size=(1.6, 2, 1.6)),
        chat("Huddle", HUDDLE, "@HuddleSpot", "@ShootingLine", [
            point((HUDDLE[0] + 2.6, 2.2, HUDDLE[2] - 1.6), (HUDDLE[0], 1.1, HUDDLE[2] + 0.6)),
            point((HUDDLE[0] + 1.8, 1.8, HUDDLE[2] - 0.9), (HUDDLE[0], 1.2, HUDDLE[2] + 0.6))], [
            ("Asahi: Room 5 beat us twice this year. Not today.", "@Asahi#Animator", "Talk"),
            ("Ren: Breathe, aim for the square on the board, and let it go.", "@Ren#Animator", "Talk"),
            ("Me: Five baskets. Got it. Let's go, Room 3!", "@Kaito#Animator", "Wave")]),
        checkpoint("ShootingLine", (HX, 0, THROW[2] - 0.8), "BasketBallCheckpoint", {
            "BBS": "@Basketball", "positionSetter": "@ThrowPose", "playerControlsOff": True, "mapOff": True,
            "coinsOff": True}, size=(1.6, 2, 1.4), final=True),
    ]


def poses():
    return [
        pose("HuddleSpot", HUDDLE, yaw=0),
        pose("ThrowPose", THROW, yaw=0),
        pose("WinTarget", (HX, 1.4, HZ - 3.2)),
    ]


def root():
    return {"id": "Level19", "name": "Level19 The match", "active": False,
            "children": [intro(), trail("TrailOut", "@LapTurn", True), trail("TrailBack", "@LapHome", False)]
            + crowd() + team() + cheers() + [team_cheer(), match_set()] + poses() + chain()}


def file():
    f = level_file(19, root(), SPAWN, YAW, INFO, WIN)
    f["entries"]["@/GameManager#GameManager"]["cutscene"] = "@Intro"
    return f


INFO = ("The match: the league final. Run a warm-up lap along the footprints, join the team's huddle "
        "by the bench, then shoot from the line until five baskets are in.")

WIN = success_camera((HX - 4.0, 1.8, HZ - 7.5), (HX, 1.4, HZ - 3.2), 4.5, [
    ("round the team", "@WinTarget", "right", 0.9),
    ("up to the hoop", "@WinTarget", "up", 0.6),
])
