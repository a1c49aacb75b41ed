"""The school: its gate posts and fence, lockers, the classroom's desks, chairs, blackboard and
teacher's desk, the lab's benches, the library's shelves and tables, the canteen's tables and
benches, the court's hoop, the hall's stage, lectern and chairs, the track's finish. Each stands
on its origin facing +z."""
import math
import os
import sys

import bpy

from kit import G, ball, box, finish, tube
from world_parts import EDGE, chair, counter, legs, prism, save, slab, start, table

# The track's lines follow the layout the level scripts give it.
sys.path.insert(0, os.path.join(os.path.dirname(os.path.dirname(os.path.abspath(__file__))), "levels"))
import world_track  # noqa: E402


def gate_post():
    """A brick gate post 0.3 m square and 2.6 m high with a stone cap."""
    start()
    parts = [
        box((0, 1.25, 0), (0.3, 2.5, 0.3), "brick", bevel=0.02),
        box((0, 2.55, 0), (0.38, 0.1, 0.38), "plaster", bevel=0.02),
        box((0, 0.1, 0), (0.36, 0.2, 0.36), "plaster", bevel=0.01),
    ]
    save(parts, "GatePost", "gate_post.glb")


def fence(length, name, filename):
    """A railing 2 m high along z: a low wall, posts every 1.5 m and bars between."""
    start()
    parts = [box((0, 0.2, 0), (0.2, 0.4, length), "brick", bevel=0.02),
             box((0, 1.95, 0), (0.06, 0.06, length), "fence", bevel=0.01),
             box((0, 1.2, 0), (0.04, 0.05, length), "fence")]
    posts = max(1, round(length / 1.5))
    for i in range(posts + 1):
        parts.append(box((0, 1.0, -length / 2 + 0.06 + i * (length - 0.12) / posts), (0.1, 2.0, 0.1), "fence"))
    bars = int(length / 0.15)
    for i in range(bars):
        parts.append(box((0, 1.2, -length / 2 + 0.075 + i * length / bars), (0.025, 1.6, 0.025), "fence"))
    save(parts, name, filename)


def school_fence():
    fence(12.0, "SchoolFence", "school_fence.glb")


def school_fence_short():
    fence(3.0, "SchoolFenceShort", "school_fence_short.glb")


def locker():
    """A locker 1.0 m wide, 2.0 m high and 0.5 m deep: two doors with vents at +z."""
    start()
    parts = [
        box((0, 1.0, 0), (1.0, 2.0, 0.5), "locker", bevel=EDGE),
        box((0, 2.0, 0), (1.02, 0.04, 0.52), "steel"),
        box((0, 0.03, 0), (1.0, 0.06, 0.5), "navy"),
    ]
    for x in (-0.245, 0.245):
        parts += [
            box((x, 1.02, 0.255), (0.46, 1.86, 0.02), "locker", bevel=0.006),
            box((x, 1.7, 0.27), (0.26, 0.1, 0.01), "navy"),
            box((x, 1.6, 0.27), (0.26, 0.04, 0.01), "navy"),
            box((x + 0.17, 1.05, 0.275), (0.03, 0.14, 0.03), "metal"),
        ]
    save(parts, "Locker", "locker.glb")


def student_desk():
    """A pupil's desk 1.1 m wide, 0.7 m deep and 0.76 m high; the pupil sits at -z."""
    start()
    parts = table(1.1, 0.7, 0.76, "lightwood", "steel", thick=0.04) + [
        box((0, 0.6, 0.05), (1.0, 0.03, 0.55), "steel"),
        box((0, 0.45, 0.32), (1.0, 0.3, 0.02), "lightwood", bevel=0.005),
    ]
    save(parts, "StudentDesk", "student_desk.glb")


def student_chair():
    start()
    save(chair("chair", "steel"), "StudentChair", "student_chair.glb")


def hall_chair():
    start()
    save(chair("curtain", "steel"), "HallChair", "hall_chair.glb")


def library_chair():
    start()
    save(chair("bookgreen", "darkwood"), "LibraryChair", "library_chair.glb")


