"""The rooms' fittings: the lab's sink, its shelf of bottles and the goggles hook, the hall's stage
step, curtain and banners, the track's stand, the clinic's curtain screen, the school garden's
beds, the classroom doors of the corridor and the signs of the school, the library, the shop and
the arcade. Each stands on its origin facing +z, sized to what it dresses in the level scripts."""
from kit import ball, box, tube
from world_parts import EDGE, label, save, save_many, start


def lab_sink():
    """The lab's sink unit 1.2 m wide, 0.8 m deep and 0.9 m high: cupboard doors at +z, a deep
    basin in a dark top and a tall swan-neck tap at the back."""
    start()
    parts = [
        box((0, 0.42, 0), (1.2, 0.84, 0.8), "porcelain", bevel=EDGE),
        box((0, 0.87, 0), (1.24, 0.06, 0.8), "tyre", bevel=0.01),
        box((0, 0.895, 0.02), (0.7, 0.012, 0.5), "steel"),
        box((0, 0.9, 0.02), (0.56, 0.006, 0.38), "water"),
        box((0, 0.03, 0), (1.14, 0.06, 0.74), "navy"),
        tube((0, 0.9, -0.3), (0, 1.35, -0.3), 0.02, "metal"),
        tube((0, 1.35, -0.3), (0, 1.3, -0.08), 0.016, "metal"),
        box((-0.12, 0.95, -0.3), (0.1, 0.03, 0.03), "red"),
        box((0.12, 0.95, -0.3), (0.1, 0.03, 0.03), "sign"),
    ]
    for x in (-0.3, 0.3):
        parts += [box((x, 0.43, 0.405), (0.56, 0.7, 0.02), "white", bevel=0.006),
                  box((x - 0.2 * (1 if x > 0 else -1), 0.62, 0.425), (0.03, 0.14, 0.03), "metal")]
    save(parts, "LabSink", "lab_sink.glb")


def bottle(x, z, colour, kind):
    """A bottle on the shelf top at (x, z): a flask, a tall bottle or a beaker."""
    y = 1.55
    if kind == 0:  # a round flask with a neck
        return [ball((x, y + 0.09, z), (0.18, 0.18, 0.18), colour, segments=8, rings=5),
                tube((x, y + 0.16, z), (x, y + 0.3, z), 0.025, "glass", segments=6)]
    if kind == 1:  # a tall bottle with a stopper
        return [tube((x, y, z), (x, y + 0.26, z), 0.06, colour, segments=8),
                tube((x, y + 0.26, z), (x, y + 0.33, z), 0.025, "darkwood", segments=6)]
    return [tube((x, y, z), (x, y + 0.16, z), 0.07, "glass", segments=8),  # a beaker, half full
            tube((x, y + 0.005, z), (x, y + 0.09, z), 0.066, colour, segments=8)]


def lab_shelf():
    """The shelf 3.2 m long on the wall behind (-z), its top 1.55 m up on two brackets, with a row
    of bottles and flasks of coloured liquids."""
    start()
    parts = [box((0, 1.52, 0), (3.2, 0.06, 0.45), "wood", bevel=0.01)]
    parts += [box((x, 1.38, -0.19), (0.04, 0.24, 0.04), "steel") for x in (-1.3, 1.3)]
    parts += [box((x, 1.45, -0.05), (0.04, 0.04, 0.32), "steel") for x in (-1.3, 1.3)]
    colours = ["water", "orange", "leaf", "sign", "caryellow", "pink", "water", "bookpurple"]
    for i, c in enumerate(colours):
        parts += bottle(-1.35 + i * 0.38, -0.02 + 0.06 * (i % 2), c, i % 3)
    save(parts, "LabShelf", "lab_shelf.glb")


def goggle_pair(x, y, z, strap):
    return [box((x, y, z), (0.3, 0.04, 0.02), strap),
            box((x - 0.075, y - 0.02, z + 0.03), (0.13, 0.09, 0.05), "glass", bevel=0.015),
            box((x + 0.075, y - 0.02, z + 0.03), (0.13, 0.09, 0.05), "glass", bevel=0.015)]


