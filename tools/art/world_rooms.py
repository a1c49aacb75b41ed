"""The rooms' floors, walls and fences, each built for exactly the box it draws: rooms.glb holds one
mesh per piece, named "<finish>-<id>" as the level scripts name it (common.finished()) or as the
play scene's hand-kept rooms name it. Floors get planks, tiles or paving baked into their vertex
colours (darker by the walls); walls a skirting board, a panelled dado below a rail, a cap and, where
a room looks out, window frames; fences posts and rails or bars. Everything stays inside the box
apart from trim a few centimetres proud of the faces.

A piece placed by common.model() stands on its box's bottom middle; a piece of the play scene
(an object scaled to its box) is built the same and then shrunk by that scale."""
import json
import os
import sys

import bmesh
import bpy
from mathutils import Matrix

from kit import G, OUT, PALETTE, ROOT, box, clear, finish, join, material, shade

sys.path.insert(0, os.path.join(ROOT, "tools", "levels"))
import environment  # noqa: E402

MESH_FILE = "models/rooms.glb#"

# Each finish: the kind of floor and its colour, the wall's colours (wall, dado panel, skirting and
# rail, cap), and the kind of fence.
FINISHES = {
    "classroom": {"floor": ("planks", "floorwood"), "wall": ("wallschool", "lightwood", "darkwood", "white")},
    "lab": {"floor": ("tiles", "linolab"), "wall": ("walllab", "mint", "steel", "white")},
    "canteen": {"floor": ("tiles", "linocream"), "wall": ("wallcanteen", "orange", "darkwood", "white")},
    "clinic": {"floor": ("tiles", "linoclinic"), "wall": ("wallclinic", "mint", "steel", "white")},
    "corridor": {"floor": ("lino", "linogrey"), "wall": ("wallcorridor", "mint", "darkwood", "white")},
    "walkway": {"floor": ("lino", "linogrey"), "wall": ("wallcorridor", "mint", "darkwood", "white")},
    "library": {"floor": ("planks", "floordark"), "wall": ("walllibrary", "wood", "darkwood", "white")},
    "hall": {"floor": ("planks", "floorhall"), "wall": ("wallhall", "wood", "darkwood", "white")},
    "shop": {"floor": ("tiles", "shopfloor"), "wall": ("wallshop", "brick", "steel", "white")},
    "arcade": {"floor": ("tiles", "arcadefloor"), "wall": ("wallarcade", "purple", "tyre", "pink")},
    "paving": {"floor": ("paving", "paving")},
    "courtfloor": {"floor": ("lino", "courtfloor")},
    "court": {"fence": ("bars", "fence")},
    "garden": {"fence": ("pickets", "wood")},
    "track": {"fence": ("rails", "fence")},
    "home": {"floor": ("planks", "floordark"), "wall": ("plaster", "lightwood", "wood", "white")},
    "kitchen": {"floor": ("tiles", "linocream"), "wall": ("plaster", "porcelain", "wood", "white")},
    "yard": {"wall": ("brick", "brick", "plaster", "plaster")},
}

# Where windows look out: a wall's mesh name and the windows' middles along it (metres from its
# middle, towards +x or +z), kept clear of what stands against the wall.
WINDOWS = {
    "classroom-WallN": (-3.5, 0.0, 3.5), "classroom-WallS": (-3.5, 0.0, 3.5),
    "lab-LabWallNorth": (2.5, 5.0), "lab-LabWallSouth": (0.0, 3.0),
    "hall-HallWallN": (-6.5, -1.5, 3.5), "hall-HallWallS": (-6.5, -1.5, 3.5),
    "canteen-CanteenWallN": (-5.0, -1.0, 3.0), "canteen-CanteenWallS": (-5.0, -1.0, 3.0),
    "library-LibraryWallN": (-5.0, -2.0), "library-LibraryWallS": (-5.0, -2.0),
    "library-LibraryWallE": (-4.0, 0.0, 4.0),
    "clinic-ClinicWallN": (-3.0, 0.0), "clinic-ClinicWallE": (2.0,),
    "corridor-CorridorWallE": (0.0,), "shop-ShopWallS": (2.0,),
    "classroom-ClassroomAWallW0": (-2.5, 2.5), "classroom-ClassroomBWallE0": (-2.5, 2.5),
    "home-BedroomWallW0": (1.5,), "home-BedroomWallN0": (-1.5,), "kitchen-KitchenWallS0": (0.0,),
}

