"""The corner shop and its forecourt: the shop room in the east of the plot (shelves along its
north wall, the till by the door), its door in the west wall, and the paved forecourt in the west
of the plot where cars pull in. Levels name its pieces as "@/World/ID"."""
from common import decor, group, model
from rooms import plot, walkable_floor, walls_with_west_door

X0, Z0, X1, Z1 = plot("shop")
SHOP_X0 = X0 + 6.0  # the shop's west wall; the forecourt lies west of it
DOOR_Z = (5.0, 7.0)  # the shop's doorway, measured from the plot's south edge
SHELVES = [SHOP_X0 + 2.0, SHOP_X0 + 4.5, SHOP_X0 + 7.0]  # shelf centres (x) along the north wall


def furniture():
    out = []
    for i, x in enumerate(SHELVES):
        out.append(model("ShopShelf%d" % i, (x, 0.8, Z1 - 0.45), (2.0, 1.6, 0.6), "shop_shelf", yaw=180))
    out.append(model("ShopTill", (SHOP_X0 + 1.5, 0.5, Z0 + 2.0), (1.6, 1.0, 0.8), "shop_till"))
    out.append(decor("ShopSign", (SHOP_X0 - 0.13, 0, Z0 + 6.0), "shop_sign", yaw=-90))  # over the door, outside
    return out


def shop():
    walls = walls_with_west_door("Shop", SHOP_X0, Z0, X1, Z1, (Z0 + DOOR_Z[0], Z0 + DOOR_Z[1]), "shop")
    return group("CornerShop", [walkable_floor("ShopFloor", SHOP_X0, Z0, X1, Z1, "shop"),
                                walkable_floor("ShopForecourt", X0, Z0, SHOP_X0, Z1, "paving")] + walls + furniture())
