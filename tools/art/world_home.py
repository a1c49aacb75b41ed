"""The home's furniture and garden: each model stands on its origin and faces +z, sized to the
collider it dresses in the world (tools/levels/environment.py)."""
from kit import box, tube
from world_parts import EDGE, chair, legs, save, start, table


def bed():
    """1.6 x 2.4 m, 0.6 m to the blanket, the headboard and pillow at -z."""
    start()
    parts = legs(1.6, 2.4, 0.14, "darkwood", thick=0.08) + [
        box((0, 0.22, 0), (1.6, 0.16, 2.4), "wood", bevel=EDGE),
        box((0, 0.4, 0.02), (1.5, 0.2, 2.3), "sheet", bevel=0.04),
        box((0, 0.53, 0.38), (1.56, 0.08, 1.56), "blanket", bevel=0.03),
        box((0, 0.56, -0.88), (1.05, 0.14, 0.42), "sheet", bevel=0.05),
        box((0, 0.5, -1.16), (1.62, 1.0, 0.08), "wood", bevel=EDGE),
        box((0, 1.0, -1.16), (1.7, 0.06, 0.12), "darkwood", bevel=0.01),
        box((0, 0.3, 1.17), (1.62, 0.45, 0.06), "wood", bevel=EDGE),
    ]
    save(parts, "Bed", "bed.glb")


def desk():
    """A 1.4 x 0.8 m writing desk, 0.8 m high, with a drawer unit on its right."""
    start()
    parts = table(1.4, 0.8, 0.8, "lightwood", "wood") + [
        box((0.42, 0.4, 0), (0.46, 0.7, 0.72), "wood", bevel=EDGE),
        box((0.42, 0.58, 0.365), (0.4, 0.26, 0.02), "lightwood", bevel=0.006),
        box((0.42, 0.25, 0.365), (0.4, 0.3, 0.02), "lightwood", bevel=0.006),
        box((0.42, 0.6, 0.38), (0.12, 0.025, 0.02), "metal"),
        box((0.42, 0.3, 0.38), (0.12, 0.025, 0.02), "metal"),
        box((-0.3, 0.84, -0.2), (0.3, 0.03, 0.22), "bookblue", bevel=0.005),
        box((-0.28, 0.87, -0.2), (0.28, 0.03, 0.2), "red", bevel=0.005),
    ]
    save(parts, "Desk", "desk.glb")


def home_chair():
    start()
    save(chair("wood", "darkwood"), "HomeChair", "home_chair.glb")


def sink():
    """A washstand 1.0 m wide and 0.6 m deep, 0.9 m to its top, with the mirror on the wall behind."""
    start()
    parts = [
        box((0, 0.41, 0), (1.0, 0.82, 0.6), "white", bevel=EDGE),
        box((-0.245, 0.43, 0.305), (0.46, 0.7, 0.02), "porcelain", bevel=0.006),
        box((0.245, 0.43, 0.305), (0.46, 0.7, 0.02), "porcelain", bevel=0.006),
        box((-0.06, 0.6, 0.33), (0.02, 0.14, 0.03), "metal"),
        box((0.06, 0.6, 0.33), (0.02, 0.14, 0.03), "metal"),
        box((0, 0.86, 0), (1.04, 0.08, 0.64), "porcelain", bevel=0.02),
        box((0, 0.905, 0.03), (0.56, 0.02, 0.36), "water"),
        tube((0, 0.9, -0.24), (0, 1.04, -0.24), 0.018, "metal"),
        tube((0, 1.04, -0.25), (0, 1.02, -0.1), 0.014, "metal"),
        box((0, 1.7, -0.33), (0.84, 0.64, 0.03), "wood", bevel=0.01),
        box((0, 1.7, -0.31), (0.74, 0.54, 0.02), "glass"),
        box((0, 1.33, -0.28), (0.6, 0.03, 0.1), "porcelain", bevel=0.008),
    ]
    save(parts, "Sink", "sink.glb")


def kitchen_table():
    """A 2.0 x 1.2 m table, 0.8 m high, with a runner down its middle."""
    start()
    parts = table(2.0, 1.2, 0.8, "lightwood", "wood", thick=0.07) + [
        box((0, 0.69, 0), (1.86, 0.08, 1.06), "wood"),
        box((0, 0.803, 0), (0.5, 0.006, 1.1), "red"),
    ]
    save(parts, "KitchenTable", "kitchen_table.glb")


def fridge():
    """A fridge 0.7 m wide, 0.7 m deep and 1.8 m tall, its doors (freezer on top) facing +z."""
    start()
    parts = [
        box((0, 0.9, 0), (0.7, 1.8, 0.7), "white", bevel=EDGE),
        box((0, 0.62, 0.352), (0.66, 1.16, 0.01), "porcelain"),
        box((0, 1.5, 0.352), (0.66, 0.52, 0.01), "porcelain"),
        box((0.27, 0.95, 0.37), (0.03, 0.4, 0.03), "metal"),
        box((0.27, 1.42, 0.37), (0.03, 0.2, 0.03), "metal"),
        box((-0.12, 1.3, 0.36), (0.08, 0.06, 0.01), "red"),
        box((0.02, 1.26, 0.36), (0.06, 0.08, 0.01), "caryellow"),
    ]
    save(parts, "Fridge", "fridge.glb")


