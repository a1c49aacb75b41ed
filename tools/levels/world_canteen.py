"""The school canteen: a walled room with two long tables, benches and the serving counter, a
doorway with its door on the yard side (west). Levels name its pieces as "@/World/ID"."""
from common import group, model
from rooms import plot, walkable_floor, walls_with_west_door

X0, Z0, X1, Z1 = plot("canteen")
DOOR_Z = (6.0, 8.0)  # the doorway in the west wall, measured from the plot's south edge

TABLES = [(X0 + 7, Z0 + 4), (X0 + 7, Z0 + 10)]  # centres of the two long tables
COUNTER_X = X1 - 1.5


def furniture():
    out = []
    for i, (x, z) in enumerate(TABLES):
        out.append(model("CanteenTable%d" % i, (x, 0.4, z), (5, 0.8, 1.2), "canteen_table"))
        out.append(model("CanteenBench%dS" % i, (x, 0.22, z - 1.05), (5, 0.44, 0.4), "canteen_bench"))
        out.append(model("CanteenBench%dN" % i, (x, 0.22, z + 1.05), (5, 0.44, 0.4), "canteen_bench"))
    out.append(model("ServingCounter", (COUNTER_X, 0.5, Z0 + 7), (1.0, 1.0, 6), "serving_counter"))
    return out


def canteen():
    walls = walls_with_west_door("Canteen", X0, Z0, X1, Z1, (Z0 + DOOR_Z[0], Z0 + DOOR_Z[1]), "canteen")
    return group("Canteen", [walkable_floor("CanteenFloor", X0, Z0, X1, Z1, "canteen")] + walls + furniture())