def blackboard():
    """The blackboard 4.2 m wide on the wall (its back at z -0.04), its middle 1.6 m up, with the
    chalk ledge."""
    start()
    parts = [
        box((0, 1.6, 0), (4.36, 1.44, 0.06), "darkwood", bevel=0.01),
        box((0, 1.6, 0.03), (4.2, 1.3, 0.02), "board"),
        box((0, 0.92, 0.07), (4.2, 0.05, 0.12), "plaster", bevel=0.01),
        box((-1.2, 0.955, 0.07), (0.08, 0.02, 0.02), "white"),
        box((0.9, 0.955, 0.08), (0.14, 0.04, 0.06), "bookyellow"),
        box((-0.8, 1.9, 0.045), (1.0, 0.02, 0.005), "white"),
        box((-0.5, 1.7, 0.045), (1.6, 0.02, 0.005), "white"),
        box((0.6, 1.4, 0.045), (1.2, 0.02, 0.005), "white"),
    ]
    save(parts, "Blackboard", "blackboard.glb")


def teacher_desk():
    """The teacher's desk 1.8 m wide, 0.9 m deep and 0.8 m high, its closed front at +z."""
    start()
    parts = [
        box((0, 0.775, 0), (1.8, 0.05, 0.9), "wood", bevel=EDGE),
        box((-0.86, 0.375, 0), (0.06, 0.75, 0.86), "darkwood", bevel=0.01),
        box((0.86, 0.375, 0), (0.06, 0.75, 0.86), "darkwood", bevel=0.01),
        box((0, 0.45, 0.4), (1.68, 0.6, 0.04), "darkwood", bevel=0.01),
        box((0, 0.815, -0.1), (0.5, 0.03, 0.35), "white"),
        box((0.6, 0.84, 0), (0.2, 0.08, 0.14), "bookyellow", bevel=0.01),
    ]
    save(parts, "TeacherDesk", "teacher_desk.glb")


def bench(length, name, filename):
    """A lab bench 0.9 m deep and 0.84 m high along z, a dark top with a tap and a gas tap."""
    start()
    parts = [
        box((0, 0.41, 0), (0.9, 0.82, length), "steel", bevel=EDGE),
        box((0, 0.87, 0), (1.0, 0.06, length + 0.1), "tyre", bevel=0.01),
        box((0, 0.03, 0), (0.84, 0.06, length - 0.06), "navy"),
    ]
    for side in (-1, 1):
        parts += [box((side * 0.452, 0.45, z), (0.01, 0.6, length / 3 - 0.1), "porcelain")
                  for z in (-length / 3, 0, length / 3)]
    parts += [
        tube((0, 0.9, length / 2 - 0.3), (0, 1.15, length / 2 - 0.3), 0.02, "metal"),
        tube((0, 1.15, length / 2 - 0.3), (0.15, 1.12, length / 2 - 0.3), 0.015, "metal"),
        box((0, 0.91, -length / 2 + 0.3), (0.1, 0.04, 0.1), "orange", bevel=0.01),
    ]
    save(parts, name, filename)


def lab_bench():
    bench(3.4, "LabBench", "lab_bench.glb")


def demo_bench():
    bench(3.0, "DemoBench", "demo_bench.glb")


BOOKS = ["red", "bookblue", "bookyellow", "bookgreen", "bookpurple", "white"]


def bookshelf():
    """A double-sided shelf 0.6 m deep, 2 m high and 4.4 m long along z, books on both faces."""
    start()
    length, depth, height = 4.4, 0.6, 2.0
    parts = [
        box((0, height / 2, 0), (0.06, height, length), "darkwood"),
        box((0, height - 0.03, 0), (depth, 0.06, length), "darkwood", bevel=0.01),
        box((0, 0.05, 0), (depth, 0.1, length), "darkwood"),
        box((0, height / 2, -length / 2 + 0.03), (depth, height, 0.06), "darkwood", bevel=0.01),
        box((0, height / 2, length / 2 - 0.03), (depth, height, 0.06), "darkwood", bevel=0.01),
        box((0, height / 2, 0), (depth, height, 0.04), "darkwood"),
    ]
    for y in (0.45, 0.95, 1.45):
        parts.append(box((0, y - 0.015, 0), (depth, 0.03, length), "wood"))
    # Books stand in runs of a few of one colour and height, a gap here and there; each face of
    # each shelf has its own pattern.
    n = 0
    for level, y in enumerate((0.1, 0.45, 0.95, 1.45)):
        for side in (-1, 1):
            z = -length / 2 + 0.08
            while z < length / 2 - 0.3:
                run = 0.14 + 0.06 * ((n * 5 + level) % 4)
                h = 0.24 + 0.04 * ((n * 3 + side + level) % 4)
                parts.append(box((side * 0.16, y + h / 2, z + run / 2), (0.24, h, run), BOOKS[(n * 7 + level) % len(BOOKS)]))
                z += run + (0.1 if (n + level) % 7 == 3 else 0.01)
                n += 1
    save(parts, "Bookshelf", "bookshelf.glb")


