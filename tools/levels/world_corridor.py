"""The school corridor: a long hall with lockers along its north wall, classroom doors in its south
wall and a doorway at its west end. Levels name its pieces as "@/World/ID"."""
from common import decor, group, model
from rooms import plot, walkable_floor, walls_with_west_door

X0, Z0, X1, Z1 = plot("corridor")
DOOR_Z = (2.0, 4.0)  # the west doorway, measured from the plot's south edge


def lockers():
    out = []
    for i in range(12):
        x = X0 + 3.0 + i * 1.1
        out.append(model("Locker%d" % i, (x, 1.0, Z1 - 0.35), (1.0, 2.0, 0.5), "locker", yaw=180))
    return out


def class_doors():
    # The doors of classrooms 1-A and 1-B in the south wall, facing the corridor (the rooms behind
    # are other plots).
    return [decor("ClassDoor%d" % i, (x, 0, Z0 + 0.1), "class_door", part=part)
            for i, (x, part) in enumerate(((X0 + 6.0, "ClassDoor1A"), (X0 + 13.0, "ClassDoor1B")))]


def corridor():
    walls = walls_with_west_door("Corridor", X0, Z0, X1, Z1, (Z0 + DOOR_Z[0], Z0 + DOOR_Z[1]), "corridor")
    return group("SchoolCorridor", [walkable_floor("CorridorHallFloor", X0, Z0, X1, Z1, "corridor")] + walls
                 + class_doors() + lockers())
