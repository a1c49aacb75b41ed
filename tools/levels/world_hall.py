"""The school hall, south of the lab: a floor, walls tagged "Wall" with a doorway and its door in
the west wall from the yard, a stage along the east wall with its steps and a lectern, rows of
chairs either side of an aisle that runs from the door to the stage, and banners on the walls.
Its plot is common.AREAS["hall"]; levels name its pieces as "@/World/ID"."""
from common import box, group, model
from rooms import plot, walkable_floor, walls_with_west_door

X0, Z0, X1, Z1 = plot("hall")
FLOOR = (0.7, 0.55, 0.38, 1)
WALL = (0.88, 0.86, 0.8, 1)
STAGE = (0.45, 0.3, 0.2, 1)
PAVING = (0.62, 0.6, 0.56, 1)
DOOR_Z = (Z0 + 5.0, Z0 + 7.0)  # the west doorway; the aisle runs east from it
AISLE_Z = sum(DOOR_Z) / 2
STAGE_X = X1 - 4.0  # the stage's front edge
STAGE_TOP = 0.5
ROW_X = (X0 + 5.0, X0 + 6.6, X0 + 8.2, X0 + 9.8)
SEAT_Z = (-1.9, -2.7, -3.5, -4.3)  # from the aisle's middle, on the south side; the north mirrors it


def chairs():
    out = []
    for r, x in enumerate(ROW_X):
        for side, sign in (("S", 1), ("N", -1)):
            for c, dz in enumerate(SEAT_Z):
                z = AISLE_Z - sign * dz
                # Facing the stage (east), their backs to the door.
                out.append(model("HallChair%s%d%d" % (side, r, c), (x, 0.23, z), (0.45, 0.46, 0.45), "hall_chair",
                                 yaw=90))
    return out


def stage():
    depth = X1 - STAGE_X
    return [
        model("HallStage", (STAGE_X + depth / 2, STAGE_TOP / 2, (Z0 + Z1) / 2), (depth, STAGE_TOP, Z1 - Z0 - 0.2),
              "hall_stage"),
        box("HallStageStep", (STAGE_X - 0.3, STAGE_TOP / 4, AISLE_Z), (0.6, STAGE_TOP / 2, 2.4), STAGE),
        model("HallLectern", (STAGE_X + 1.4, STAGE_TOP + 0.55, AISLE_Z + 2.0), (0.6, 1.1, 0.8), "lectern"),
        box("HallCurtain", (X1 - 0.15, 1.9, (Z0 + Z1) / 2), (0.1, 2.6, Z1 - Z0 - 0.4), (0.6, 0.12, 0.15, 1),
            collider=False),
    ]


def banners():
    gold, blue, green = (0.95, 0.78, 0.25, 1), (0.25, 0.4, 0.75, 1), (0.3, 0.6, 0.35, 1)
    return [
        box("HallBannerStage", (X1 - 0.25, 2.6, AISLE_Z), (0.04, 0.6, 5.0), gold, collider=False),
        box("HallBannerN0", (X0 + 5.0, 2.0, Z1 - 0.13), (1.0, 1.6, 0.03), blue, collider=False),
        box("HallBannerN1", (X0 + 10.0, 2.0, Z1 - 0.13), (1.0, 1.6, 0.03), green, collider=False),
        box("HallBannerS0", (X0 + 5.0, 2.0, Z0 + 0.13), (1.0, 1.6, 0.03), green, collider=False),
        box("HallBannerS1", (X0 + 10.0, 2.0, Z0 + 0.13), (1.0, 1.6, 0.03), blue, collider=False),
    ]


def hall():
    walls = walls_with_west_door("Hall", X0, Z0, X1, Z1, DOOR_Z, WALL)
    return group("Hall", [
        walkable_floor("HallFloor", X0, Z0, X1, Z1, FLOOR),
        box("HallDoorStep", (X0 - 2.0, -0.1, AISLE_Z), (4.0, 0.2, 2.2), PAVING),
    ] + walls + stage() + chairs() + banners())