def reading_table():
    """A reading table 1.4 m wide, 2.6 m long (z) and 0.76 m high, with its lamp at +z."""
    start()
    parts = table(1.4, 2.6, 0.76, "lightwood", "wood", thick=0.07) + [
        tube((0, 0.76, 0.9), (0, 1.08, 0.9), 0.015, "steel"),
        box((0, 0.77, 0.9), (0.16, 0.02, 0.16), "steel", bevel=0.005),
        ball((0, 1.1, 0.9), (0.26, 0.14, 0.26), "bookgreen", segments=8, rings=4),
    ]
    save(parts, "ReadingTable", "reading_table.glb")


def canteen_table():
    """A canteen table 5 m long (x), 1.2 m wide and 0.8 m high, trays along it."""
    start()
    parts = table(5.0, 1.2, 0.8, "white", "steel", thick=0.06)
    parts += [box((x, 0.81, z), (0.4, 0.02, 0.3), "orange", bevel=0.005) for x in (-1.8, -0.6, 0.6, 1.8)
              for z in (-0.3, 0.3)]
    save(parts, "CanteenTable", "canteen_table.glb")


def canteen_bench():
    """A bench 5 m long (x), 0.4 m wide and 0.44 m high."""
    start()
    parts = [box((0, 0.42, 0), (5.0, 0.05, 0.4), "lightwood", bevel=0.01)]
    parts += [box((x, 0.2, 0), (0.06, 0.4, 0.34), "steel") for x in (-2.3, -0.8, 0.8, 2.3)]
    save(parts, "CanteenBench", "canteen_bench.glb")


def hoop():
    """The basketball hoop: its pole at the origin, the board 0.6 m before it (-z) with its middle
    3.55 m up, the rim's middle 1.1 m before the pole at 3.05 m."""
    start()
    parts = [
        tube((0, 0, 0), (0, 3.6, 0), 0.075, "steel"),
        tube((0, 3.4, 0), (0, 3.4, -0.57), 0.05, "steel"),
        box((0, 0.05, 0), (0.4, 0.1, 0.4), "steel", bevel=0.01),
        box((0, 3.55, -0.6), (1.6, 1.0, 0.06), "white", bevel=0.01),
        box((0, 3.35, -0.64), (0.5, 0.4, 0.01), "orange"),
        box((0, 3.35, -0.645), (0.42, 0.32, 0.01), "white"),
        box((0, 3.07, -0.66), (0.1, 0.06, 0.1), "orange"),
    ]
    bpy.ops.mesh.primitive_torus_add(major_radius=0.24, minor_radius=0.012, major_segments=16, minor_segments=4,
                                     location=G(0, 3.05, -1.1))  # its axle up
    parts.append(finish(bpy.context.active_object, "orange"))
    for k in range(8):
        a = k * math.pi / 4
        top = (0.24 * math.cos(a), 3.05, -1.1 + 0.24 * math.sin(a))
        low = (0.15 * math.cos(a + 0.3), 2.7, -1.1 + 0.15 * math.sin(a + 0.3))
        parts.append(tube(top, low, 0.008, "white", segments=4))
    save(parts, "Hoop", "hoop.glb")


def hall_stage():
    """The hall's stage 4 m deep (x), 11.8 m long (z) and 0.5 m high, its front edge at -x."""
    start()
    d, l, h = 4.0, 11.8, 0.5
    parts = [
        box((0, h / 2 - 0.02, 0), (d, h - 0.04, l), "darkwood"),
        box((0, h - 0.02, 0), (d + 0.04, 0.04, l + 0.04), "wood", bevel=0.01),
        box((-d / 2 - 0.01, h / 2, 0), (0.02, h - 0.1, l - 0.2), "curtain"),
    ]
    parts += [box((-d / 2 + 0.01, h - 0.06, z), (0.04, 0.04, 0.5), "gold") for z in (-4.5, -1.5, 1.5, 4.5)]
    save(parts, "HallStage", "hall_stage.glb")


def lectern():
    """A lectern 0.6 m wide, 0.8 m deep and 1.1 m high, its reading slope towards +x."""
    start()
    parts = [
        box((0, 0.5, 0), (0.5, 1.0, 0.7), "darkwood", bevel=EDGE),
        box((0, 1.05, 0), (0.6, 0.1, 0.8), "wood", bevel=0.01),
        box((0, 0.03, 0), (0.6, 0.06, 0.8), "wood"),
        box((-0.26, 0.6, 0), (0.01, 0.3, 0.3), "gold"),
    ]
    save(parts, "Lectern", "lectern.glb")


