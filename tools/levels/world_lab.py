"""The science lab (its plot in common.AREAS): floor, walls with a door from the yard on the west
side, the teacher's demonstration bench at the front, two rows of student benches, a sink, a shelf
of bottles, the goggles hook by the door and the blackboard. Levels name these as "@/World/ID"."""
from common import AREAS, box, group, model

(X0, Z0), (W, D) = AREAS["lab"]
X1, Z1 = X0 + W, Z0 + D
DOOR_Z = (5.0, 7.0)  # the doorway in the west wall, from the yard
WALL = (0.86, 0.88, 0.84, 1)
FLOOR = (0.72, 0.74, 0.7, 1)
WOOD = (0.55, 0.4, 0.26, 1)
HEIGHT = 3.0


def walls():
    mid_z = (Z0 + Z1) / 2
    south_len = DOOR_Z[0] - Z0
    north_len = Z1 - DOOR_Z[1]
    return [
        box("LabWallWestS", (X0, HEIGHT / 2, Z0 + south_len / 2), (0.2, HEIGHT, south_len), WALL, tag="Wall"),
        box("LabWallWestN", (X0, HEIGHT / 2, DOOR_Z[1] + north_len / 2), (0.2, HEIGHT, north_len), WALL, tag="Wall"),
        box("LabLintel", (X0, HEIGHT - 0.25, mid_z), (0.2, 0.5, DOOR_Z[1] - DOOR_Z[0]), WALL, tag="Wall"),
        box("LabWallEast", (X1, HEIGHT / 2, mid_z), (0.2, HEIGHT, D), WALL, tag="Wall"),
        box("LabWallSouth", ((X0 + X1) / 2, HEIGHT / 2, Z0), (W, HEIGHT, 0.2), WALL, tag="Wall"),
        box("LabWallNorth", ((X0 + X1) / 2, HEIGHT / 2, Z1), (W, HEIGHT, 0.2), WALL, tag="Wall"),
    ]


def bench(id, x, z, length, mesh):
    return group(id, [model(id + "Body", (0, 0.42, 0), (0.9, 0.84, length), mesh)], pos=(x, 0, z))


def furniture():
    bottles = [box("LabBottle%d" % i, (X0 + 4.6 + i * 0.45, 1.72, Z1 - 0.3), (0.16, 0.34, 0.16),
                   [(0.3, 0.6, 0.9, 0.8), (0.9, 0.5, 0.2, 0.8), (0.4, 0.8, 0.4, 0.8)][i % 3], collider=False,
                   mesh="cylinder") for i in range(6)]
    return [
        bench("DemoBench", X0 + 9.2, (Z0 + Z1) / 2, 3.0, "demo_bench"),
        bench("BenchSouth", X0 + 4.5, Z0 + 2.2, 3.4, "lab_bench"),
        bench("BenchNorth", X0 + 4.5, Z1 - 2.2, 3.4, "lab_bench"),
        box("LabSink", (X1 - 0.5, 0.45, Z0 + 1.2), (0.8, 0.9, 1.2), (0.9, 0.92, 0.95, 1)),
        box("LabShelf", (X0 + 5.7, 1.52, Z1 - 0.3), (3.2, 0.06, 0.45), WOOD, collider=False),
        box("GoggleHook", (X0 + 2.2, 1.45, Z0 + 0.14), (1.0, 0.6, 0.06), WOOD, collider=False),
        box("LabBoard", (X1 - 0.14, 1.7, (Z0 + Z1) / 2), (0.06, 1.2, 3.4), (0.12, 0.25, 0.18, 1), collider=False),
    ] + bottles


def lab():
    door = {"prefab": "prefabs/Door", "id": "LabDoor", "position": [X0, 0, DOOR_Z[1]], "rotation": [0, 90, 0]}
    return group("Lab", [
        box("LabFloor", ((X0 + X1) / 2, -0.05, (Z0 + Z1) / 2), (W, 0.1, D), FLOOR),
        box("LabPath", (X0 - 3, -0.1, (Z0 + Z1) / 2), (6, 0.2, 2.4), (0.62, 0.6, 0.56, 1)),
        door,
    ] + walls() + furniture())
