"""World pieces the first levels walk through: the porch and front door of the home, the crossing
street, the path to the school gate, the school fence and its gate door."""
from common import box, group

WALL = (0.82, 0.8, 0.74, 1)
FENCE = (0.3, 0.42, 0.3, 1)
PAVING = (0.62, 0.6, 0.56, 1)
ASPHALT = (0.25, 0.25, 0.27, 1)
STRIPE = (0.95, 0.95, 0.92, 1)


def door(id, pos, yaw):
    o = {"prefab": "prefabs/Door", "id": id, "position": list(pos)}
    if yaw:
        o["rotation"] = [0, yaw, 0]
    return o


def home_front():
    # The kitchen's north wall leaves a 2 m doorway at x -27..-25; the porch joins it to the garden.
    return group("HomeFront", [
        box("Porch", (-26, -0.1, 1.0), (8, 0.2, 2.4), PAVING),
        door("HomeFrontDoor", (-27, 0, 0), 0),
    ])


def street():
    stripes = [box("CrossingStripe%d" % i, (-6, 0.012, 5.6 + i * 1.2), (3.6, 0.01, 0.5), STRIPE, collider=False)
               for i in range(5)]
    return group("Street", [
        box("CrossStreet", (-6, -0.095, 9), (4, 0.2, 30), ASPHALT),
        box("GatePath", (-1, -0.1, 8), (2.4, 0.2, 6), PAVING),
        box("SchoolFenceN", (0, 1.0, 15), (0.2, 2.0, 12), FENCE, tag="Wall"),
        box("SchoolFenceS", (0, 1.0, 5.5), (0.2, 2.0, 3), FENCE, tag="Wall"),
        box("GatePostN", (0, 1.3, 9.1), (0.3, 2.6, 0.3), WALL),
        box("GatePostS", (0, 1.3, 6.9), (0.3, 2.6, 0.3), WALL),
        box("SchoolSign", (0, 2.9, 8), (0.15, 0.5, 2.6), (0.2, 0.3, 0.6, 1), collider=False),
        door("SchoolGateDoor", (0, 0, 9), 90),
    ] + stripes)


def ground():
    # Under every floor, a hand's breadth lower: a player who steps off a path lands on grass and
    # can walk back, instead of falling out of the world with the level unwinnable.
    return box("Ground", (-5, -0.25, 5), (110, 0.2, 80), (0.42, 0.58, 0.33, 1))


def add(environment):
    """Puts the pieces into the Environment, replacing earlier copies of them."""
    pieces = [ground(), home_front(), street()]
    ids = {p["id"] for p in pieces}
    environment["children"] = [c for c in environment["children"] if c.get("id") not in ids] + pieces