def finish_arch():
    """The finish: two white posts 2.2 m high (the west one at the origin, the east one 4 m along
    +x) and the banner between them."""
    start()
    parts = [
        box((0, 1.1, 0), (0.12, 2.2, 0.12), "white", bevel=0.01),
        box((4.0, 1.1, 0), (0.12, 2.2, 0.12), "white", bevel=0.01),
        box((2.0, 2.1, 0), (4.1, 0.35, 0.05), "gold", bevel=0.01),
        box((2.0, 2.1, 0.03), (3.6, 0.2, 0.01), "red"),
    ]
    save(parts, "FinishArch", "finish_arch.glb")


def track_markings():
    """The running track's white lines round its middle (the origin): the lane lines down both
    straights, the start line and the finish line on the home straight (west), as world_track
    lays them out."""
    start()
    x0, z0 = world_track.X0, world_track.Z0
    w, d, lane, lanes = world_track.W, world_track.D, world_track.LANE, world_track.LANES
    mid_x, mid_z = x0 + w / 2, z0 + d / 2
    inner = w - 2 * (1.0 + lanes * lane)
    length = d - 2 * (1.0 + lanes * lane)
    parts = []
    for k in range(lanes + 1):
        offset = inner / 2 + k * lane
        for side in (-1, 1):
            parts.append(box((side * offset, 0.005, 0), (0.06, 0.01, length), "white"))
    straight = -inner / 2 - lanes * lane / 2
    parts += [
        box((straight, 0.006, z0 + 6.0 - mid_z), (lanes * lane, 0.012, 0.12), "white"),
        box((straight, 0.006, z0 + d - 6.0 - mid_z), (lanes * lane, 0.012, 0.3), "white"),
    ]
    # The lane numbers before the start line: a block per lane, one more for each lane outwards.
    for k in range(lanes):
        x = -inner / 2 - (k + 0.5) * lane
        for n in range(k + 1):
            parts.append(box((x - 0.12 * k / 2 + 0.12 * n, 0.006, z0 + 5.4 - mid_z), (0.06, 0.012, 0.4), "white"))
    save(parts, "TrackMarkings", "track_markings.glb")


def ball_rack():
    """The court's ball rack 0.6 m deep, 0.9 m high and 1.4 m long (z), two shelves of balls."""
    start()
    parts = [box((x, 0.45, z), (0.04, 0.9, 0.04), "steel") for x in (-0.28, 0.28) for z in (-0.68, 0.68)]
    for y in (0.3, 0.75):
        parts += [box((x, y, 0), (0.04, 0.04, 1.4), "steel") for x in (-0.28, 0.28)]
        parts += [ball((0, y + 0.13, -0.45 + i * 0.45), (0.24, 0.24, 0.24), "orange", segments=8, rings=5)
                  for i in range(3)]
    save(parts, "BallRack", "ball_rack.glb")


def court_bench():
    """A players' bench 0.5 m deep, 0.5 m high and 2 m long (z)."""
    start()
    parts = [box((0, 0.47, 0), (0.5, 0.06, 2.0), "lightwood", bevel=0.01)]
    parts += [box((0, 0.22, z), (0.44, 0.44, 0.06), "steel") for z in (-0.85, 0.85)]
    save(parts, "CourtBench", "court_bench.glb")


def garden_bench():
    """A garden bench 2 m long (z), its seat 0.44 m high and 0.5 m deep, its back at -x."""
    start()
    parts = [box((0, 0.41, 0), (0.5, 0.06, 2.0), "wood", bevel=0.01)]
    parts += [box((0, 0.19, z), (0.44, 0.38, 0.06), "darkwood") for z in (-0.85, 0.85)]
    parts += [box((-0.25, 0.62, 0), (0.05, 0.12, 2.0), "wood", bevel=0.01),
              box((-0.25, 0.8, 0), (0.05, 0.12, 2.0), "wood", bevel=0.01)]
    parts += [box((-0.25, 0.6, z), (0.06, 0.42, 0.06), "darkwood") for z in (-0.85, 0.85)]
    save(parts, "GardenBench", "garden_bench.glb")