SKIRTING, DADO, PROUD = 0.12, 0.95, 0.015
PLANK = (0.3, 2.4)  # a floor plank's width and length
TILE = 0.6
SLAB = {"lino": 1.5, "paving": 1.2}


def shaped(along_x, u, y, t, size):
    """A box of size (along the wall, up, across it) at u along the wall, y up and t across it."""
    su, sy, st = size
    if along_x:
        return (u, y, t), (su, sy, st)
    return (t, y, u), (st, sy, su)


def wall_parts(name, w, h, d, colours):
    """A wall (or a lintel over a doorway) filling its box, trimmed on both faces."""
    wall, panel, skirting, cap = colours
    along_x = w >= d
    length, thick = (w, d) if along_x else (d, w)
    parts = [trimmed(box((0, h / 2, 0), (w, h, d), wall), None)]

    def add(u, y, t, size, colour):
        c, s = shaped(along_x, u, y, t, size)
        # Trim on a face loses the faces nobody sees: its back against the wall and its bottom.
        back = None if t == 0 else ((-1 if t > 0 else 1), 0) if not along_x else (0, (-1 if t > 0 else 1))
        parts.append(trimmed(box(c, s, colour), back))

    add(0, h - 0.02, 0, (length, 0.04, thick + 0.03), cap)
    low = h > 2.0 and h - 0.04 > DADO  # a lintel high over a doorway has only its cap
    for side in (-1, 1):
        face = side * thick / 2
        if low:
            add(0, SKIRTING / 2, face + side * PROUD / 2, (length, SKIRTING, PROUD), skirting)
            add(0, (SKIRTING + DADO) / 2, face + side * 0.004, (length, DADO - SKIRTING, 0.008), panel)
            add(0, DADO, face + side * 0.012, (length, 0.05, 0.024), skirting)
        for at in WINDOWS.get(name, ()):
            window(at, face, side, add)
    return parts


def trimmed(obj, back):
    """obj without its bottom face and, if back is given (the game's x and z of the wall's
    direction from the trim), the face towards the wall."""
    bm = bmesh.new()
    bm.from_mesh(obj.data)
    hidden = []
    for f in bm.faces:
        n = f.normal  # Blender's (x, -z, y)
        if n.z < -0.9 or (back and n.x * back[0] - n.y * back[1] > 0.9):
            hidden.append(f)
    bmesh.ops.delete(bm, geom=hidden, context="FACES")
    bm.to_mesh(obj.data)
    bm.free()
    return obj


def window(at, face, side, add):
    """A window 1.4 wide and 1.2 high from 1.15 m up: a white frame, its two panes and a sill."""
    width, low, high = 1.4, 1.15, 2.35
    mid = (low + high) / 2
    add(at, mid, face + side * 0.006, (width, high - low, 0.012), "white")
    add(at, mid, face + side * 0.014, (width - 0.12, high - low - 0.12, 0.006), "water")
    add(at, mid, face + side * 0.018, (0.05, high - low - 0.12, 0.008), "white")  # the mullion
    add(at, low - 0.02, face + side * 0.02, (width + 0.1, 0.05, 0.04), "white")


def upright(center, size, colour, top=True):
    """A post or bar: a box without its bottom face (nor its top, where nobody sees it)."""
    obj = box(center, size, colour)
    bm = bmesh.new()
    bm.from_mesh(obj.data)
    bmesh.ops.delete(bm, geom=[f for f in bm.faces if f.normal.z < -0.9 or (not top and f.normal.z > 0.9)],
                     context="FACES")
    bm.to_mesh(obj.data)
    bm.free()
    return obj


