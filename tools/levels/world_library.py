"""The school library, north of the classroom: a quiet room with three rows of bookshelves in the
east half (each row split by a cross aisle at the door's height), two reading tables with their
chairs in the west half, the librarian's desk beside the door, and a doorway with its door in the
west wall from the yard. Levels name its pieces as "@/World/ID"."""
from common import decor, finished, group, model
from rooms import plot, walkable_floor, walls_with_west_door

X0, Z0, X1, Z1 = plot("library")
DOOR_Z = (6.0, 8.0)  # the doorway in the west wall, measured from the plot's south edge
AISLE_Z = Z0 + 7.0  # the cross aisle from the door runs east along this line

SHELF_X = (X0 + 8.5, X0 + 11.0, X0 + 13.5)  # the rows of shelves, each running north-south
SHELF_Z = (Z0 + 3.0, Z0 + 11.0)  # centres of the south and north halves of each row
SHELF_LENGTH, SHELF_DEPTH, SHELF_HEIGHT = 4.4, 0.6, 2.0
TABLES = [(X0 + 5.0, Z0 + 3.0), (X0 + 5.0, Z0 + 11.0)]  # centres of the reading tables
TABLE_TOP = 0.76
LIBRARIAN_DESK = (X0 + 2.2, Z0 + 10.0)


def shelf_id(row, half):
    return "Shelf%d%s" % (row, "SN"[half])


def face_x(row, side):
    """The x of the west (side -1) or east (side +1) face of a row of shelves."""
    return SHELF_X[row] + side * SHELF_DEPTH / 2


def shelves():
    out = []
    for row, x in enumerate(SHELF_X):
        for half, z in enumerate(SHELF_Z):
            out.append(model(shelf_id(row, half), (x, SHELF_HEIGHT / 2, z),
                             (SHELF_DEPTH, SHELF_HEIGHT, SHELF_LENGTH), "bookshelf", yaw=180 * (half % 2)))
    return out


def tables():
    out = []
    for i, (x, z) in enumerate(TABLES):
        out.append(model("ReadingTable%d" % i, (x, TABLE_TOP / 2, z), (1.4, TABLE_TOP, 2.6), "reading_table"))
        for j, dz in enumerate((-0.65, 0.65)):  # the chairs face the table
            out.append(model("ReadingChair%dW%d" % (i, j), (x - 1.05, 0.23, z + dz), (0.45, 0.46, 0.45),
                             "library_chair", yaw=90))
            out.append(model("ReadingChair%dE%d" % (i, j), (x + 1.05, 0.23, z + dz), (0.45, 0.46, 0.45),
                             "library_chair", yaw=-90))
    return out


def librarian_desk():
    x, z = LIBRARIAN_DESK
    return [
        model("LibrarianDesk", (x, 0.45, z), (1.0, 0.9, 2.2), "librarian_desk"),  # the returns tray on it
        model("LibrarianChair", (x - 0.9, 0.23, z), (0.45, 0.46, 0.45), "library_chair", yaw=90),
        decor("QuietSign", (X0 + 0.13, 0, Z0 + 10.0), "quiet_sign", yaw=90),  # on the west wall
    ]


def library():
    door = (Z0 + DOOR_Z[0], Z0 + DOOR_Z[1])
    return group("Library", [
        walkable_floor("LibraryFloor", X0, Z0, X1, Z1, "library", top=0.005),  # over the yard's corner
        # The yard is grass up to the wall; a step of paving leads to the door.
        finished("LibraryDoorStep", (X0 - 1.0, -0.1, sum(door) / 2), (2.0, 0.2, door[1] - door[0]), "paving"),
    ] + walls_with_west_door("Library", X0, Z0, X1, Z1, door, "library") + shelves() + tables() + librarian_desk())
