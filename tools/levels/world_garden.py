"""The school garden, north of the lab: a low fence tagged "Wall" with a gate from the yard in its
south side, four vegetable and flower beds in two rows, a tap on its post by the gate, a tool shed
in the north-east corner and a bench along the west fence. Its plot is common.AREAS["garden"];
levels name its pieces as "@/World/ID"."""
from common import box, group, model
from rooms import plot

X0, Z0, X1, Z1 = plot("garden")
FENCE = (0.45, 0.33, 0.22, 1)
SOIL = (0.36, 0.25, 0.16, 1)
EDGE = (0.55, 0.42, 0.28, 1)
PAVING = (0.62, 0.6, 0.56, 1)
HEIGHT = 1.2
GATE_X = X0 + 3  # the gate in the south fence runs from here 2 m east
BEDS = [(X0 + 7.0, Z0 + 5.0), (X0 + 11.0, Z0 + 5.0), (X0 + 7.0, Z0 + 9.0), (X0 + 11.0, Z0 + 9.0)]  # centres
BED_SIZE = (2.4, 0.3, 1.2)
TAP = (X0 + 1.0, Z0 + 4.0)  # clear of the gate leaf's swing
SHED_AT = (X1 - 2.2, Z1 - 2.0)


def fences():
    mid_z = (Z0 + Z1) / 2
    west, east = GATE_X - X0, X1 - GATE_X - 2
    return [
        box("GardenFenceN", ((X0 + X1) / 2, HEIGHT / 2, Z1), (X1 - X0, HEIGHT, 0.1), FENCE, tag="Wall"),
        box("GardenFenceW", (X0, HEIGHT / 2, mid_z), (0.1, HEIGHT, Z1 - Z0), FENCE, tag="Wall"),
        box("GardenFenceE", (X1, HEIGHT / 2, mid_z), (0.1, HEIGHT, Z1 - Z0), FENCE, tag="Wall"),
        box("GardenFenceSW", (X0 + west / 2, HEIGHT / 2, Z0), (west, HEIGHT, 0.1), FENCE, tag="Wall"),
        box("GardenFenceSE", (X1 - east / 2, HEIGHT / 2, Z0), (east, HEIGHT, 0.1), FENCE, tag="Wall"),
    ]


def beds():
    out = []
    for i, (x, z) in enumerate(BEDS):
        w, h, d = BED_SIZE
        out.append(box("GardenBedEdge%d" % i, (x, h / 2 - 0.02, z), (w + 0.2, h - 0.04, d + 0.2), EDGE))
        out.append(box("GardenBed%d" % i, (x, h - 0.02, z), (w, 0.04, d), SOIL, collider=False))
    return out


def tap():
    x, z = TAP
    return [
        box("GardenTap", (x, 0.5, z), (0.25, 1.0, 0.25), (0.6, 0.6, 0.65, 1)),
        box("GardenTapHead", (x + 0.2, 0.9, z), (0.3, 0.07, 0.07), (0.72, 0.72, 0.76, 1), collider=False),
        box("GardenTapDrain", (x + 0.35, 0.02, z), (0.5, 0.04, 0.5), (0.5, 0.5, 0.52, 1), collider=False),
    ]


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
        box("GardenPath", (GATE_X + 1, -0.1, Z0 - 3.0), (2.4, 0.2, 6), PAVING),
        box("GardenLawn", ((X0 + X1) / 2, -0.1, (Z0 + Z1) / 2), (X1 - X0, 0.2, Z1 - Z0), (0.45, 0.62, 0.35, 1)),
        box("GardenWalk", (GATE_X + 1, 0.004, (Z0 + Z1) / 2), (1.8, 0.01, Z1 - Z0 - 0.2), PAVING, collider=False),
        {"prefab": "prefabs/Door", "id": "GardenGateDoor", "position": [GATE_X, 0, Z0]},
    ] + fences() + beds() + tap() + shed() + bench())
