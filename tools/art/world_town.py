"""The street and the town: house fronts, trees, a car, the bus stop, the shop's shelves and till,
the arcade's cabinets and slot machine, the clinic's bed. Each stands on its origin facing +z."""
from kit import ball, box, ring, tube
from world_parts import EDGE, legs, save, slab, start


def house():
    """A two-storey house 7 m wide (x) and 6 m deep (z), its front door and windows at +z."""
    start()
    w, d, h = 7.0, 6.0, 5.4
    parts = [
        box((0, 0.2, 0), (w + 0.2, 0.4, d + 0.2), "brick", bevel=0.02),
        box((0, h / 2, 0), (w, h, d), "plaster", bevel=0.03),
        box((0, h / 2, 0), (w + 0.06, 0.12, d + 0.06), "white"),
        slab((-w / 4 - 0.05, h + 0.95, 0), (w / 2 + 0.55, 0.16, d + 0.6), "roof", tilt_z=28, bevel=0.02),
        slab((w / 4 + 0.05, h + 0.95, 0), (w / 2 + 0.55, 0.16, d + 0.6), "roof", tilt_z=-28, bevel=0.02),
        box((0, h + 0.95, d / 2 - 0.01), (w - 0.3, 1.8, 0.04), "plaster"),
        box((0, h + 0.95, -d / 2 + 0.01), (w - 0.3, 1.8, 0.04), "plaster"),
        box((1.6, h + 1.3, -1.0), (0.6, 1.4, 0.6), "brick", bevel=0.02),
        box((-1.6, 1.1, d / 2 + 0.02), (1.1, 2.2, 0.06), "darkwood", bevel=0.01),
        box((-1.6, 2.3, d / 2 + 0.4), (1.6, 0.08, 0.9), "roof", bevel=0.01),
        box((-1.2, 1.1, d / 2 + 0.07), (0.08, 0.08, 0.04), "gold"),
    ]
    for x, y in ((1.4, 1.5), (-1.6, 4.0), (1.4, 4.0)):
        parts += [
            box((x, y, d / 2 + 0.02), (1.3, 1.1, 0.05), "white", bevel=0.01),
            box((x, y, d / 2 + 0.05), (1.1, 0.9, 0.03), "glass"),
            box((x, y - 0.6, d / 2 + 0.1), (1.4, 0.06, 0.16), "white", bevel=0.01),
        ]
    for x in (-2.4, 2.4):
        parts += [box((x, 4.0, -d / 2 - 0.02), (1.1, 0.9, 0.05), "glass")]
    save(parts, "House", "house.glb")


def tree():
    """A round-topped tree about 4.5 m high."""
    start()
    parts = [
        tube((0, 0, 0), (0, 2.4, 0), 0.16, "bark", segments=7),
        tube((0, 1.6, 0), (0.5, 2.4, 0.1), 0.07, "bark", segments=6),
        ball((0, 3.1, 0), (2.4, 2.0, 2.4), "leaf", segments=9, rings=6),
        ball((0.6, 2.6, 0.4), (1.5, 1.3, 1.5), "leafdark", segments=8, rings=5),
        ball((-0.5, 3.7, -0.3), (1.4, 1.2, 1.4), "leaf", segments=8, rings=5),
    ]
    save(parts, "Tree", "tree.glb")


def car():
    """A small hatchback 1.7 m wide and 3.8 m long, its nose towards +z."""
    start()
    parts = [
        box((0, 0.55, 0), (1.7, 0.55, 3.8), "carblue", bevel=0.08),
        box((0, 1.08, -0.35), (1.5, 0.55, 2.0), "carblue", bevel=0.08),
        box((0, 1.1, 0.64), (1.36, 0.42, 0.04), "glass"),
        box((0, 1.1, -1.36), (1.36, 0.42, 0.04), "glass"),
        box((-0.76, 1.1, -0.35), (0.02, 0.4, 1.8), "glass"),
        box((0.76, 1.1, -0.35), (0.02, 0.4, 1.8), "glass"),
        box((0, 0.4, 1.92), (1.6, 0.18, 0.08), "steel", bevel=0.02),
        box((0, 0.4, -1.92), (1.6, 0.18, 0.08), "steel", bevel=0.02),
        box((-0.6, 0.66, 1.91), (0.3, 0.14, 0.04), "white"),
        box((0.6, 0.66, 1.91), (0.3, 0.14, 0.04), "white"),
        box((-0.6, 0.66, -1.91), (0.3, 0.14, 0.04), "red"),
        box((0.6, 0.66, -1.91), (0.3, 0.14, 0.04), "red"),
    ]
    for x in (-0.78, 0.78):
        for z in (-1.2, 1.2):
            parts += [ring((x, 0.33, z), 0.24, 0.09, "tyre"), tube((x - 0.04, 0.33, z), (x + 0.04, 0.33, z), 0.14, "metal")]
    save(parts, "Car", "car.glb")


