"""Pieces the world's furniture and buildings share: legs under a top, a framed panel, and the save
step (join, shade, export) every world model ends with. Each model stands on its origin (the middle
of its footprint, on the ground) and faces +z; the level scripts turn it where it stands."""
import math

import bmesh
import bpy

from kit import G, box, clear, export, finish, join, shade

EDGE = 0.015  # the bevel of furniture edges that catch the light


def save(parts, name, filename):
    obj = join(parts, name)
    shade(obj)
    export([obj], filename)


def legs(width, depth, height, colour, thick=0.05, inset=0.04):
    """Four square legs under a top of width x depth, from the ground up to height."""
    out = []
    for sx in (-1, 1):
        for sz in (-1, 1):
            x = sx * (width / 2 - inset - thick / 2)
            z = sz * (depth / 2 - inset - thick / 2)
            out.append(box((x, height / 2, z), (thick, height, thick), colour))  # too thin to show a bevel
    return out


def table(width, depth, height, top, leg, thick=0.05):
    """A plain table: a bevelled top on four legs."""
    return [box((0, height - 0.025, 0), (width, 0.05, depth), top, bevel=EDGE)] + legs(width, depth, height - 0.05,
                                                                                      leg, thick)


def chair(seat, frame, back=True):
    """A chair for a seat 0.46 high on a 0.45 m square, its back at -z (the sitter faces +z)."""
    parts = [box((0, 0.435, 0), (0.45, 0.05, 0.45), seat, bevel=0.012)] + legs(0.45, 0.45, 0.41, frame, 0.035, 0.02)
    if back:
        parts += [
            box((0, 0.78, -0.205), (0.42, 0.22, 0.035), seat, bevel=0.01),
            box((-0.19, 0.62, -0.205), (0.035, 0.36, 0.035), frame),
            box((0.19, 0.62, -0.205), (0.035, 0.36, 0.035), frame),
        ]
    return parts


def start():
    clear()


def slab(center, size, colour, tilt_z=0.0, bevel=0.0):
    """A box tilted about the game's z axis by tilt_z degrees (a roof's pitch)."""
    obj = box(center, size, colour, bevel)
    obj.rotation_euler = (0, -math.radians(tilt_z), 0)  # the game's z is Blender's -y
    bpy.context.view_layer.objects.active = obj
    bpy.ops.object.select_all(action="DESELECT")
    obj.select_set(True)
    bpy.ops.object.transform_apply(location=False, rotation=True, scale=False)
    return obj


def prism(points, z0, z1, colour):
    """A solid whose cross-section is the polygon points (x, y pairs in the game's axes), running
    along z from z0 to z1 (a house's gable, its attic under the roof)."""
    bm = bmesh.new()
    front = [bm.verts.new(G(x, y, z1)) for x, y in points]
    back = [bm.verts.new(G(x, y, z0)) for x, y in points]
    bm.faces.new(front)
    bm.faces.new(back)
    for i in range(len(points)):
        j = (i + 1) % len(points)
        bm.faces.new([front[i], back[i], back[j], front[j]])
    bmesh.ops.recalc_face_normals(bm, faces=bm.faces)
    mesh = bpy.data.meshes.new("prism")
    bm.to_mesh(mesh)
    bm.free()
    obj = bpy.data.objects.new("prism", mesh)
    bpy.context.collection.objects.link(obj)
    return finish(obj, colour)


def counter(length, depth, height, body, top, panel):
    """A counter along z, length long, served across from +x: a bevelled top overhanging a body
    with a coloured front panel."""
    return [
        box((0, (height - 0.04) / 2, 0), (depth, height - 0.04, length), body, bevel=EDGE),
        box((0, height - 0.02, 0), (depth + 0.06, 0.04, length + 0.06), top, bevel=0.01),
        box((depth / 2 + 0.005, height * 0.5, 0), (0.01, height * 0.6, length - 0.2), panel),
        box((0, 0.03, 0), (depth - 0.04, 0.06, length - 0.04), "tyre"),
    ]


def save_many(meshes, filename):
    """Several meshes in one file, each (parts, name); a scene names one as file.glb#name."""
    objects = []
    for parts, name in meshes:
        obj = join(parts, name)
        shade(obj)
        objects.append(obj)
    export(objects, filename)


def label(text, center, height, colour, facing=1, width=None):
    """Flat capital letters height high (narrowed to width if given), their middle at center, read
    from +z (facing 1) or -z (facing -1); Blender's own font, so no font file is needed."""
    bpy.ops.object.text_add()
    obj = bpy.context.active_object
    obj.data.body = text
    obj.data.align_x = "CENTER"
    obj.data.align_y = "CENTER"
    obj.data.size = height / 0.72  # a capital stands about 0.72 of the font's size
    obj.data.resolution_u = 2  # few points round each curve: letters stay legible at a few metres
    bpy.ops.object.convert(target="MESH")
    obj = bpy.context.active_object
    squeeze = min(1.0, width / obj.dimensions.x) if width else 1.0
    # Blender lays text in its x-y plane facing up; stand it up facing the game's +z (or -z). The
    # game's axes are left-handed where Blender's are right-handed, so the letters are mirrored
    # here to read the right way round in the game.
    obj.rotation_euler = (math.pi / 2, 0, 0 if facing > 0 else math.pi)
    obj.scale = (-squeeze, 1, 1)
    obj.location = G(*center)
    bpy.ops.object.transform_apply(location=True, rotation=True, scale=True)
    bm = bmesh.new()
    bm.from_mesh(obj.data)
    wrong = [f for f in bm.faces if -f.normal.y * facing < 0]  # Blender's -y is the game's +z
    bmesh.ops.reverse_faces(bm, faces=wrong)
    bm.to_mesh(obj.data)
    bm.free()
    return finish(obj, colour)