def goggle_hook():
    """The goggles board 1 m wide on the wall behind (-z), its middle 1.45 m up: three pegs, spare
    goggles on the outer two (the middle one is for the pair a level puts there)."""
    start()
    parts = [
        box((0, 1.45, 0.015), (1.0, 0.6, 0.03), "lightwood", bevel=0.008),
        box((0, 1.72, 0.035), (0.9, 0.08, 0.01), "caryellow"),
        label("SAFETY FIRST", (0, 1.72, 0.044), 0.05, "tyre", width=0.85),
    ]
    for x in (-0.35, 0, 0.35):
        parts.append(tube((x, 1.5, 0.03), (x, 1.5, 0.12), 0.012, "metal", segments=6))
    for x in (-0.35, 0.35):
        parts += goggle_pair(x, 1.42, 0.07, "teal")
    save(parts, "GoggleHook", "goggle_hook.glb")


def stage_step():
    """The step up to the stage, 2.4 m wide, 0.6 m deep and 0.25 m high, its front at +z."""
    start()
    parts = [
        box((0, 0.11, 0), (2.4, 0.22, 0.6), "darkwood", bevel=0.01),
        box((0, 0.235, 0.01), (2.44, 0.03, 0.62), "wood", bevel=0.008),
        box((0, 0.238, 0.29), (2.3, 0.03, 0.04), "gold"),
        box((0, 0.11, 0.301), (2.3, 0.16, 0.01), "curtain"),
    ]
    save(parts, "StageStep", "stage_step.glb")


def track_stand():
    """The stand 8 m long: three tiers, the first 0.5 m deep and 0.4 m high at the front (+z),
    each next one 0.5 m further back and 0.8 m higher, a bench plank along each tier's front and a
    rail along the back."""
    start()
    parts = []
    for i in range(3):
        h, z = 0.4 + 0.8 * i, -0.5 * i
        parts += [
            box((0, h / 2, z), (8.0, h, 0.5), "steel", bevel=0.01),
            box((0, h + 0.025, z + 0.05), (7.9, 0.05, 0.36), "lightwood", bevel=0.008),
            box((0, h - 0.06, z + 0.255), (7.9, 0.1, 0.01), "sign"),
        ]
    parts += [box((x, 2.45, -1.22), (0.05, 0.9, 0.05), "steel") for x in (-3.9, -1.3, 1.3, 3.9)]
    parts += [box((0, 2.9, -1.22), (8.0, 0.06, 0.06), "metal"), box((0, 2.5, -1.22), (8.0, 0.04, 0.04), "metal")]
    parts += [box((x, 1.0, -0.5), (0.06, 2.0, 1.5), "navy") for x in (-4.03, 4.03)]
    save(parts, "TrackStand", "track_stand.glb")


def hall_curtain():
    """The stage's back curtain 11.4 m wide and 2.6 m high, its pleats towards +z, under a pelmet."""
    start()
    width, low, high = 11.4, 0.6, 3.2
    pleats = 38
    step = width / pleats
    parts = [box((-width / 2 + (i + 0.5) * step, (low + high) / 2, 0.025 * (i % 2)),
                  (step + 0.02, high - low, 0.05), "curtain") for i in range(pleats)]
    parts += [box((0, high - 0.12, 0.06), (width, 0.24, 0.06), "curtain", bevel=0.01),
              box((0, high - 0.25, 0.09), (width, 0.03, 0.01), "gold")]
    save(parts, "HallCurtain", "hall_curtain.glb")


