"""The school hall, south of the lab: a floor, walls tagged "Wall" with a doorway and its door in
the west wall from the yard, a stage along the east wall with its steps and a lectern, rows of
chairs either side of an aisle that runs from the door to the stage, and banners on the walls.
Its plot is common.AREAS["hall"]; levels name its pieces as "@/World/ID"."""
from common import decor, finished, group, model
from rooms import plot, walkable_floor, walls_with_west_door

X0, Z0, X1, Z1 = plot("hall")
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
        model("HallStageStep", (STAGE_X - 0.3, STAGE_TOP / 4, AISLE_Z), (0.6, STAGE_TOP / 2, 2.4), "stage_step",
              yaw=-90),
        model("HallLectern", (STAGE_X + 1.4, STAGE_TOP + 0.55, AISLE_Z + 2.0), (0.6, 1.1, 0.8), "lectern"),
        decor("HallCurtain", (X1 - 0.2, 0, (Z0 + Z1) / 2), "hall_curtain", yaw=-90),
    ]


def banners():
    # Each hangs on the wall behind it, facing into the hall.
    return [
        decor("HallBannerStage", (X1 - 0.3, 0, AISLE_Z), "hall_banners", yaw=-90, part="BannerStage"),
        decor("HallBannerN0", (X0 + 5.0, 0, Z1 - 0.11), "hall_banners", yaw=180, part="BannerBlue"),
        decor("HallBannerN1", (X0 + 10.0, 0, Z1 - 0.11), "hall_banners", yaw=180, part="BannerGreen"),
        decor("HallBannerS0", (X0 + 5.0, 0, Z0 + 0.11), "hall_banners", part="BannerGreen"),
        decor("HallBannerS1", (X0 + 10.0, 0, Z0 + 0.11), "hall_banners", part="BannerBlue"),
    ]


def hall():
    walls = walls_with_west_door("Hall", X0, Z0, X1, Z1, DOOR_Z, "hall")
    return group("Hall", [
        walkable_floor("HallFloor", X0, Z0, X1, Z1, "hall"),
        finished("HallDoorStep", (X0 - 2.0, -0.1, AISLE_Z), (4.0, 0.2, 2.2), "paving"),
    ] + walls + stage() + chairs() + banners())