def bus_stop():
    """The stop's pole with its sign at the origin, the timetable beside it (+x) and a bench behind."""
    start()
    parts = [
        tube((0, 0, 0), (0, 2.5, 0), 0.04, "steel"),
        box((0, 2.3, 0), (0.5, 0.35, 0.05), "sign", bevel=0.01),
        box((0, 2.3, 0.03), (0.3, 0.18, 0.01), "white"),
        box((0.5, 1.3, 0.05), (0.6, 0.8, 0.05), "white", bevel=0.01),
        box((0.5, 1.3, 0.08), (0.5, 0.66, 0.01), "sign"),
        tube((0.25, 0, 0.05), (0.25, 0.95, 0.05), 0.025, "steel"),
        tube((0.75, 0, 0.05), (0.75, 0.95, 0.05), 0.025, "steel"),
        box((1.6, 0.45, -0.6), (1.6, 0.06, 0.4), "wood", bevel=0.01),
    ] + [box((1.6 + x, 0.21, -0.6), (0.06, 0.42, 0.36), "steel") for x in (-0.7, 0.7)]
    save(parts, "BusStop", "bus_stop.glb")


def shop_shelf():
    """A 2 m shelf unit, 1.6 m high and 0.6 m deep, stocked towards +z."""
    start()
    parts = [
        box((0, 0.8, -0.27), (2.0, 1.6, 0.06), "steel", bevel=0.01),
        box((-0.98, 0.8, 0), (0.04, 1.6, 0.6), "steel"),
        box((0.98, 0.8, 0), (0.04, 1.6, 0.6), "steel"),
        box((0, 0.05, 0), (2.0, 0.1, 0.6), "steel"),
    ]
    goods = ["red", "caryellow", "bookgreen", "sign", "white", "orange"]
    for level, y in enumerate((0.12, 0.52, 0.92, 1.32)):
        parts.append(box((0, y, 0.02), (1.92, 0.03, 0.56), "white", bevel=0.005))
        for k in range(6):
            h = 0.18 + 0.05 * ((k + level) % 3)
            parts.append(box((-0.78 + k * 0.31, y + 0.015 + h / 2, 0.05), (0.24, h, 0.3),
                             goods[(k + level * 2) % len(goods)], bevel=0.02))
    save(parts, "ShopShelf", "shop_shelf.glb")


def shop_till():
    """The counter 1.6 m long, 1 m high and 0.8 m deep, with the till on it."""
    start()
    parts = [
        box((0, 0.48, 0), (1.6, 0.96, 0.8), "wood", bevel=EDGE),
        box((0, 0.98, 0), (1.66, 0.05, 0.86), "lightwood", bevel=0.01),
        box((0, 0.5, 0.41), (1.4, 0.7, 0.02), "red"),
        box((0.4, 1.1, 0), (0.4, 0.2, 0.35), "steel", bevel=0.03),
        box((0.4, 1.25, -0.1), (0.3, 0.15, 0.04), "screen"),
        box((-0.4, 1.03, 0.1), (0.5, 0.04, 0.3), "glass"),
    ]
    save(parts, "ShopTill", "shop_till.glb")


def arcade_cabinet():
    """A game cabinet 1.2 m wide, 1.8 m high and 0.8 m deep, its screen and buttons at +z."""
    start()
    parts = [
        box((0, 0.9, -0.05), (1.2, 1.8, 0.7), "purple", bevel=0.03),
        box((0, 1.35, 0.32), (0.9, 0.6, 0.04), "screen"),
        box((0, 0.95, 0.3), (1.2, 0.12, 0.3), "navy", bevel=0.02),
        box((0, 1.78, 0.32), (1.1, 0.2, 0.06), "gold", bevel=0.01),
    ] + [ball((x, 1.03, 0.34), (0.07, 0.05, 0.07), c) for x, c in ((-0.3, "red"), (-0.15, "caryellow"), (0.2, "sign"))]
    save(parts, "ArcadeCabinet", "arcade_cabinet.glb")


def slot_machine():
    """The slot machine: a cabinet 1.0 m wide with its three reel windows and the lever on its right."""
    start()
    parts = [
        box((0, 0.8, 0), (1.0, 1.6, 0.7), "red", bevel=0.04),
        box((0, 1.7, 0), (1.0, 0.2, 0.7), "gold", bevel=0.04),
        box((0, 1.2, 0.36), (0.8, 0.36, 0.02), "white"),
        box((0, 0.7, 0.38), (0.9, 0.1, 0.12), "gold", bevel=0.02),
        tube((0.52, 1.0, 0), (0.62, 1.0, 0), 0.04, "metal"),
        tube((0.62, 1.0, 0), (0.62, 1.5, 0), 0.025, "metal"),
        ball((0.62, 1.55, 0), (0.12, 0.12, 0.12), "red"),
    ] + [box((x, 1.2, 0.38), (0.2, 0.3, 0.01), "glass") for x in (-0.25, 0, 0.25)]
    save(parts, "SlotMachine", "slot_machine.glb")


def clinic_bed():
    """A clinic bed 1.0 x 2.2 m on a steel frame, 0.6 m high, its pillow at +z."""
    start()
    parts = legs(1.0, 2.2, 0.4, "steel", thick=0.05) + [
        box((0, 0.42, 0), (1.0, 0.06, 2.2), "steel", bevel=0.01),
        box((0, 0.52, 0), (0.95, 0.14, 2.15), "mint", bevel=0.03),
        box((0, 0.6, -0.1), (0.97, 0.03, 1.9), "sheet", bevel=0.01),
        box((0, 0.64, 0.8), (0.7, 0.12, 0.35), "sheet", bevel=0.04),
        box((0, 0.55, 1.12), (1.0, 0.6, 0.04), "steel", bevel=0.01),
    ]
    save(parts, "ClinicBed", "clinic_bed.glb")
