"""Builds the game's models from this script and exports them as glTF binaries into assets/models/.

    blender -b --factory-startup --python tools/art/build.py

Every model is made here from primitives, so a change to a model is a change to this file; the
.glb files are its output. The game reads them; it never needs Blender.

One low-poly look for everything: colours come from the shared palette below (one material per
palette entry), edges that catch the light are bevelled, and vertex colours carry soft shading
(darker towards the ground and under overhangs) that multiplies the material's colour.

Coordinates: the helpers take the game's (x right, y up, z forward) and convert to Blender's
(x, -z, y); the glTF exporter converts back, so a model faces +z in the game.
"""
import math
import os
import sys

import bpy
import bmesh
from mathutils import Vector

ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
OUT = os.path.join(ROOT, "assets", "models")

# The shared palette: every model takes its colours from here (linear RGB, alpha).
PALETTE = {
    "skin": (0.93, 0.72, 0.56, 1),
    "hair": (0.10, 0.07, 0.06, 1),
    "eye": (0.05, 0.04, 0.04, 1),
    "blush": (0.95, 0.55, 0.50, 1),
    "shirt": (0.94, 0.94, 0.92, 1),
    "navy": (0.12, 0.15, 0.30, 1),
    "shoe": (0.16, 0.10, 0.08, 1),
    "sock": (0.90, 0.90, 0.88, 1),
    "tie": (0.70, 0.12, 0.14, 1),
    "teal": (0.10, 0.62, 0.62, 1),
    "bristle": (0.95, 0.97, 1.00, 1),
    "red": (0.78, 0.14, 0.12, 1),
    "tyre": (0.07, 0.07, 0.08, 1),
    "metal": (0.70, 0.72, 0.75, 1),
    "seat": (0.18, 0.14, 0.12, 1),
}


def G(x, y, z):
    """A point in the game's axes, as Blender has it."""
    return Vector((x, -z, y))


def clear():
    bpy.ops.wm.read_factory_settings(use_empty=True)


_materials = {}


def material(name):
    if name not in _materials:
        m = bpy.data.materials.new(name)
        m.use_nodes = True
        bsdf = m.node_tree.nodes.get("Principled BSDF")
        bsdf.inputs["Base Color"].default_value = PALETTE[name]
        bsdf.inputs["Roughness"].default_value = 0.8
        _materials[name] = m
    return _materials[name]


def finish(obj, colour, bevel=0.0):
    obj.data.materials.clear()
    obj.data.materials.append(material(colour))
    if bevel > 0:
        mod = obj.modifiers.new("bevel", "BEVEL")
        mod.width = bevel
        mod.segments = 1
        mod.limit_method = "ANGLE"
        bpy.context.view_layer.objects.active = obj
        bpy.ops.object.modifier_apply(modifier=mod.name)
    return obj


def box(center, size, colour, bevel=0.0):
    bpy.ops.mesh.primitive_cube_add(size=1, location=G(*center))
    obj = bpy.context.active_object
    obj.scale = (size[0], size[2], size[1])
    bpy.ops.object.transform_apply(location=False, rotation=False, scale=True)
    return finish(obj, colour, bevel)


def ball(center, size, colour, segments=10, rings=6):
    bpy.ops.mesh.primitive_uv_sphere_add(segments=segments, ring_count=rings, radius=0.5, location=G(*center))
    obj = bpy.context.active_object
    obj.scale = (size[0], size[2], size[1])
    bpy.ops.object.transform_apply(location=False, rotation=False, scale=True)
    return finish(obj, colour)


def tube(a, b, radius, colour, segments=8, cuts=0):
    """A cylinder from game point a to game point b, with cuts extra rings along it."""
    pa, pb = G(*a), G(*b)
    axis = pb - pa
    bpy.ops.mesh.primitive_cylinder_add(vertices=segments, radius=radius, depth=axis.length,
                                        location=(pa + pb) / 2)
    obj = bpy.context.active_object
    obj.rotation_mode = "QUATERNION"
    obj.rotation_quaternion = Vector((0, 0, 1)).rotation_difference(axis.normalized())
    bpy.ops.object.transform_apply(location=False, rotation=True, scale=False)
    if cuts:
        bm = bmesh.new()
        bm.from_mesh(obj.data)
        edges = [e for e in bm.edges if abs((e.verts[0].co - e.verts[1].co).normalized().dot(axis.normalized())) > 0.99]
        bmesh.ops.subdivide_edges(bm, edges=edges, cuts=cuts, use_grid_fill=True)
        bm.to_mesh(obj.data)
        bm.free()
    return finish(obj, colour)


