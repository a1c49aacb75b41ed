"""The world's pieces the levels walk through, written to assets/scenes/world/World.json and
included in the play scene's Environment: the ground, the furniture of the bedroom and the
kitchen, the porch and front door of the home, the garden with its flower beds, tap, gate and
bicycle, the crossing street with the bus stop, the path to the school gate, the school fence and
its gate door. Levels name these as "@/World/ID"."""
from common import GENERATED, area_lights, box, decor, finished, group, model
from world_canteen import canteen
from world_clinic import clinic
from world_corridor import corridor
from world_shop import shop
from world_arcade import arcade
from world_court import court

ASPHALT = (0.25, 0.25, 0.27, 1)
STRIPE = (0.95, 0.95, 0.92, 1)
FLOWER_BEDS = [(-33, 11), (-29, 12), (-25, 11)]  # x, z of the garden's beds


def door(id, pos, yaw):
    o = {"prefab": "prefabs/Door", "id": id, "position": list(pos)}
    if yaw:
        o["rotation"] = [0, yaw, 0]
    return o


def home_front():
    # The kitchen's north wall leaves a 2 m doorway at x -27..-25; the porch joins it to the garden.
    return group("HomeFront", [
        finished("Porch", (-26, -0.1, 1.0), (8, 0.2, 2.0), "paving"),  # between the kitchen's floor and the garden's
        door("HomeFrontDoor", (-27, 0, 0), 0),
        decor("HomeFrontDoorFrame", (-27, 0, 0), "front_door"),
    ])


def street():
    stripes = [box("CrossingStripe%d" % i, (-6, 0.012, 5.6 + i * 1.2), (3.6, 0.01, 0.5), STRIPE, collider=False)
               for i in range(5)]
    return group("Street", [
        box("CrossStreet", (-6, -0.095, 9), (4, 0.2, 30), ASPHALT),
        finished("GatePath", (-1, -0.1, 8), (2.0, 0.2, 6), "paving"),  # from the road's edge to the yard's
        model("SchoolFenceN", (0, 1.0, 15), (0.2, 2.0, 12), "school_fence", tag="Wall"),
        model("SchoolFenceS", (0, 1.0, 5.5), (0.2, 2.0, 3), "school_fence_short", tag="Wall"),
        model("GatePostN", (0, 1.3, 9.1), (0.3, 2.6, 0.3), "gate_post"),
        model("GatePostS", (0, 1.3, 6.9), (0.3, 2.6, 0.3), "gate_post"),
        decor("SchoolSign", (0, 2.65, 8), "school_sign", yaw=90),  # on the gate posts' caps
        door("SchoolGateDoor", (0, 0, 9), 90),
        yard_path(),
    ] + stripes)


def yard_path():
    """The paved way across the school yard from the gate to the classroom's door step, walkable,
    so that characters and footprint trails can cross the yard."""
    # Its top a few millimetres over the yard's floor, which it crosses.
    return finished("YardPath", (10.1, -0.095, 7.1), (19.8, 0.2, 3.0), "paving", walkable=True)


def ground():
    # Under every floor, a hand's breadth lower: a player who steps off a path lands on grass and
    # can walk back, instead of falling out of the world with the level unwinnable.
    # It reaches the school's far plots too (x up to 100, z up to 80; see common.AREAS).
    return box("Ground", (20, -0.25, 20), (160, 0.2, 120), (0.42, 0.58, 0.33, 1))


