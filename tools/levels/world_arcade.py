"""The town arcade: a hall on the north side of the town road with its door to the street, the
token counter, a row of game cabinets and a space by the east wall where a level sets its slot
machine. Its plot is common.AREAS["arcade"]."""
from common import AREAS, decor, finished, group, model

HEIGHT = 3.0

(X0, Z0), (W, D) = AREAS["arcade"]
X1, Z1 = X0 + W, Z0 + D
DOOR_X = X0 + 6  # the doorway in the south wall runs from here 2 m east


def door(id, pos):
    return {"prefab": "prefabs/Door", "id": id, "position": list(pos)}


def wall(id, pos, size):
    return finished(id, pos, size, "arcade", tag="Wall")


def walls():
    mid_z = (Z0 + Z1) / 2
    west_of_door = DOOR_X - X0
    east_of_door = X1 - DOOR_X - 2
    return [
        wall("ArcadeWallN", ((X0 + X1) / 2, HEIGHT / 2, Z1), (W, HEIGHT, 0.2)),
        wall("ArcadeWallW", (X0, HEIGHT / 2, mid_z), (0.2, HEIGHT, D)),
        wall("ArcadeWallE", (X1, HEIGHT / 2, mid_z), (0.2, HEIGHT, D)),
        wall("ArcadeWallSW", (X0 + west_of_door / 2, HEIGHT / 2, Z0), (west_of_door, HEIGHT, 0.2)),
        wall("ArcadeWallSE", (X1 - east_of_door / 2, HEIGHT / 2, Z0), (east_of_door, HEIGHT, 0.2)),
        wall("ArcadeLintel", (DOOR_X + 1, HEIGHT - 0.25, Z0), (2, 0.5, 0.2)),
        decor("ArcadeSign", (DOOR_X + 1, HEIGHT, Z0), "arcade_sign", yaw=180),  # on the wall's top, to the street
    ]


def furniture():
    cabinets = []
    for i in range(3):
        x = X0 + 4 + i * 2.2
        cabinets.append(model("ArcadeCabinet%d" % i, (x, 0.9, Z1 - 0.7), (1.2, 1.8, 0.8), "arcade_cabinet", yaw=180))
    return [
        model("ArcadeCounter", (X0 + 1.2, 0.55, Z0 + 7), (1.0, 1.1, 3.0), "arcade_counter"),  # served from the east
    ] + cabinets


def arcade():
    return group("Arcade", [
        finished("ArcadeFloor", ((X0 + X1) / 2, -0.1, (Z0 + Z1) / 2), (W, 0.2, D), "arcade"),
        finished("ArcadeStep", (DOOR_X + 1, -0.1, Z0 - 1.5), (3, 0.2, 3), "paving"),
        door("ArcadeDoor", (DOOR_X, 0, Z0)),
    ] + walls() + furniture())