def stove():
    """A cooker in a worktop 1.2 m wide, 0.6 m deep and 0.9 m high: the oven door and knobs on
    the front (+z), four rings on top, a cupboard beside it (+x)."""
    start()
    parts = [
        box((0, 0.44, 0), (1.2, 0.88, 0.6), "white", bevel=EDGE),
        box((0, 0.89, 0), (1.24, 0.04, 0.64), "darkwood", bevel=0.01),
        box((-0.3, 0.4, 0.305), (0.54, 0.46, 0.01), "screen"),
        box((-0.3, 0.4, 0.307), (0.44, 0.34, 0.01), "board"),
        box((-0.3, 0.68, 0.32), (0.4, 0.03, 0.03), "metal"),
        box((0.3, 0.45, 0.305), (0.54, 0.76, 0.01), "lightwood"),
        box((0.1, 0.62, 0.32), (0.03, 0.12, 0.03), "metal"),
    ]
    for x in (-0.5, -0.4, -0.2, -0.1):
        parts.append(tube((x, 0.8, 0.31), (x, 0.8, 0.34), 0.018, "steel"))
    for x, z in ((-0.44, -0.14), (-0.16, -0.14), (-0.44, 0.12), (-0.16, 0.12)):
        parts.append(tube((x, 0.91, z), (x, 0.918, z), 0.09, "tyre", segments=12))
    save(parts, "Stove", "stove.glb")


def front_door():
    """The frame round the home's 2 m doorway (from x 0 to x 2) with a canopy over the porch on
    the garden side (+z); the door leaf itself hangs in it, its lamps just under the lintel."""
    start()
    parts = [
        box((-0.08, 1.4, 0), (0.16, 2.8, 0.3), "white", bevel=0.02),
        box((2.08, 1.4, 0), (0.16, 2.8, 0.3), "white", bevel=0.02),
        box((1.0, 2.82, 0), (2.5, 0.24, 0.32), "white", bevel=0.02),
        box((1.0, 3.0, 0.6), (2.8, 0.08, 1.3), "roof", bevel=0.02),
        tube((-0.1, 0, 1.15), (-0.1, 2.96, 1.15), 0.04, "white"),
        tube((2.1, 0, 1.15), (2.1, 2.96, 1.15), 0.04, "white"),
    ]
    save(parts, "FrontDoor", "front_door.glb")


def flower_bed():
    """A raised bed 2 x 1 m, 0.3 m high: a plank edge round soil, a few tufts at its ends."""
    start()
    parts = [
        box((0, 0.14, -0.46), (2.0, 0.28, 0.08), "wood", bevel=0.01),
        box((0, 0.14, 0.46), (2.0, 0.28, 0.08), "wood", bevel=0.01),
        box((-0.96, 0.14, 0), (0.08, 0.28, 0.84), "wood", bevel=0.01),
        box((0.96, 0.14, 0), (0.08, 0.28, 0.84), "wood", bevel=0.01),
        box((0, 0.13, 0), (1.84, 0.26, 0.84), "soil"),
    ]
    for x in (-0.7, 0.7):
        for z in (-0.2, 0.2):
            parts.append(box((x, 0.31, z), (0.16, 0.1, 0.16), "leaf", bevel=0.03))
    save(parts, "FlowerBed", "flower_bed.glb")


def tap():
    """A garden tap on its 1 m post, the spout towards +z over a drain."""
    start()
    parts = [
        box((0, 0.5, 0), (0.26, 1.0, 0.26), "brick", bevel=0.02),
        box((0, 1.01, 0), (0.3, 0.04, 0.3), "plaster", bevel=0.01),
        tube((0, 0.9, 0.1), (0, 0.9, 0.3), 0.03, "metal"),
        tube((0, 0.9, 0.3), (0, 0.82, 0.34), 0.025, "metal"),
        tube((0, 0.9, 0.2), (0, 0.98, 0.2), 0.012, "metal"),
        box((0, 0.99, 0.2), (0.12, 0.025, 0.025), "red"),
        box((0, 0.01, 0.35), (0.5, 0.02, 0.5), "steel", bevel=0.005),
    ]
    save(parts, "Tap", "tap.glb")


def garden_gate():
    """The white picket gate between the posts, 1.9 m across."""
    start()
    parts = [box((-0.7 + i * 0.28, 0.5, 0), (0.1, 1.0, 0.05), "white", bevel=0.01) for i in range(6)]
    parts += [box((-0.7 + i * 0.28, 1.03, 0), (0.07, 0.07, 0.05), "white", bevel=0.02) for i in range(6)]
    parts += [
        box((-0.95, 0.6, 0), (0.14, 1.2, 0.14), "white", bevel=0.02),
        box((0.95, 0.6, 0), (0.14, 1.2, 0.14), "white", bevel=0.02),
        box((-0.95, 1.24, 0), (0.18, 0.06, 0.18), "white", bevel=0.01),
        box((0.95, 1.24, 0), (0.18, 0.06, 0.18), "white", bevel=0.01),
        box((0, 0.8, 0.04), (1.8, 0.08, 0.04), "white", bevel=0.01),
        box((0, 0.3, 0.04), (1.8, 0.08, 0.04), "white", bevel=0.01),
    ]
    save(parts, "GardenGate", "garden_gate.glb")
