"""Props held or ridden: each model is one function that clears the scene, builds and exports."""
import bpy

from kit import box, ring, tube, join, shade, export, clear, finish


def toothbrush():
    """Held by its handle's middle (the origin), so a hanging hand that holds it leaves the handle
    showing below the fist; bristles up at the top, facing +z. Drawn a little larger than life so it reads at the
    follow camera's distance."""
    clear()
    parts = [
        box((0, -0.03, 0), (0.03, 0.2, 0.022), "teal", bevel=0.005),
        box((0, 0.085, 0.002), (0.024, 0.04, 0.02), "teal", bevel=0.004),
        box((0, 0.087, 0.02), (0.02, 0.034, 0.02), "bristle"),
    ]
    brush = join(parts, "Toothbrush")
    shade(brush)
    export([brush], "toothbrush.glb")


def bicycle():
    """Standing on the ground at the origin, front wheel towards +z. The front wheel is a mesh of its
    own ("FrontWheel", its hub at its origin, lying flat: its axle along y) so that a level can move
    it on its own; in place it stands at (0, 0.35, 0.5) turned 90 degrees about x."""
    clear()
    r, y = 0.33, 0.35
    rear, front = (0, y, -0.5), (0, y, 0.5)
    crank = (0, 0.32, -0.05)
    seat_post = (0, 0.78, -0.2)
    head = (0, 0.82, 0.38)
    parts = [
        ring(rear, r, 0.025, "tyre"),
        tube((-0.03, y, -0.5), (0.03, y, -0.5), 0.04, "metal"),
        tube(rear, crank, 0.016, "red"), tube(rear, seat_post, 0.016, "red"),
        tube(crank, seat_post, 0.02, "red"), tube(crank, head, 0.02, "red"),
        tube(seat_post, head, 0.02, "red"), tube(head, front, 0.018, "metal"),
        tube(seat_post, (0, 0.86, -0.23), 0.012, "metal"),
        box((0, 0.88, -0.24), (0.1, 0.04, 0.2), "seat", bevel=0.01),
        tube(head, (0, 0.95, 0.35), 0.014, "metal"),
        tube((-0.24, 0.95, 0.35), (0.24, 0.95, 0.35), 0.012, "metal"),
        tube((-0.05, 0.32, -0.05), (0.05, 0.32, -0.05), 0.03, "metal"),
    ]
    bike = join(parts, "Bicycle")
    shade(bike)
    bpy.ops.mesh.primitive_torus_add(major_radius=r, minor_radius=0.025, major_segments=20, minor_segments=6)
    tyre = bpy.context.active_object
    finish(tyre, "tyre")
    wheel = join([tyre, tube((0, -0.03, 0), (0, 0.03, 0), 0.04, "metal")], "FrontWheel")
    shade(wheel)
    export([bike, wheel], "bicycle.glb")




def watering_can():
    """Standing on the ground at the origin, its spout towards +z. Held by the middle of its top
    handle, at (0, 0.36, -0.01) (the levels give the can a Grip there); the rose at the spout's
    end is at (0, 0.31, 0.36), the spout rising towards it at about 47 degrees."""
    clear()
    parts = [
        tube((0, 0.0, 0), (0, 0.26, 0), 0.12, "can", 12),
        tube((0, 0.255, 0), (0, 0.27, 0), 0.1, "can", 12),  # the rim of the lid
        tube((0, 0.27, -0.09), (0, 0.36, -0.07), 0.014, "can", 6),
        tube((0, 0.36, -0.07), (0, 0.36, 0.05), 0.016, "can", 6),  # the handle the hand holds
        tube((0, 0.36, 0.05), (0, 0.27, 0.07), 0.014, "can", 6),
        tube((0, 0.07, 0.1), (0, 0.3, 0.345), 0.022, "can", 8),
        tube((0, 0.3, 0.345), (0, 0.318, 0.365), 0.04, "metal", 10),  # the rose
    ]
    can = join(parts, "WateringCan")
    shade(can)
    export([can], "watering_can.glb")