def ring(center, radius, thickness, colour):
    """A wheel in the game's y-z plane."""
    bpy.ops.mesh.primitive_torus_add(major_radius=radius, minor_radius=thickness, major_segments=20,
                                     minor_segments=6, location=G(*center), rotation=(0, math.pi / 2, 0))
    obj = bpy.context.active_object
    bpy.ops.object.transform_apply(location=False, rotation=True, scale=False)
    return finish(obj, colour)


def join(parts, name):
    bpy.ops.object.select_all(action="DESELECT")
    for p in parts:
        p.select_set(True)
    bpy.context.view_layer.objects.active = parts[0]
    bpy.ops.object.join()
    obj = bpy.context.active_object
    obj.name = name
    obj.data.name = name
    # The model's origin is the game's origin (its feet, or where it is held), not a part's.
    bpy.context.scene.cursor.location = (0, 0, 0)
    bpy.ops.object.origin_set(type="ORIGIN_CURSOR")
    return obj


def shade(obj):
    """Soft shading in vertex colours: darker near the ground and on faces turned down."""
    mesh = obj.data
    zs = [v.co.z for v in mesh.vertices]
    low, high = min(zs), max(zs)
    span = max(high - low, 1e-6)
    attr = mesh.color_attributes.new("Col", "FLOAT_COLOR", "CORNER")
    for poly in mesh.polygons:
        down = max(0.0, -poly.normal.z)
        for li in poly.loop_indices:
            v = mesh.vertices[mesh.loops[li].vertex_index]
            height = (v.co.z - low) / span
            ao = 0.72 + 0.28 * min(1.0, height * 1.6)
            ao *= 1.0 - 0.25 * down
            attr.data[li].color = (ao, ao, ao, 1.0)


def export(objects, filename):
    bpy.ops.object.select_all(action="DESELECT")
    for o in objects:
        o.select_set(True)
    path = os.path.join(OUT, filename)
    bpy.ops.export_scene.gltf(filepath=path, export_format="GLB", use_selection=True, export_yup=True,
                              export_colors=True, export_skins=True, export_animations=False,
                              export_materials="EXPORT", export_texcoords=True, export_normals=True)
    print("wrote", path)


# ---------------------------------------------------------------------------------------------
# Props
# ---------------------------------------------------------------------------------------------
def toothbrush():
    """Held by its handle's middle (the origin), bristles up at the top, facing +z."""
    clear()
    parts = [
        box((0, 0.0, 0), (0.014, 0.15, 0.010), "teal", bevel=0.003),
        box((0, 0.085, 0.002), (0.012, 0.03, 0.010), "teal", bevel=0.002),
        box((0, 0.086, 0.012), (0.010, 0.026, 0.012), "bristle"),
    ]
    brush = join(parts, "Toothbrush")
    shade(brush)
    export([brush], "toothbrush.glb")


