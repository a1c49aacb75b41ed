"""The school garden, north of the lab: a low fence tagged "Wall" with a gate from the yard in its
south side, four vegetable and flower beds in two rows, a tap on its post by the gate, a tool shed
in the north-east corner and a bench along the west fence. Its plot is common.AREAS["garden"];
levels name its pieces as "@/World/ID"."""
from common import box, finished, group, model
from rooms import plot

X0, Z0, X1, Z1 = plot("garden")
PAVING = (0.62, 0.6, 0.56, 1)
HEIGHT = 1.2
GATE_X = X0 + 3  # the gate in the south fence runs from here 2 m east
BEDS = [(X0 + 7.0, Z0 + 5.0), (X0 + 11.0, Z0 + 5.0), (X0 + 7.0, Z0 + 9.0), (X0 + 11.0, Z0 + 9.0)]  # centres
BED_SIZE = (2.4, 0.3, 1.2)
TAP = (X0 + 1.0, Z0 + 4.0)  # clear of the gate leaf's swing
SHED_AT = (X1 - 2.2, Z1 - 2.0)


def fence(id, pos, size):
    return finished(id, pos, size, "garden", tag="Wall")


def fences():
    mid_z = (Z0 + Z1) / 2
    west, east = GATE_X - X0, X1 - GATE_X - 2
    return [
        fence("GardenFenceN", ((X0 + X1) / 2, HEIGHT / 2, Z1), (X1 - X0, HEIGHT, 0.1)),
        fence("GardenFenceW", (X0, HEIGHT / 2, mid_z), (0.1, HEIGHT, Z1 - Z0)),
        fence("GardenFenceE", (X1, HEIGHT / 2, mid_z), (0.1, HEIGHT, Z1 - Z0)),
        fence("GardenFenceSW", (X0 + west / 2, HEIGHT / 2, Z0), (west, HEIGHT, 0.1)),
        fence("GardenFenceSE", (X1 - east / 2, HEIGHT / 2, Z0), (east, HEIGHT, 0.1)),
    ]


def beds():
    w, h, d = BED_SIZE
    return [model("GardenBedEdge%d" % i, (x, h / 2 - 0.02, z), (w + 0.2, h - 0.04, d + 0.2), "garden_bed")
            for i, (x, z) in enumerate(BEDS)]


def tap():
    x, z = TAP
    return [model("GardenTap", (x, 0.5, z), (0.25, 1.0, 0.25), "tap", yaw=90)]  # its spout and drain to the east


def shed():
    x, z = SHED_AT
    return [
        model("GardenShed", (x, 1.1, z), (3.0, 2.2, 2.4), "garden_shed", tag="Wall"),  # its door to the south
    ]


def bench():
    x, z = X0 + 0.8, Z0 + 7.0
    return [
        model("GardenBench", (x, 0.22, z), (0.5, 0.44, 2.0), "garden_bench"),  # its back to the west fence
    ]


def garden():
    return group("Garden", [
        finished("GardenPath", (GATE_X + 1, -0.1, Z0 - 3.0), (2.4, 0.2, 6), "paving"),
        box("GardenLawn", ((X0 + X1) / 2, -0.1, (Z0 + Z1) / 2), (X1 - X0, 0.2, Z1 - Z0), (0.45, 0.62, 0.35, 1)),
        box("GardenWalk", (GATE_X + 1, 0.004, (Z0 + Z1) / 2), (1.8, 0.01, Z1 - Z0 - 0.2), PAVING, collider=False),
        {"prefab": "prefabs/Door", "id": "GardenGateDoor", "position": [GATE_X, 0, Z0]},
    ] + fences() + beds() + tap() + shed() + bench())
