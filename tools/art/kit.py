"""The art kit every model script builds with: the shared palette, primitives in the game's axes,
joining, soft vertex-colour shading and the glTF export. tools/art/build.py runs the model scripts.

One low-poly look for everything: colours come from the shared palette below (one material per
palette entry), edges that catch the light are bevelled, and vertex colours carry soft shading
(darker towards the ground and under overhangs) that multiplies the material's colour.

Coordinates: the helpers take the game's (x right, y up, z forward) and convert to Blender's
(x, -z, y); the glTF exporter converts back, so a model faces +z in the game.
"""
import math
import os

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
    "mouth": (0.55, 0.16, 0.16, 1),
    "collar": (0.96, 0.96, 0.95, 1),
    "tights": (0.16, 0.14, 0.14, 1),
    "fur": (0.55, 0.52, 0.50, 1),
    "pink": (0.92, 0.62, 0.64, 1),
    "lizard": (0.36, 0.62, 0.24, 1),
    "wood": (0.62, 0.45, 0.28, 1),
    "darkwood": (0.42, 0.29, 0.19, 1),
    "lightwood": (0.78, 0.62, 0.42, 1),
    "sheet": (0.95, 0.96, 0.98, 1),
    "blanket": (0.35, 0.45, 0.75, 1),
    "porcelain": (0.92, 0.93, 0.95, 1),
    "glass": (0.72, 0.86, 0.95, 1),
    "water": (0.5, 0.7, 0.85, 1),
    "soil": (0.36, 0.25, 0.16, 1),
    "leaf": (0.32, 0.58, 0.26, 1),
    "leafdark": (0.2, 0.42, 0.2, 1),
    "bark": (0.4, 0.28, 0.18, 1),
    "brick": (0.66, 0.36, 0.28, 1),
    "plaster": (0.9, 0.87, 0.8, 1),
    "roof": (0.45, 0.22, 0.18, 1),
    "white": (0.95, 0.95, 0.92, 1),
    "steel": (0.5, 0.52, 0.56, 1),
    "board": (0.15, 0.3, 0.22, 1),
    "locker": (0.3, 0.45, 0.7, 1),
    "chair": (0.35, 0.4, 0.55, 1),
    "orange": (0.95, 0.45, 0.12, 1),
    "curtain": (0.6, 0.12, 0.15, 1),
    "bookblue": (0.2, 0.4, 0.7, 1),
    "bookyellow": (0.85, 0.7, 0.3, 1),
    "bookgreen": (0.25, 0.55, 0.35, 1),
    "bookpurple": (0.55, 0.3, 0.6, 1),
    "carblue": (0.2, 0.4, 0.75, 1),
    "caryellow": (0.95, 0.75, 0.2, 1),
    "sign": (0.2, 0.45, 0.85, 1),
    "screen": (0.3, 0.9, 0.95, 1),
    "purple": (0.45, 0.25, 0.6, 1),
    "gold": (0.95, 0.78, 0.25, 1),
    "fence": (0.3, 0.42, 0.3, 1),
    "mint": (0.55, 0.75, 0.7, 1),
    "track": (0.72, 0.3, 0.24, 1),
    "can": (0.2, 0.55, 0.3, 1),
    "floorwood": (0.72, 0.6, 0.45, 1),
    "floordark": (0.55, 0.42, 0.32, 1),
    "floorhall": (0.7, 0.55, 0.38, 1),
    "linolab": (0.72, 0.74, 0.7, 1),
    "linocream": (0.78, 0.74, 0.62, 1),
    "linoclinic": (0.86, 0.88, 0.84, 1),
    "linogrey": (0.62, 0.64, 0.68, 1),
    "shopfloor": (0.8, 0.78, 0.72, 1),
    "arcadefloor": (0.2, 0.18, 0.3, 1),
    "paving": (0.62, 0.6, 0.56, 1),
    "wallschool": (0.9, 0.88, 0.8, 1),
    "walllab": (0.86, 0.88, 0.84, 1),
    "wallcanteen": (0.9, 0.86, 0.7, 1),
    "wallclinic": (0.92, 0.94, 0.95, 1),
    "wallcorridor": (0.86, 0.84, 0.78, 1),
    "walllibrary": (0.86, 0.82, 0.72, 1),
    "wallhall": (0.88, 0.86, 0.8, 1),
    "wallshop": (0.95, 0.9, 0.8, 1),
    "wallarcade": (0.55, 0.35, 0.6, 1),
    "courtfloor": (0.75, 0.45, 0.28, 1),
    "paint": (1.0, 1.0, 1.0, 1),
}


def G(x, y, z):
    """A point in the game's axes, as Blender has it."""
    return Vector((x, -z, y))


_materials = {}


def clear():
    bpy.ops.wm.read_factory_settings(use_empty=True)
    _materials.clear()  # the factory settings removed them; the next model makes its own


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
    """Soft shading in vertex colours: darker near the ground and on faces turned down.

    Blender's glTF exporter does not keep colours per corner in their corners, so the colours are
    kept per vertex: flat faces first get vertices of their own (the exporter splits them there for
    their normals anyway), and a vertex shared by smooth faces takes the mean of its corners."""
    mesh = obj.data
    bm = bmesh.new()
    bm.from_mesh(mesh)
    bmesh.ops.split_edges(bm, edges=[e for e in bm.edges if not all(f.smooth for f in e.link_faces)])
    bm.to_mesh(mesh)
    bm.free()
    zs = [v.co.z for v in mesh.vertices]
    low, high = min(zs), max(zs)
    span = max(high - low, 1e-6)
    sums = [0.0] * len(mesh.vertices)
    counts = [0] * len(mesh.vertices)
    for poly in mesh.polygons:
        down = max(0.0, -poly.normal.z)
        for vi in poly.vertices:
            height = (mesh.vertices[vi].co.z - low) / span
            ao = 0.72 + 0.28 * min(1.0, height * 1.6)
            sums[vi] += ao * (1.0 - 0.25 * down)
            counts[vi] += 1
    attr = mesh.color_attributes.new("Col", "FLOAT_COLOR", "POINT")
    for i, point in enumerate(attr.data):
        ao = sums[i] / counts[i] if counts[i] else 1.0
        point.color = (ao, ao, ao, 1.0)


def export(objects, filename):
    bpy.ops.object.select_all(action="DESELECT")
    for o in objects:
        o.select_set(True)
    path = os.path.join(OUT, filename)
    bpy.ops.export_scene.gltf(filepath=path, export_format="GLB", use_selection=True, export_yup=True,
                              export_colors=True, export_skins=True, export_animations=False,
                              export_materials="EXPORT", export_texcoords=True, export_normals=True)
    print("wrote", path)


