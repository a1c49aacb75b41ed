"""The corner shop and its forecourt: the shop room in the east of the plot (shelves along its
north wall, the till by the door), its door in the west wall, and the paved forecourt in the west
of the plot where cars pull in. Levels name its pieces as "@/World/ID"."""
from common import box, group, model
from rooms import plot, walkable_floor, walls_with_west_door

X0, Z0, X1, Z1 = plot("shop")
SHOP_X0 = X0 + 6.0  # the shop's west wall; the forecourt lies west of it
FLOOR = (0.8, 0.78, 0.72, 1)
PAVING = (0.6, 0.6, 0.58, 1)
WALL = (0.95, 0.9, 0.8, 1)
DOOR_Z = (5.0, 7.0)  # the shop's doorway, measured from the plot's south edge
SHELVES = [SHOP_X0 + 2.0, SHOP_X0 + 4.5, SHOP_X0 + 7.0]  # shelf centres (x) along the north wall


def furniture():
    out = []
    for i, x in enumerate(SHELVES):
        out.append(model("ShopShelf%d" % i, (x, 0.8, Z1 - 0.45), (2.0, 1.6, 0.6), "shop_shelf", yaw=180))
    out.append(model("ShopTill", (SHOP_X0 + 1.5, 0.5, Z0 + 2.0), (1.6, 1.0, 0.8), "shop_till"))
    out.append(box("ShopSign", (SHOP_X0 - 0.12, 2.5, Z0 + 6.0), (0.05, 0.5, 2.4), (0.9, 0.25, 0.2, 1),
                   collider=False))
    return out


def shop():
    walls = walls_with_west_door("Shop", SHOP_X0, Z0, X1, Z1, (Z0 + DOOR_Z[0], Z0 + DOOR_Z[1]), WALL)
    return group("CornerShop", [walkable_floor("ShopFloor", SHOP_X0, Z0, X1, Z1, FLOOR),
                                walkable_floor("ShopForecourt", X0, Z0, SHOP_X0, Z1, PAVING)] + walls + furniture())
