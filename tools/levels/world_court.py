"""The school's basketball court: a fenced court with its gate from the yard on the south side,
a bench, the ball rack and the hoop at the north end. Its plot is common.AREAS["court"]."""
from common import AREAS, box, finished, group, model, solid
from rooms import walkable_floor

LINE = (0.95, 0.95, 0.92, 1)
HEIGHT = 2.6

(X0, Z0), (W, D) = AREAS["court"]
X1, Z1 = X0 + W, Z0 + D
GATE_X = X0 + 8  # the gate in the south fence runs from here 2 m east
HOOP = (GATE_X + 1, 3.05, Z1 - 2.8)  # the rim's middle


def fence(id, pos, size):
    return finished(id, pos, size, "court", tag="Wall")


def fences():
    mid_z = (Z0 + Z1) / 2
    west = GATE_X - X0
    east = X1 - GATE_X - 2
    return [
        fence("CourtFenceN", ((X0 + X1) / 2, HEIGHT / 2, Z1), (W, HEIGHT, 0.1)),
        fence("CourtFenceW", (X0, HEIGHT / 2, mid_z), (0.1, HEIGHT, D)),
        fence("CourtFenceE", (X1, HEIGHT / 2, mid_z), (0.1, HEIGHT, D)),
        fence("CourtFenceSW", (X0 + west / 2, HEIGHT / 2, Z0), (west, HEIGHT, 0.1)),
        fence("CourtFenceSE", (X1 - east / 2, HEIGHT / 2, Z0), (east, HEIGHT, 0.1)),
    ]


def hoop():
    x, y, z = HOOP
    return group("Hoop", [
        # The pole's model carries the board, the rim and the net; the board keeps its own collider.
        model("HoopPole", (x, 1.8, z + 1.1), (0.15, 3.6, 0.15), "hoop"),
        solid("HoopBoard", (x, y + 0.5, z + 0.5), (1.6, 1.0, 0.06)),
    ])


def court():
    x, _, z = HOOP
    return group("Court", [
        walkable_floor("CourtFloor", X0, Z0, X1, Z1, "courtfloor"),  # the warm-up lap's footprints walk it
        finished("CourtPath", (GATE_X + 1, -0.1, Z0 - 3.0), (3, 0.2, 6), "paving"),  # from the canteen's wall
        box("CourtKey", (x, 0.005, z - 2.2), (3.6, 0.01, 5.0), (0.7, 0.35, 0.25, 1), collider=False),
        box("CourtLine", (x, 0.008, z - 4.8), (3.6, 0.01, 0.08), LINE, collider=False),
        model("CourtBench", (X0 + 5.6, 0.25, Z0 + 2.5), (0.5, 0.5, 2.0), "court_bench"),
        model("BallRack", (X0 + 12.5, 0.45, Z0 + 2.5), (0.6, 0.9, 1.4), "ball_rack"),
        {"prefab": "prefabs/Door", "id": "CourtGate", "position": [GATE_X, 0, Z0]},
        hoop(),
    ] + fences())