def banner(cloth, text=None):
    """A banner 1 m wide hanging from its rod, its top 2.8 m up, a gold badge on its face."""
    parts = [
        tube((-0.56, 2.8, 0.03), (0.56, 2.8, 0.03), 0.015, "darkwood", segments=6),
        box((0, 2.05, 0.015), (1.0, 1.5, 0.01), cloth),
        box((-0.25, 1.25, 0.015), (0.5, 0.12, 0.01), cloth),
        box((0, 2.7, 0.022), (0.96, 0.04, 0.01), "gold"),
        box((0, 1.36, 0.022), (0.96, 0.04, 0.01), "gold"),
        ball((0, 2.2, 0.03), (0.34, 0.34, 0.02), "gold", segments=12, rings=4),
        ball((0, 2.2, 0.04), (0.22, 0.22, 0.02), cloth, segments=12, rings=4),
    ]
    return parts


def hall_banners():
    """The hall's wall banners (blue and green), and the gold one over the stage that greets the
    leavers."""
    start()
    stage = [
        box((0, 2.6, 0.015), (5.0, 0.6, 0.01), "gold"),
        box((0, 2.6, 0.02), (4.8, 0.5, 0.01), "red"),
        label("CONGRATULATIONS!", (0, 2.6, 0.03), 0.3, "gold", width=4.5),
    ]
    save_many([(banner("sign"), "BannerBlue"), (banner("bookgreen"), "BannerGreen"), (stage, "BannerStage")],
              "hall_banners.glb")


def curtain_screen():
    """The clinic's curtain rail 3.6 m long (x), 2.3 m up on two stands, its curtain drawn back
    towards the west end."""
    start()
    parts = [tube((-1.8, 2.3, 0), (1.8, 2.3, 0), 0.02, "metal")]
    for x in (-1.8, 1.8):
        parts += [tube((x, 0, 0), (x, 2.3, 0), 0.02, "metal", segments=6),
                  box((x, 0.02, 0), (0.5, 0.04, 0.08), "steel", bevel=0.01)]
    pleats = 9
    for i in range(pleats):
        parts.append(box((-1.7 + i * 0.13, 1.3, 0.02 * (i % 2)), (0.14, 1.9, 0.04), "mint"))
    save(parts, "CurtainScreen", "curtain_screen.glb")


def garden_bed():
    """A school garden bed 2.6 x 1.4 m and 0.26 m high: a plank edge round soil with two rows of
    vegetables and a row of flowers."""
    start()
    w, d, h = 2.6, 1.4, 0.26
    parts = [
        box((0, h / 2, -d / 2 + 0.05), (w, h, 0.1), "wood", bevel=0.01),
        box((0, h / 2, d / 2 - 0.05), (w, h, 0.1), "wood", bevel=0.01),
        box((-w / 2 + 0.05, h / 2, 0), (0.1, h, d - 0.2), "wood", bevel=0.01),
        box((w / 2 - 0.05, h / 2, 0), (0.1, h, d - 0.2), "wood", bevel=0.01),
        box((0, h / 2 - 0.02, 0), (w - 0.2, h - 0.04, d - 0.2), "soil"),
    ]
    for row, z in enumerate((-0.35, 0.0, 0.35)):
        for k in range(5):
            x = -0.96 + k * 0.48
            if row < 2:  # cabbages and lettuces
                parts.append(box((x, h + 0.05, z), (0.22, 0.12, 0.22), "leaf" if row else "leafdark"))
            else:  # a flower on its stem
                parts += [box((x, h + 0.07, z), (0.02, 0.18, 0.02), "leaf"),
                          box((x, h + 0.18, z), (0.09, 0.06, 0.09), ["pink", "caryellow", "red"][k % 3])]
    save(parts, "GardenBed", "garden_bed.glb")


