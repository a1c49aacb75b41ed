"""The school canteen: a walled room with two long tables, benches and the serving counter, a
doorway with its door on the yard side (west). Levels name its pieces as "@/World/ID"."""
from common import AREAS, box, group

(X0, Z0), (W, D) = AREAS["canteen"]
X1, Z1 = X0 + W, Z0 + D
FLOOR = (0.78, 0.74, 0.62, 1)
WALL = (0.9, 0.86, 0.7, 1)
TABLE = (0.72, 0.52, 0.32, 1)
BENCH = (0.5, 0.36, 0.24, 1)
COUNTER = (0.85, 0.87, 0.9, 1)
DOOR_Z = (6.0, 8.0)  # the doorway in the west wall, measured from the plot's south edge

TABLES = [(X0 + 7, Z0 + 4), (X0 + 7, Z0 + 10)]  # centres of the two long tables
COUNTER_X = X1 - 1.5


def walls():
    z0, z1 = Z0 + DOOR_Z[0], Z0 + DOOR_Z[1]
    return [
        box("CanteenWallN", ((X0 + X1) / 2, 1.5, Z1), (W, 3, 0.2), WALL, tag="Wall"),
        box("CanteenWallS", ((X0 + X1) / 2, 1.5, Z0), (W, 3, 0.2), WALL, tag="Wall"),
        box("CanteenWallE", (X1, 1.5, (Z0 + Z1) / 2), (0.2, 3, D), WALL, tag="Wall"),
        box("CanteenWallW0", (X0, 1.5, (Z0 + z0) / 2), (0.2, 3, z0 - Z0), WALL, tag="Wall"),
        box("CanteenWallW1", (X0, 1.5, (z1 + Z1) / 2), (0.2, 3, Z1 - z1), WALL, tag="Wall"),
        box("CanteenLintel", (X0, 2.6, (z0 + z1) / 2), (0.2, 0.8, z1 - z0), WALL, tag="Wall"),
    ]


def furniture():
    out = []
    for i, (x, z) in enumerate(TABLES):
        out.append(box("CanteenTable%d" % i, (x, 0.4, z), (5, 0.8, 1.2), TABLE))
        out.append(box("CanteenBench%dS" % i, (x, 0.22, z - 1.05), (5, 0.44, 0.4), BENCH))
        out.append(box("CanteenBench%dN" % i, (x, 0.22, z + 1.05), (5, 0.44, 0.4), BENCH))
    out.append(box("ServingCounter", (COUNTER_X, 0.5, Z0 + 7), (1.0, 1.0, 6), COUNTER))
    out.append(box("CounterTop", (COUNTER_X, 1.02, Z0 + 7), (1.1, 0.04, 6.1), (0.6, 0.62, 0.66, 1), collider=False))
    return out


def canteen():
    floor = box("CanteenFloor", ((X0 + X1) / 2, -0.1, (Z0 + Z1) / 2), (W, 0.2, D), FLOOR,
                extra=())
    floor["components"][1]["fields"]["walkable"] = True
    door = {"prefab": "prefabs/Door", "id": "CanteenDoor", "position": [X0, 0, Z0 + DOOR_Z[1]],
            "rotation": [0, 90, 0]}
    return group("Canteen", [floor] + walls() + furniture() + [door])