def fence_parts(w, h, d, kind, colour):
    along_x = w >= d
    length, thick = (w, d) if along_x else (d, w)
    parts = []

    def add(u, y, t, size, c, post=False, top=True):
        cc, s = shaped(along_x, u, y, t, size)
        parts.append(upright(cc, s, c, top) if post else box(cc, s, c))

    posts = max(1, round(length / 2.5))
    for i in range(posts + 1):
        add(-length / 2 + 0.05 + i * (length - 0.1) / posts, h / 2, 0, (0.1, h, thick), colour, post=True)
    if kind == "rails":
        for y in (0.35, 0.75, h - 0.05):
            add(0, y, 0, (length, 0.08, thick * 0.6), "white" if y > 1 else colour)
        return parts
    add(0, h - 0.04, 0, (length, 0.08, thick), colour)
    add(0, 0.12, 0, (length, 0.08, thick * 0.8), colour)
    if kind == "pickets":
        add(0, h * 0.7, thick * 0.3, (length, 0.07, thick * 0.4), "darkwood")
        step = 0.3
        for i in range(int(length / step)):
            add(-length / 2 + step / 2 + i * step, h / 2 - 0.02, 0, (0.12, h - 0.04, thick * 0.5), colour, post=True)
    else:  # bars: a see-through railing, a bar every 0.4 m between the rails
        add(0, h / 2, 0, (length, 0.05, thick * 0.6), colour)
        step = 0.4
        for i in range(int(length / step)):
            add(-length / 2 + step / 2 + i * step, h / 2, 0, (0.03, h - 0.16, 0.03), colour, post=True, top=False)
    return parts


