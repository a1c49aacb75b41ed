"""The world's pieces the levels walk through, written to assets/scenes/world/World.json and
included in the play scene's Environment: the ground, the furniture of the bedroom and the
kitchen, the porch and front door of the home, the garden with its flower beds, tap, gate and
bicycle, the crossing street with the bus stop, the path to the school gate, the school fence and
its gate door. Levels name these as "@/World/ID"."""
from common import GENERATED, box, group
from world_canteen import canteen
from world_clinic import clinic
from world_corridor import corridor
from world_shop import shop
from world_arcade import arcade
from world_court import court

WALL = (0.82, 0.8, 0.74, 1)
FENCE = (0.3, 0.42, 0.3, 1)
PAVING = (0.62, 0.6, 0.56, 1)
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
        yard_path(),
    ] + stripes)


def yard_path():
    """The paved way across the school yard from the gate to the classroom's door step, walkable,
    so that characters and footprint trails can cross the yard."""
    o = box("YardPath", (10.1, -0.1, 7.1), (19.8, 0.2, 3.0), PAVING)
    o["components"][1]["fields"]["walkable"] = True
    return o


def ground():
    # Under every floor, a hand's breadth lower: a player who steps off a path lands on grass and
    # can walk back, instead of falling out of the world with the level unwinnable.
    # It reaches the school's far plots too (x up to 100, z up to 80; see common.AREAS).
    return box("Ground", (20, -0.25, 20), (160, 0.2, 120), (0.42, 0.58, 0.33, 1))


def home_furniture():
    return group("HomeFurniture", [
        box("Bed", (-36.5, 0.3, -6), (1.6, 0.6, 2.4), (0.35, 0.45, 0.75, 1)),
        box("Pillow", (-36.5, 0.68, -7.0), (1.2, 0.16, 0.45), (0.95, 0.95, 0.98, 1), collider=False),
        box("Desk", (-31.2, 0.4, -7), (1.4, 0.8, 0.8), (0.6, 0.45, 0.3, 1)),
        box("Sink", (-30.45, 0.45, -1.5), (0.6, 0.9, 1.0), (0.9, 0.92, 0.95, 1)),
        box("Basin", (-30.45, 0.91, -1.45), (0.36, 0.04, 0.56), (0.7, 0.8, 0.88, 1), collider=False),
        box("Mirror", (-30.12, 1.7, -1.5), (0.04, 0.6, 0.8), (0.75, 0.88, 0.95, 1), collider=False),
        box("KitchenTable", (-26, 0.4, -3), (2.0, 0.8, 1.2), (0.7, 0.55, 0.35, 1)),
    ])


def garden_gate():
    white = (0.95, 0.95, 0.9, 1)
    pickets = [box("GardenGatePicket%d" % i, (-0.7 + i * 0.28, 0.5, 0), (0.1, 1.0, 0.05), white, collider=False)
               for i in range(6)]
    return group("GardenGate", pickets + [
        box("GardenGatePostW", (-0.95, 0.6, 0), (0.14, 1.2, 0.14), white, collider=False),
        box("GardenGatePostE", (0.95, 0.6, 0), (0.14, 1.2, 0.14), white, collider=False),
        box("GardenGateRailTop", (0, 0.8, 0), (1.8, 0.08, 0.06), white, collider=False),
        box("GardenGateRailLow", (0, 0.3, 0), (1.8, 0.08, 0.06), white, collider=False),
    ], pos=(-26, 0, 5.4))


def bicycle():
    return group("Bicycle", [
        box("BikeFrame", (0, 0.55, 0), (1.3, 0.08, 0.08), (0.8, 0.2, 0.2, 1), collider=False),
        box("BikeSeat", (-0.35, 0.8, 0), (0.3, 0.06, 0.14), (0.15, 0.15, 0.15, 1), collider=False),
        box("BikeBars", (0.55, 0.85, 0), (0.06, 0.06, 0.5), (0.7, 0.7, 0.72, 1), collider=False),
        box("BackWheel", (-0.7, 0.35, 0), (0.7, 0.06, 0.7), (0.12, 0.12, 0.12, 1), collider=False,
            mesh="cylinder", rot=(90, 0, 0)),
        box("FrontWheel", (0.7, 0.35, 0), (0.7, 0.06, 0.7), (0.12, 0.12, 0.12, 1), collider=False,
            mesh="cylinder", rot=(90, 0, 0)),
        {"id": "BikeBody", "position": [0, 0.5, 0], "scale": [2.0, 1.0, 0.4],
         "components": [{"type": "BoxCollider", "fields": {}}]},
    ], pos=(-24.0, 0, 4.2))


def garden():
    beds = [box("FlowerBed%d" % i, (x, 0.15, z), (2, 0.3, 1), (0.4, 0.28, 0.18, 1))
            for i, (x, z) in enumerate(FLOWER_BEDS)]
    return group("GardenFurniture", beds + [
        box("Tap", (-37.3, 0.5, 6.0), (0.3, 1.0, 0.3), (0.6, 0.6, 0.65, 1)),
        box("TapHead", (-37.1, 0.95, 6.0), (0.3, 0.08, 0.08), (0.7, 0.7, 0.75, 1), collider=False),
        garden_gate(),
        bicycle(),
    ])


def bus_stop():
    return group("BusStop", [
        box("BusStopPole", (-12.2, 1.2, 10.7), (0.08, 2.4, 0.08), (0.6, 0.6, 0.62, 1), collider=False),
        box("BusStopSign", (-12.2, 2.3, 10.7), (0.5, 0.35, 0.05), (0.2, 0.5, 0.9, 1), collider=False),
        box("BusTimetable", (-11.7, 1.3, 10.75), (0.6, 0.8, 0.05), (0.95, 0.95, 0.9, 1), collider=False),
    ])


def world_file():
    root = {"name": "World", "children": [ground(), home_front(), street(), home_furniture(), garden(), bus_stop()]}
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
