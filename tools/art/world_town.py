"""The street and the town: house fronts, trees, a car, the bus stop, the shop's shelves and till,
the arcade's cabinets and slot machine, the clinic's bed. Each stands on its origin facing +z."""
from kit import ball, box, ring, tube
from world_parts import EDGE, counter, legs, prism, save, slab, start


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
        prism([(-w / 2, h), (w / 2, h), (0, h + 1.8)], -d / 2, d / 2, "plaster"),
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


def car_body(width, length, paint, name, filename):
    """A small hatchback width across and length long, its nose towards +z, its wheels' bottoms on
    the ground."""
    start()
    w, l = width, length
    h = min(1.0, width / 1.7)  # a small car is lower, too
    r = 0.24 * h
    parts = [
        box((0, 0.25 + 0.3 * h, 0), (w, 0.55 * h, l), paint, bevel=0.08 * h),
        box((0, 0.25 + 0.83 * h, -0.09 * l), (w * 0.88, 0.55 * h, l * 0.53), paint, bevel=0.08 * h),
        box((0, 0.25 + 0.85 * h, 0.17 * l), (w * 0.8, 0.42 * h, 0.04), "glass"),
        box((0, 0.25 + 0.85 * h, -0.36 * l), (w * 0.8, 0.42 * h, 0.04), "glass"),
        box((-w * 0.447, 0.25 + 0.85 * h, -0.09 * l), (0.02, 0.4 * h, l * 0.47), "glass"),
        box((w * 0.447, 0.25 + 0.85 * h, -0.09 * l), (0.02, 0.4 * h, l * 0.47), "glass"),
        box((0, 0.4 * h, l / 2 + 0.02), (w * 0.94, 0.18 * h, 0.08), "steel", bevel=0.02),
        box((0, 0.4 * h, -l / 2 - 0.02), (w * 0.94, 0.18 * h, 0.08), "steel", bevel=0.02),
    ]
    for side in (-1, 1):
        parts += [box((side * w * 0.35, 0.25 + 0.41 * h, l / 2 + 0.01), (w * 0.18, 0.14 * h, 0.04), "white"),
                  box((side * w * 0.35, 0.25 + 0.41 * h, -l / 2 - 0.01), (w * 0.18, 0.14 * h, 0.04), "red")]
        for z in (-0.32 * l, 0.32 * l):
            x = side * (w / 2 - 0.06)
            parts += [ring((x, r + 0.09 * h, z), r, 0.09 * h, "tyre"),
                      tube((x - 0.04, r + 0.09 * h, z), (x + 0.04, r + 0.09 * h, z), 0.14 * h, "metal")]
    save(parts, name, filename)


def car():
    """The family car, 1.8 m across and 3.6 m long."""
    car_body(1.8, 3.6, "carblue", "Car", "car.glb")


def small_car_red():
    """A small town car, 1.3 m across and 2.3 m long."""
    car_body(1.3, 2.3, "red", "SmallCarRed", "small_car_red.glb")


def small_car_blue():
    car_body(1.3, 2.3, "carblue", "SmallCarBlue", "small_car_blue.glb")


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
    """The slot machine's cabinet, 1.3 m wide, 0.8 m deep and 1.8 m high, its lit crown on top and
    a gold frame round the reels' window at +z (the reels and the lever are the level's own)."""
    start()
    parts = [
        box((0, 0.9, 0), (1.3, 1.8, 0.8), "red", bevel=0.04),
        box((0, 1.95, 0), (1.35, 0.3, 0.85), "gold", bevel=0.04),
        box((0, 1.95, 0.43), (1.1, 0.12, 0.02), "caryellow"),
        box((0, 1.53, 0.42), (1.15, 0.06, 0.04), "gold", bevel=0.01),
        box((0, 0.97, 0.42), (1.15, 0.06, 0.04), "gold", bevel=0.01),
        box((-0.56, 1.25, 0.42), (0.05, 0.6, 0.04), "gold", bevel=0.01),
        box((0.56, 1.25, 0.42), (0.05, 0.6, 0.04), "gold", bevel=0.01),
        box((0, 0.6, 0.44), (0.7, 0.12, 0.1), "gold", bevel=0.02),
        box((0, 0.05, 0), (1.34, 0.1, 0.84), "tyre"),
    ] + [ball((x, 0.86, 0.42), (0.08, 0.05, 0.06), c) for x, c in ((-0.3, "white"), (-0.1, "caryellow"), (0.1, "sign"))]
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


def arcade_counter():
    """The arcade's token counter 1 m deep, 1.1 m high and 3 m long (z), the bowl of tokens on it."""
    start()
    parts = counter(3.0, 1.0, 1.1, "purple", "gold", "red") + [
        tube((0.1, 1.1, 0), (0.1, 1.2, 0), 0.15, "caryellow", segments=10),
        box((-0.2, 1.16, -1.0), (0.3, 0.12, 0.4), "steel", bevel=0.02),
    ]
    save(parts, "ArcadeCounter", "arcade_counter.glb")