def serving_counter():
    """The canteen's serving counter 1 m deep, 1 m high and 6 m long (z), served from +x, its
    trays of food under a glass guard on the -x side."""
    start()
    parts = [
        box((0, 0.48, 0), (1.0, 0.96, 6.0), "porcelain", bevel=EDGE),
        box((0, 0.99, 0), (1.1, 0.06, 6.1), "steel", bevel=0.01),
        box((-0.51, 0.45, 0), (0.02, 0.5, 5.8), "orange"),
        box((-0.1, 1.32, 0), (0.02, 0.5, 5.8), "glass"),
        box((-0.1, 1.57, 0), (0.3, 0.03, 5.9), "steel"),
    ]
    food = ["orange", "bookgreen", "caryellow", "white", "red"]
    parts += [box((0.15, 1.04, -2.5 + i * 1.0), (0.5, 0.06, 0.7), food[i % len(food)], bevel=0.01) for i in range(6)]
    parts += [tube((-0.1, 1.02, z), (-0.1, 1.57, z), 0.015, "steel") for z in (-2.9, 0, 2.9)]
    save(parts, "ServingCounter", "serving_counter.glb")


def medicine_cupboard():
    """The clinic's cupboard 0.6 m deep, 1.8 m high and 1.6 m wide (z), its doors and red cross at -x."""
    start()
    parts = [
        box((0, 0.9, 0), (0.6, 1.8, 1.6), "white", bevel=EDGE),
        box((-0.305, 0.95, -0.395), (0.02, 1.6, 0.76), "porcelain", bevel=0.006),
        box((-0.305, 0.95, 0.395), (0.02, 1.6, 0.76), "porcelain", bevel=0.006),
        box((-0.32, 1.5, 0), (0.01, 0.4, 0.12), "red"),
        box((-0.32, 1.5, 0), (0.01, 0.12, 0.4), "red"),
        box((-0.33, 0.95, -0.06), (0.03, 0.14, 0.02), "metal"),
        box((-0.33, 0.95, 0.06), (0.03, 0.14, 0.02), "metal"),
    ]
    save(parts, "MedicineCupboard", "medicine_cupboard.glb")


def garden_shed():
    """The school garden's tool shed 3 m wide (x), 2.4 m deep and 2.2 m to the eaves, its door and
    window at -z under a gable roof."""
    start()
    w, d, h = 3.0, 2.4, 2.2
    parts = [
        box((0, h / 2, 0), (w, h, d), "mint", bevel=0.02),
        prism([(-w / 2, h), (w / 2, h), (0, h + 0.7)], -d / 2, d / 2, "mint"),
        slab((-w / 4 - 0.05, h + 0.37, 0), (w / 2 + 0.35, 0.08, d + 0.4), "roof", tilt_z=25, bevel=0.01),
        slab((w / 4 + 0.05, h + 0.37, 0), (w / 2 + 0.35, 0.08, d + 0.4), "roof", tilt_z=-25, bevel=0.01),
        box((-0.4, 0.95, -d / 2 - 0.02), (0.9, 1.9, 0.04), "darkwood", bevel=0.01),
        box((-0.1, 0.95, -d / 2 - 0.05), (0.04, 0.12, 0.03), "metal"),
        box((0.8, 1.5, -d / 2 - 0.02), (0.6, 0.5, 0.03), "glass"),
        box((0.8, 1.5, -d / 2 - 0.01), (0.7, 0.6, 0.02), "white"),
    ]
    save(parts, "GardenShed", "garden_shed.glb")


def librarian_desk():
    """The librarian's desk 1 m deep, 0.9 m high and 2.2 m long (z), the returns tray on it."""
    start()
    parts = counter(2.2, 1.0, 0.9, "darkwood", "wood", "bookgreen") + [
        box((0.1, 0.94, -0.6), (0.5, 0.08, 0.4), "bookblue", bevel=0.01),
        box((-0.2, 0.93, 0.4), (0.35, 0.06, 0.3), "white"),
    ]
    save(parts, "LibrarianDesk", "librarian_desk.glb")


def nurse_desk():
    """The nurse's desk 2 m wide, 0.9 m deep and 0.8 m high, a drawer unit on its left."""
    start()
    parts = table(2.0, 0.9, 0.8, "lightwood", "steel") + [
        box((-0.65, 0.38, 0), (0.6, 0.7, 0.8), "white", bevel=EDGE),
        box((-0.65, 0.55, 0.405), (0.52, 0.02, 0.02), "metal"),
        box((0.4, 0.815, -0.1), (0.4, 0.03, 0.3), "white"),
        box((0.7, 0.88, -0.25), (0.08, 0.12, 0.08), "red"),
    ]
    save(parts, "NurseDesk", "nurse_desk.glb")
