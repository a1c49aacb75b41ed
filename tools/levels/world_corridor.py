"""The school corridor: a long hall with lockers along its north wall, classroom doors in its south
wall and a doorway at its west end. Levels name its pieces as "@/World/ID"."""
from common import box, group, model
from rooms import plot, walkable_floor, walls_with_west_door

X0, Z0, X1, Z1 = plot("corridor")
FLOOR = (0.62, 0.64, 0.68, 1)
WALL = (0.86, 0.84, 0.78, 1)
DOOR_Z = (2.0, 4.0)  # the west doorway, measured from the plot's south edge


def lockers():
    out = []
    for i in range(12):
        x = X0 + 3.0 + i * 1.1
        out.append(model("Locker%d" % i, (x, 1.0, Z1 - 0.35), (1.0, 2.0, 0.5), "locker", yaw=180))
    return out


def class_doors():
    out = []
    # Classroom doors painted on the south wall (the rooms behind are other plots).
    for i, x in enumerate((X0 + 6.0, X0 + 13.0)):
        out.append(box("ClassDoor%d" % i, (x, 1.05, Z0 + 0.12), (1.2, 2.1, 0.04), (0.55, 0.38, 0.22, 1),
                       collider=False))
    return out


def corridor():
    walls = walls_with_west_door("Corridor", X0, Z0, X1, Z1, (Z0 + DOOR_Z[0], Z0 + DOOR_Z[1]), WALL)
    return group("SchoolCorridor", [walkable_floor("CorridorHallFloor", X0, Z0, X1, Z1, FLOOR)] + walls
                 + class_doors() + lockers())
