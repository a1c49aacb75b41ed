"""The classroom, east of the school yard: a floor, walls, the blackboard on the east wall with
the teacher's desk before it, three columns of students' desks and chairs in four rows with an
aisle down the middle, and a door from the yard's south-east corner (x 24, z 5..7). Levels name
its pieces as "@/World/Classroom/ID"."""
from common import box, decor, finished, group, model

WALL = (0.9, 0.88, 0.8, 1)

WEST, EAST, SOUTH, NORTH = 24.3, 36.0, 0.0, 12.0
DOOR_Z = (5.0, 7.0)  # the doorway in the west wall
DESK_X = (27.0, 29.4, 31.8)
DESK_Z = (2.0, 4.0, 8.0, 10.0)  # the aisle from the door runs along z 6


def desk_id(column, row):
    return "Desk%d%d" % (column, row)


def desks():
    out = []
    for c, x in enumerate(DESK_X):
        for r, z in enumerate(DESK_Z):
            # Pupils sit on the desks' west side, facing the blackboard (east).
            out.append(model(desk_id(c, r), (x, 0.38, z), (0.7, 0.76, 1.1), "student_desk", yaw=90))
            out.append(model("Chair%d%d" % (c, r), (x - 0.7, 0.23, z), (0.45, 0.46, 0.45), "student_chair", yaw=90))
    return out


def wall(id, pos, size):
    return finished(id, pos, size, "classroom", tag="Wall")


def walls():
    mid_x, width = (WEST + EAST) / 2, EAST - WEST
    south_len, north_len = DOOR_Z[0] - SOUTH, NORTH - DOOR_Z[1]
    return [
        wall("WallS", (mid_x, 1.5, SOUTH), (width, 3.0, 0.2)),
        wall("WallN", (mid_x, 1.5, NORTH), (width, 3.0, 0.2)),
        wall("WallE", (EAST, 1.5, (SOUTH + NORTH) / 2), (0.2, 3.0, NORTH - SOUTH)),
        wall("WallW0", (WEST, 1.5, SOUTH + south_len / 2), (0.2, 3.0, south_len)),
        wall("WallW1", (WEST, 1.5, DOOR_Z[1] + north_len / 2), (0.2, 3.0, north_len)),
        box("WallOverDoor", (WEST, 2.7, sum(DOOR_Z) / 2), (0.2, 0.6, DOOR_Z[1] - DOOR_Z[0]), WALL,
            collider=False),
    ]


def floor():
    """The room's floor, walkable: the characters of the lessons walk on it."""
    return finished("Floor", ((WEST + EAST) / 2, -0.09, (SOUTH + NORTH) / 2), (EAST - WEST, 0.2, NORTH - SOUTH),
                    "classroom", walkable=True)


def door_step():
    """Paving from the yard's path to the doorway, walkable like both."""
    return finished("DoorStep", (22.15, -0.1, sum(DOOR_Z) / 2), (4.3, 0.2, DOOR_Z[1] - DOOR_Z[0]), "paving",
                    walkable=True)


def classroom():
    door = {"prefab": "prefabs/Door", "id": "ClassroomDoor", "position": [WEST, 0, DOOR_Z[1]], "rotation": [0, 90, 0]}
    return group("Classroom", [
        floor(),
        # The yard and the corridor leave a strip of grass before the door; a step of paving bridges it.
        door_step(),
        decor("Blackboard", (EAST - 0.14, 0, 6.0), "blackboard", yaw=-90),
        model("TeacherDesk", (34.0, 0.4, 6.0), (0.9, 0.8, 1.8), "teacher_desk", yaw=-90),
        door,
    ] + walls() + desks())
