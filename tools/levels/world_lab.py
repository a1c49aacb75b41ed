"""The science lab (its plot in common.AREAS): floor, walls with a door from the yard on the west
side, the teacher's demonstration bench at the front, two rows of student benches, a sink, a shelf
of bottles, the goggles hook by the door and the blackboard. Levels name these as "@/World/ID"."""
from common import AREAS, decor, finished, group, model

(X0, Z0), (W, D) = AREAS["lab"]
X1, Z1 = X0 + W, Z0 + D
DOOR_Z = (5.0, 7.0)  # the doorway in the west wall, from the yard
HEIGHT = 3.0


def wall(id, pos, size):
    return finished(id, pos, size, "lab", tag="Wall")


def walls():
    mid_z = (Z0 + Z1) / 2
    south_len = DOOR_Z[0] - Z0
    north_len = Z1 - DOOR_Z[1]
    return [
        wall("LabWallWestS", (X0, HEIGHT / 2, Z0 + south_len / 2), (0.2, HEIGHT, south_len)),
        wall("LabWallWestN", (X0, HEIGHT / 2, DOOR_Z[1] + north_len / 2), (0.2, HEIGHT, north_len)),
        wall("LabLintel", (X0, HEIGHT - 0.25, mid_z), (0.2, 0.5, DOOR_Z[1] - DOOR_Z[0])),
        wall("LabWallEast", (X1, HEIGHT / 2, mid_z), (0.2, HEIGHT, D)),
        wall("LabWallSouth", ((X0 + X1) / 2, HEIGHT / 2, Z0), (W, HEIGHT, 0.2)),
        wall("LabWallNorth", ((X0 + X1) / 2, HEIGHT / 2, Z1), (W, HEIGHT, 0.2)),
    ]


def bench(id, x, z, length, mesh):
    return group(id, [model(id + "Body", (0, 0.42, 0), (0.9, 0.84, length), mesh)], pos=(x, 0, z))


def furniture():
    return [
        bench("DemoBench", X0 + 9.2, (Z0 + Z1) / 2, 3.0, "demo_bench"),
        bench("BenchSouth", X0 + 4.5, Z0 + 2.2, 3.4, "lab_bench"),
        bench("BenchNorth", X0 + 4.5, Z1 - 2.2, 3.4, "lab_bench"),
        model("LabSink", (X1 - 0.5, 0.45, Z0 + 1.2), (0.8, 0.9, 1.2), "lab_sink", yaw=-90),  # facing the room
        # The shelf of bottles on the north wall and the goggles board on the south one.
        decor("LabShelf", (X0 + 5.7, 0, Z1 - 0.3), "lab_shelf", yaw=180),
        decor("GoggleHook", (X0 + 2.2, 0, Z0 + 0.11), "goggle_hook"),
        decor("LabBoard", (X1 - 0.14, 0, (Z0 + Z1) / 2), "blackboard", yaw=-90),
    ]


def lab():
    door = {"prefab": "prefabs/Door", "id": "LabDoor", "position": [X0, 0, DOOR_Z[1]], "rotation": [0, 90, 0]}
    return group("Lab", [
        finished("LabFloor", ((X0 + X1) / 2, -0.05, (Z0 + Z1) / 2), (W, 0.1, D), "lab"),
        # From the canteen's east wall to the lab's door.
        finished("LabPath", (X0 - 2, -0.1, (Z0 + Z1) / 2), (4, 0.2, 2.4), "paving"),
        door,
    ] + walls() + furniture())