def bicycle():
    """Standing on the ground at the origin, front wheel towards +z."""
    clear()
    r, y = 0.33, 0.35
    rear, front = (0, y, -0.5), (0, y, 0.5)
    crank = (0, 0.32, -0.05)
    seat_post = (0, 0.78, -0.2)
    head = (0, 0.82, 0.38)
    parts = [
        ring(rear, r, 0.025, "tyre"), ring(front, r, 0.025, "tyre"),
        tube((-0.03, y, -0.5), (0.03, y, -0.5), 0.04, "metal"),
        tube((-0.03, y, 0.5), (0.03, y, 0.5), 0.04, "metal"),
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
    export([bike], "bicycle.glb")


# ---------------------------------------------------------------------------------------------
# The student body: the bones of the jointed character, so its clips drive it unchanged
# ---------------------------------------------------------------------------------------------
# name, parent, joint position in the game's axes (model space)
BONES = [
    ("Hips", None, (0, 0.9, 0)),
    ("Spine", "Hips", (0, 0.98, 0)),
    ("Neck", "Spine", (0, 1.48, 0)),
    ("Head", "Neck", (0, 1.66, 0)),
    ("LeftShoulder", "Spine", (-0.26, 1.42, 0)),
    ("LeftElbow", "LeftShoulder", (-0.26, 1.13, 0)),
    ("RightShoulder", "Spine", (0.26, 1.42, 0)),
    ("RightElbow", "RightShoulder", (0.26, 1.13, 0)),
    ("LeftHip", "Hips", (-0.1, 0.85, 0)),
    ("LeftKnee", "LeftHip", (-0.1, 0.45, 0)),
    ("RightHip", "Hips", (0.1, 0.85, 0)),
    ("RightKnee", "RightHip", (0.1, 0.45, 0)),
]
JOINT = {name: Vector(p) for name, _, p in BONES}


def weigh(obj, bone, child=None, half=0.06):
    """Gives every vertex of a part to its bone, or for a limb across a joint blends it into the
    child bone over half units either side of the child's joint."""
    groups = {}
    for name in [bone] + ([child] if child else []):
        groups[name] = obj.vertex_groups.get(name) or obj.vertex_groups.new(name=name)
    for v in obj.data.vertices:
        w = 0.0
        if child:
            joint = JOINT[child]
            direction = (JOINT[child] - JOINT[bone]).normalized()
            p = Vector((v.co.x, v.co.z, -v.co.y))  # back to the game's axes
            d = (p - joint).dot(direction)
            w = min(1.0, max(0.0, (d + half) / (2 * half)))
            w = w * w * (3 - 2 * w)
        if w < 1.0:
            groups[bone].add([v.index], 1.0 - w, "REPLACE")
        if w > 0.0:
            groups[child].add([v.index], w, "REPLACE")
    return obj


def student():
    clear()
    parts = []

    def add(obj, bone, child=None):
        parts.append(weigh(obj, bone, child))

    add(box((0, 0.9, 0), (0.34, 0.2, 0.22), "navy", bevel=0.03), "Hips")
    add(box((0, 1.2, 0), (0.40, 0.46, 0.23), "shirt", bevel=0.04), "Spine")
    add(box((0, 1.33, 0.118), (0.05, 0.18, 0.012), "tie"), "Spine")
    add(tube((0, 1.42, 0), (0, 1.58, 0), 0.05, "skin", 8), "Neck")
    add(ball((0, 1.68, 0), (0.30, 0.32, 0.30), "skin", 12, 8), "Head")
    add(ball((0, 1.75, -0.025), (0.33, 0.25, 0.33), "hair", 12, 6), "Head")
    add(box((0, 1.80, 0.10), (0.26, 0.08, 0.12), "hair", bevel=0.02), "Head")
    for side, x in (("Left", -1), ("Right", 1)):
        add(box((x * 0.065, 1.69, 0.138), (0.045, 0.055, 0.02), "eye"), "Head")
        add(box((x * 0.095, 1.64, 0.13), (0.04, 0.02, 0.02), "blush"), "Head")
        sx = x * 0.26
        add(tube((sx, 1.47, 0), (sx, 1.08, 0), 0.06, "shirt", 8, cuts=3), side + "Shoulder", side + "Elbow")
        add(tube((sx, 1.16, 0), (sx, 0.88, 0), 0.048, "skin", 8, cuts=3), side + "Shoulder", side + "Elbow")
        add(ball((sx, 0.85, 0), (0.1, 0.11, 0.1), "skin", 8, 5), side + "Elbow")
        lx = x * 0.1
        add(tube((lx, 0.88, 0), (lx, 0.40, 0), 0.075, "navy", 8, cuts=3), side + "Hip", side + "Knee")
        add(tube((lx, 0.48, 0), (lx, 0.08, 0), 0.06, "sock", 8, cuts=3), side + "Hip", side + "Knee")
        add(box((lx, 0.04, 0.04), (0.12, 0.08, 0.25), "shoe", bevel=0.02), side + "Knee")
    body = join(parts, "Body")
    shade(body)

    arm_data = bpy.data.armatures.new("Rig")
    rig = bpy.data.objects.new("Rig", arm_data)
    bpy.context.scene.collection.objects.link(rig)
    bpy.context.view_layer.objects.active = rig
    bpy.ops.object.mode_set(mode="EDIT")
    edit = {}
    for name, parent, _ in BONES:
        b = arm_data.edit_bones.new(name)
        # Every bone points up (the game's +y) with no roll, so each rests unturned and a clip's
        # rotation keys mean what they mean on the jointed character.
        b.head = G(*JOINT[name])
        b.tail = b.head + Vector((0, 0, 0.08))
        b.roll = 0
        b.use_deform = True
        if parent:
            b.parent = edit[parent]
        edit[name] = b
    bpy.ops.object.mode_set(mode="OBJECT")
    body.parent = rig
    mod = body.modifiers.new("rig", "ARMATURE")
    mod.object = rig
    export([body, rig], "student.glb")


if __name__ == "__main__":
    os.makedirs(OUT, exist_ok=True)
    toothbrush()
    bicycle()
    student()
    sys.exit(0)