def class_door(number):
    """A classroom door in the wall behind it (-z): a frame 1.36 x 2.2 m round a panelled leaf with
    a window, a handle and the class's number plate over it."""
    parts = [
        box((-0.64, 1.09, 0.02), (0.08, 2.18, 0.04), "white", bevel=0.008),
        box((0.64, 1.09, 0.02), (0.08, 2.18, 0.04), "white", bevel=0.008),
        box((0, 2.14, 0.02), (1.36, 0.08, 0.04), "white", bevel=0.008),
        box((0, 1.05, 0.015), (1.2, 2.1, 0.03), "wood", bevel=0.006),
        box((0, 1.52, 0.032), (0.8, 0.62, 0.01), "glass"),
        box((0, 1.52, 0.036), (0.03, 0.62, 0.01), "darkwood"),
        box((0, 0.55, 0.034), (0.8, 0.66, 0.012), "lightwood", bevel=0.006),
        box((0.44, 1.0, 0.06), (0.12, 0.03, 0.05), "metal"),
        box((0.44, 1.0, 0.035), (0.05, 0.12, 0.01), "metal"),
        box((0, 2.42, 0.015), (0.5, 0.24, 0.03), "white", bevel=0.006),
        box((0, 2.42, 0.031), (0.44, 0.18, 0.004), "sign"),
        label(number, (0, 2.42, 0.037), 0.13, "white"),
    ]
    for frame in ((0, 1.84), (0, 1.2), (-0.41, 1.52), (0.41, 1.52)):
        horizontal = frame[0] == 0
        parts.append(box((frame[0], frame[1], 0.036), (0.84 if horizontal else 0.03, 0.03 if horizontal else 0.66,
                                                       0.012), "darkwood"))
    return parts


def class_doors():
    start()
    save_many([(class_door("1-A"), "ClassDoor1A"), (class_door("1-B"), "ClassDoor1B")], "class_door.glb")


def sign_board(text, width, height, board, ink, rim, both=False, letters=0.6):
    """A board width x height standing on its bottom edge, its face at +z (and at -z if both),
    text letters of its height across it inside a rim."""
    depth = 0.06
    parts = [box((0, height / 2, 0), (width, height, depth), rim, bevel=0.01)]
    for side in (1, -1) if both else (1,):
        parts += [box((0, height / 2, side * depth / 2), (width - 0.08, height - 0.08, 0.006), board),
                  label(text, (0, height / 2, side * (depth / 2 + 0.007)), height * letters / 1.6, ink, facing=side,
                        width=width - 0.25)]
    return parts


def school_sign():
    """The school's name over its gate: a board 2.6 m long on the gate posts' caps, read from the
    street (+z) and the yard (-z)."""
    start()
    parts = sign_board("MARROWFEN SCHOOL", 2.6, 0.5, "navy", "gold", "white", both=True, letters=0.75)
    save(parts, "SchoolSign", "school_sign.glb")


def quiet_sign():
    """The library's "quiet" plaque 1.2 x 0.4 m on the wall behind it (-z), its middle 1.9 m up."""
    start()
    parts = sign_board("QUIET PLEASE", 1.2, 0.4, "white", "bookgreen", "bookgreen", letters=0.8)
    for p in parts:
        p.location.z += 1.7  # Blender's z is the game's y
    save(parts, "QuietSign", "quiet_sign.glb")


def shop_sign():
    """The shop's fascia 2.4 x 0.5 m over its door (and the door's lamps) on the wall behind it
    (-z), from 2.5 m up."""
    start()
    parts = sign_board("CORNER SHOP", 2.4, 0.5, "red", "white", "white", letters=0.75)
    for p in parts:
        p.location.z += 2.5
    save(parts, "ShopSign", "shop_sign.glb")


def arcade_sign():
    """The arcade's sign 3.2 x 0.6 m on the wall's top edge, lit by a row of bulbs along its rim."""
    start()
    parts = sign_board("ARCADE", 3.2, 0.6, "purple", "gold", "pink", letters=0.9)
    for p in parts:
        p.location.z += 0.05
    parts += [box((x, 0.025, -0.08), (0.1, 0.05, 0.22), "steel") for x in (-1.2, 1.2)]
    for k in range(12):
        a = k / 11.0
        parts.append(ball((-1.5 + 3.0 * a, 0.62, 0.035), (0.06, 0.06, 0.04), "white", segments=6, rings=3))
    save(parts, "ArcadeSign", "arcade_sign.glb")