def pattern(kind, x, z):
    """The shade of the floor piece whose middle is at (x, z) (world metres): planks vary plank by
    plank, tiles make a checker, lino and paving vary a little slab by slab."""
    if kind == "planks":
        row = int((z + 1000) // PLANK[0])
        n = int((x + 1000 + (row % 4) * PLANK[1] / 4) // PLANK[1])
        return 0.86 + 0.14 * (((row * 7 + n * 13) % 5) / 4.0)
    if kind == "tiles":
        return 1.0 if (int((x + 1000) // TILE) + int((z + 1000) // TILE)) % 2 else 0.84
    size = SLAB[kind]
    i, j = int((x + 1000) // size), int((z + 1000) // size)
    return 0.9 + 0.1 * (((i * 5 + j * 3) % 3) / 2.0)


def cells(kind, x0, z0, x1, z1):
    """The floor's top cut into the planks, tiles or slabs of its kind (in world metres)."""
    if kind == "planks":
        width, length = PLANK
        out, z = [], z0 - (z0 + 1000) % width
        while z < z1 - 1e-6:
            row = int(round((z + 1000) / width))
            shift = (row % 4) * length / 4
            x = x0 - ((x0 + 1000 + shift) % length)
            while x < x1 - 1e-6:
                out.append((max(x, x0), max(z, z0), min(x + length, x1), min(z + width, z1)))
                x += length
            z += width
        return out
    size = TILE if kind == "tiles" else SLAB[kind]
    out = []
    z = z0 - ((z0 + 1000) % size)
    while z < z1 - 1e-6:
        x = x0 - ((x0 + 1000) % size)
        while x < x1 - 1e-6:
            out.append((max(x, x0), max(z, z0), min(x + size, x1), min(z + size, z1)))
            x += size
        z += size
    return out


def floor_object(name, w, h, d, kind, colour, world):
    """The floor slab: its sides and bottom plain, its top the pattern's cells, shaded by the
    pattern and darker within half a metre of the slab's edge."""
    wx, wz = world  # where the slab's middle lies in the world, so that patterns line up
    slab = box((0, h / 2, 0), (w, h, d), colour)
    bm = bmesh.new()
    bm.from_mesh(slab.data)
    bmesh.ops.delete(bm, geom=[f for f in bm.faces if f.normal.z > 0.9], context="FACES")
    bm.to_mesh(slab.data)
    bm.free()
    bm = bmesh.new()
    for cx0, cz0, cx1, cz1 in cells(kind, wx - w / 2, wz - d / 2, wx + w / 2, wz + d / 2):
        a, b = (cx0 - wx, cz0 - wz), (cx1 - wx, cz1 - wz)
        vs = [bm.verts.new(G(x, h, z)) for x, z in ((a[0], a[1]), (a[0], b[1]), (b[0], b[1]), (b[0], a[1]))]
        bm.faces.new(vs)
    mesh = bpy.data.meshes.new(name + "Top")
    bm.to_mesh(mesh)
    bm.free()
    top = bpy.data.objects.new(name + "Top", mesh)
    bpy.context.collection.objects.link(top)
    finish(top, colour)
    obj = join([slab, top], name)
    trimmed(obj, None)
    attr = obj.data.color_attributes.new("Col", "FLOAT_COLOR", "CORNER")
    for poly in obj.data.polygons:
        up = poly.normal.z > 0.9
        c = poly.center  # Blender's (x, -z, y)
        tone = pattern(kind, c.x + wx, -c.y + wz) if up else 0.72
        for li in poly.loop_indices:
            v = obj.data.vertices[obj.data.loops[li].vertex_index].co
            edge = min(w / 2 - abs(v.x), d / 2 - abs(v.y))
            ao = 0.78 + 0.22 * min(1.0, max(0.0, edge) / 0.5) if up else 1.0
            attr.data[li].color = (tone * ao, tone * ao, tone * ao, 1.0)
    return painted(obj)


def piece_object(name, size, world):
    """The mesh named name (finish-id) for a box of size, standing on its bottom middle."""
    finish_name = name.split("-", 1)[0]
    kinds = FINISHES[finish_name]
    w, h, d = size
    if h <= 0.3 and "floor" in kinds:
        return floor_object(name, w, h, d, kinds["floor"][0], kinds["floor"][1], world)
    if "fence" in kinds:
        obj = join(fence_parts(w, h, d, *kinds["fence"]), name)
    else:
        obj = join(wall_parts(name, w, h, d, kinds["wall"]), name)
    shade(obj)
    return painted(obj)


def painted(obj):
    """One material for every piece, its colours moved into the vertex colours: the rooms draw
    in one batch per square of the world instead of one per colour. The colours are kept per
    vertex (every box and floor cell here has its own vertices): Blender's glTF exporter does not
    keep per-corner colours in their corners."""
    mesh = obj.data
    corners = mesh.color_attributes["Col"]
    per_vertex = [(1.0, 1.0, 1.0, 1.0)] * len(mesh.vertices)
    for poly in mesh.polygons:
        colour = PALETTE[mesh.materials[poly.material_index].name.split(".")[0]]
        for li in poly.loop_indices:
            c = corners.data[li if corners.domain == "CORNER" else mesh.loops[li].vertex_index].color
            per_vertex[mesh.loops[li].vertex_index] = (c[0] * colour[0], c[1] * colour[1], c[2] * colour[2], 1.0)
        poly.material_index = 0
    mesh.color_attributes.remove(corners)
    points = mesh.color_attributes.new("Col", "FLOAT_COLOR", "POINT")
    for i, c in enumerate(per_vertex):
        points.data[i].color = c
    mesh.materials.clear()
    mesh.materials.append(material("paint"))
    return obj


def pieces(obj, found, offset=(0.0, 0.0, 0.0)):
    """Every (mesh name, box size, world middle, scale) the world's objects name in rooms.glb."""
    pos = [offset[i] + obj.get("position", [0, 0, 0])[i] for i in range(3)]
    renderer = next((c for c in obj.get("components", []) if c["type"] == "MeshRenderer"), None)
    mesh = renderer["fields"].get("mesh", "") if renderer else ""
    if mesh.startswith(MESH_FILE):
        collider = next(c for c in obj["components"] if c["type"] == "BoxCollider")["fields"]
        scale = obj.get("scale")
        size = collider["size"] if scale is None else scale
        found.append((mesh[len(MESH_FILE):], size, (pos[0], pos[2]), scale))
    for child in obj.get("children", []):
        pieces(child, found, pos)
    return found


def rooms():
    found = pieces(environment.world_file()["object"], [])
    shell = json.load(open(os.path.join(ROOT, "assets", "scenes", "MainScene.json")))
    home = next(o for o in shell["objects"] if o.get("id") == "Environment")
    found = pieces(home, found)
    names = [f[0] for f in found]
    assert len(names) == len(set(names)), "two pieces share a mesh name"
    clear()
    objects = []
    for name, size, world, scale in found:
        obj = piece_object(name, size, world)
        if scale is not None:
            # An object of the play scene scales a unit box to its size: build the same piece and
            # shrink it to that unit box (Blender's axes are the game's x, -z, y).
            obj.data.transform(Matrix.Diagonal((1 / scale[0], 1 / scale[2], 1 / scale[1], 1.0))
                               @ Matrix.Translation((0, 0, -size[1] / 2)))
        objects.append(obj)
    bpy.ops.object.select_all(action="DESELECT")
    for o in objects:
        o.select_set(True)
    # As kit.export, without texture coordinates: nothing here is textured.
    bpy.ops.export_scene.gltf(filepath=os.path.join(OUT, "rooms.glb"), export_format="GLB", use_selection=True,
                              export_yup=True, export_colors=True, export_skins=False, export_animations=False,
                              export_materials="EXPORT", export_texcoords=False, export_normals=True)