def home_furniture():
    return group("HomeFurniture", [
        model("Bed", (-36.5, 0.3, -6), (1.6, 0.6, 2.4), "bed"),
        model("Desk", (-31.2, 0.4, -7), (1.4, 0.8, 0.8), "desk"),
        decor("DeskChair", (-31.0, 0, -6.35), "home_chair", yaw=170),
        # The washstand faces the room (-x), its mirror on the wall behind it.
        model("Sink", (-30.45, 0.45, -1.5), (0.6, 0.9, 1.0), "sink", yaw=-90),
        model("KitchenTable", (-26, 0.4, -3), (2.0, 0.8, 1.2), "kitchen_table"),
        # Along the kitchen's east wall, facing into the room.
        model("Fridge", (-22.45, 0.9, -7.2), (0.7, 1.8, 0.7), "fridge", yaw=-90),
        model("Stove", (-22.4, 0.45, -5.9), (0.6, 0.9, 1.2), "stove", yaw=-90),
    ])


def garden_gate():
    return group("GardenGate", [decor("GardenGatePickets", (0, 0, 0), "garden_gate")], pos=(-26, 0, 5.4))


def bicycle():
    # The bicycle points east (+x); its front wheel is an object of its own, which level 1's flat
    # tyre lets down onto its rim.
    return group("Bicycle", [
        {"id": "BikeFrame", "position": [0.2, 0, 0], "rotation": [0, 90, 0],
         "components": [{"type": "MeshRenderer", "fields": {"mesh": "models/bicycle.glb#Bicycle"}}]},
        {"id": "FrontWheel", "position": [0.7, 0.35, 0], "rotation": [90, 0, 0],
         "components": [{"type": "MeshRenderer", "fields": {"mesh": "models/bicycle.glb#FrontWheel"}}]},
        {"id": "BikeBody", "position": [0, 0.5, 0], "scale": [2.0, 1.0, 0.4],
         "components": [{"type": "BoxCollider", "fields": {}}]},
    ], pos=(-24.0, 0, 4.2))


def garden():
    beds = [model("FlowerBed%d" % i, (x, 0.15, z), (2, 0.3, 1), "flower_bed") for i, (x, z) in enumerate(FLOWER_BEDS)]
    return group("GardenFurniture", beds + [
        model("Tap", (-37.3, 0.5, 6.0), (0.3, 1.0, 0.3), "tap", yaw=90),  # the spout towards the garden
        garden_gate(),
        bicycle(),
    ])


def bus_stop():
    return group("BusStop", [
        decor("BusStopPole", (-12.2, 0, 10.7), "bus_stop"),
    ])


# The houses along the road to school (where each stands, its front towards the road) and the trees
# along the road and the street to town.
HOUSES = [((-18.4, -6.5), 0), ((-11.3, -6.5), 0)]
TREES = [(-20.0, 12.8), (-16.0, 12.8), (-9.4, 12.8), (-9.4, 17.0), (-9.4, 21.5), (-2.4, 14.0), (-2.4, 18.5)]


def neighbourhood():
    """The neighbours' houses south of the road and the trees by the road; each house's walls and
    each trunk stop the player and the follow camera."""
    out = []
    for i, ((x, z), yaw) in enumerate(HOUSES):
        out.append(model("House%d" % i, (x, 3.0, z + 3.0), (7.0, 6.0, 6.0), "house", yaw=yaw, tag="Wall"))
    for i, (x, z) in enumerate(TREES):
        out.append(model("Tree%d" % i, (x, 1.2, z), (0.35, 2.4, 0.35), "tree"))
    return group("Neighbourhood", out)


def world_file():
    root = {"name": "World", "children": [ground(), home_front(), street(), home_furniture(), garden(), bus_stop(),
                                          neighbourhood(), area_lights()]}
    root["children"].append(__import__("world_lab").lab())
    root["children"].append(__import__("world_track").track())
    root["children"].append(canteen())
    root["children"].append(corridor())
    root["children"].append(clinic())
    root["children"].append(shop())
    root["children"].append(__import__("world_classroom").classroom())
    root["children"].append(arcade())
    root["children"].append(court())
    root["children"].append(__import__("world_library").library())
    root["children"].append(__import__("world_garden").garden())
    root["children"].append(__import__("world_hall").hall())
    return {"generated": GENERATED, "object": root}
