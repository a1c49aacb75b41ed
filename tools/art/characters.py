"""Characters: bodies rigged on the jointed character's bones, so its clips drive them unchanged;
hair styles worn on the head bone; the classroom's mouse and lizard.

Every body has the same bones, each resting unturned, so one set of clips moves them all. The
hips stand at the same height on every body (the clips key the hips' height), the adult's
longer back, neck and arms put its shoulders and head higher. The hands are bones too: what a
character holds sits on the palm, at the hand's end of the forearm.

A body's materials are named after the palette entries they start from ("shirt", "navy" for the
trousers or skirt, "tie", "sock", "shoe", "skin", ...): a scene recolours a character by those
names, so one body dresses as a uniform or as casual clothes.
"""
import bpy
from mathutils import Vector

from kit import G, box, ball, tube, join, shade, export, clear, finish

STUDENT = {
    "neck": 1.48, "head": 1.66, "shoulder": (0.26, 1.42), "elbow": 1.13, "hand": 0.86,
}
ADULT = {
    "neck": 1.58, "head": 1.76, "shoulder": (0.28, 1.52), "elbow": 1.20, "hand": 0.89,
}


def bones(p):
    """Name, parent and joint position (the game's axes, model space) of every bone of a body."""
    sx, sy = p["shoulder"]
    out = [
        ("Hips", None, (0, 0.9, 0)),
        ("Spine", "Hips", (0, 0.98, 0)),
        ("Neck", "Spine", (0, p["neck"], 0)),
        ("Head", "Neck", (0, p["head"], 0)),
    ]
    for side, x in (("Left", -1), ("Right", 1)):
        out += [
            (side + "Shoulder", "Spine", (x * sx, sy, 0)),
            (side + "Elbow", side + "Shoulder", (x * sx, p["elbow"], 0)),
            (side + "Hand", side + "Elbow", (x * sx, p["hand"], 0)),
        ]
    for side, x in (("Left", -1), ("Right", 1)):
        out += [
            (side + "Hip", "Hips", (x * 0.1, 0.85, 0)),
            (side + "Knee", side + "Hip", (x * 0.1, 0.45, 0)),
        ]
    return out


def weigh(obj, joints, bone, child=None, half=0.06):
    """Gives every vertex of a part to its bone, or for a limb across a joint blends it into the
    child bone over half units either side of the child's joint."""
    groups = {}
    for name in [bone] + ([child] if child else []):
        groups[name] = obj.vertex_groups.get(name) or obj.vertex_groups.new(name=name)
    for v in obj.data.vertices:
        w = 0.0
        if child:
            joint = joints[child]
            direction = (joints[child] - joints[bone]).normalized()
            p = Vector((v.co.x, v.co.z, -v.co.y))  # back to the game's axes
            d = (p - joint).dot(direction)
            w = min(1.0, max(0.0, (d + half) / (2 * half)))
            w = w * w * (3 - 2 * w)
        if w < 1.0:
            groups[bone].add([v.index], 1.0 - w, "REPLACE")
        if w > 0.0:
            groups[child].add([v.index], w, "REPLACE")
    return obj


def cone(a, b, r_a, r_b, colour, segments=10):
    """A truncated cone from game point a (radius r_a) to game point b (radius r_b)."""
    pa, pb = G(*a), G(*b)
    axis = pb - pa
    bpy.ops.mesh.primitive_cone_add(vertices=segments, radius1=r_a, radius2=r_b, depth=axis.length,
                                    location=(pa + pb) / 2)
    obj = bpy.context.active_object
    obj.rotation_mode = "QUATERNION"
    obj.rotation_quaternion = Vector((0, 0, 1)).rotation_difference(axis.normalized())
    bpy.ops.object.transform_apply(location=False, rotation=True, scale=False)
    return finish(obj, colour)


def smooth(obj):
    for poly in obj.data.polygons:
        poly.use_smooth = True
    return obj


def unshade_above(obj, height):
    """Takes the soft ground shading off the head: a face darkened under the nose reads as a beard."""
    mesh = obj.data
    attr = mesh.color_attributes["Col"]  # one colour per vertex (see kit.shade)
    for v in mesh.vertices:
        if v.co.z > height:
            attr.data[v.index].color = (1.0, 1.0, 1.0, 1.0)


def face(head, add):
    """Eyes with brows, a small mouth, cheeks and ears: big enough to read from the follow camera."""
    y = head
    for x in (-1, 1):
        add(box((x * 0.062, y + 0.025, 0.138), (0.05, 0.065, 0.02), "eye", bevel=0.008))
        add(box((x * 0.07, y + 0.03, 0.147), (0.018, 0.022, 0.006), "sock"))  # the eye's glint
        add(box((x * 0.065, y + 0.082, 0.13), (0.07, 0.016, 0.02), "eye"))  # brow
        add(box((x * 0.095, y - 0.025, 0.125), (0.045, 0.022, 0.02), "blush"))
        add(ball((x * 0.15, y + 0.01, 0.0), (0.04, 0.07, 0.05), "skin", 6, 4))  # ear
    add(box((0, y - 0.05, 0.14), (0.05, 0.014, 0.02), "mouth"))
    add(box((0, y - 0.005, 0.152), (0.025, 0.03, 0.02), "skin"))  # nose


def figure(name, p, dress):
    """Builds one body on the bones of proportions p; dress adds the clothes below the neck."""
    clear()
    table = bones(p)
    joints = {n: Vector(pos) for n, _, pos in table}
    parts = []

    def on(bone, child=None):
        return lambda obj: parts.append(weigh(obj, joints, bone, child))

    head = p["head"]
    neck = p["neck"]
    sx, sy = p["shoulder"]
    on("Neck")(tube((0, neck - 0.07, 0), (0, head - 0.06, 0), 0.058, "skin", 8))
    on("Head")(smooth(ball((0, head + 0.02, 0), (0.30, 0.32, 0.30), "skin", 12, 8)))
    face(head, on("Head"))
    for side, x in (("Left", -1), ("Right", 1)):
        s, e, h = side + "Shoulder", side + "Elbow", side + "Hand"
        ax = x * sx
        # Short sleeves, bare forearms (the adult's sleeves reach the wrist).
        sleeve_end = p["elbow"] - 0.06 if dress.get("short_sleeves", True) else p["hand"] + 0.06
        on(s, e)(tube((ax, sy + 0.05, 0), (ax, sleeve_end, 0), 0.062, "shirt", 8, cuts=3))
        on(s, e)(tube((ax, p["elbow"] + 0.03, 0), (ax, p["hand"] + 0.03, 0), 0.047, "skin", 8, cuts=3))
        on(h)(ball((ax, p["hand"] - 0.02, 0.005), (0.085, 0.11, 0.075), "skin", 8, 5))
        lx = x * 0.1
        legs = dress.get("legs", "navy")
        on(side + "Hip", side + "Knee")(tube((lx, 0.88, 0), (lx, 0.40, 0), 0.072, legs, 8, cuts=3))
        on(side + "Hip", side + "Knee")(tube((lx, 0.48, 0), (lx, 0.08, 0), 0.058, dress.get("shins", legs), 8, cuts=3))
        if dress.get("socks"):
            on(side + "Knee")(tube((lx, 0.36, 0), (lx, 0.07, 0), 0.062, "sock", 8))
        on(side + "Knee")(box((lx, 0.04, 0.04), (0.12, 0.08, 0.25), "shoe", bevel=0.02))
    dress["torso"](p, on("Hips"), on("Spine"))
    body = join(parts, "Body")
    shade(body)
    unshade_above(body, neck + 0.04)
    rig(table, joints, body)
    export([body, bpy.data.objects["Rig"]], name + ".glb")


def rig(table, joints, body):
    arm_data = bpy.data.armatures.new("Rig")
    obj = bpy.data.objects.new("Rig", arm_data)
    bpy.context.scene.collection.objects.link(obj)
    bpy.context.view_layer.objects.active = obj
    bpy.ops.object.mode_set(mode="EDIT")
    edit = {}
    for name, parent, _ in table:
        b = arm_data.edit_bones.new(name)
        # Every bone points up (the game's +y) with no roll, so each rests unturned and a clip's
        # rotation keys mean what they mean on the jointed character.
        b.head = G(*joints[name])
        b.tail = b.head + Vector((0, 0, 0.08))
        b.roll = 0
        b.use_deform = True
        if parent:
            b.parent = edit[parent]
        edit[name] = b
    bpy.ops.object.mode_set(mode="OBJECT")
    body.parent = obj
    mod = body.modifiers.new("rig", "ARMATURE")
    mod.object = obj


def boy_torso(p, hips, spine):
    hips(box((0, 0.9, 0), (0.34, 0.2, 0.22), "navy", bevel=0.03))
    spine(box((0, 1.2, 0), (0.40, 0.46, 0.23), "shirt", bevel=0.04))
    spine(box((0, 1.405, 0.06), (0.2, 0.05, 0.12), "shirt", bevel=0.015))  # collar
    spine(box((0, 1.31, 0.118), (0.05, 0.2, 0.012), "tie"))


def girl_torso(p, hips, spine):
    hips(box((0, 0.92, 0), (0.32, 0.14, 0.21), "navy", bevel=0.03))
    hips(cone((0, 0.92, 0), (0, 0.62, 0), 0.19, 0.29, "navy", 12))  # pleated skirt
    spine(box((0, 1.2, 0), (0.37, 0.46, 0.22), "shirt", bevel=0.05))
    spine(box((0, 1.39, -0.02), (0.34, 0.06, 0.22), "navy", bevel=0.015))  # sailor collar
    for x in (-1, 1):  # the ribbon's two loops
        spine(box((x * 0.035, 1.35, 0.118), (0.06, 0.05, 0.014), "tie", bevel=0.01))
    spine(box((0, 1.305, 0.118), (0.03, 0.07, 0.012), "tie"))


def man_torso(p, hips, spine):
    hips(box((0, 0.9, 0), (0.36, 0.2, 0.24), "navy", bevel=0.03))
    spine(box((0, 1.25, 0), (0.46, 0.58, 0.25), "shirt", bevel=0.05))  # jacket
    spine(box((0, 1.42, 0.118), (0.12, 0.2, 0.02), "collar"))
    spine(box((0, 1.38, 0.13), (0.045, 0.22, 0.012), "tie"))


def woman_torso(p, hips, spine):
    hips(box((0, 0.92, 0), (0.34, 0.14, 0.22), "navy", bevel=0.03))
    hips(cone((0, 0.92, 0), (0, 0.52, 0), 0.18, 0.24, "navy", 12))  # a straight skirt to the knee
    spine(box((0, 1.24, 0), (0.41, 0.56, 0.23), "shirt", bevel=0.06))  # blouse or cardigan
    spine(box((0, 1.47, 0.1), (0.14, 0.06, 0.05), "collar", bevel=0.01))
    spine(box((0, 1.36, 0.118), (0.04, 0.04, 0.012), "tie"))  # brooch


def student():
    figure("student", STUDENT, {"torso": boy_torso})


def student_girl():
    figure("student_girl", STUDENT, {"torso": girl_torso, "legs": "skin", "socks": True})


def adult():
    figure("adult", ADULT, {"torso": man_torso, "short_sleeves": False})


def adult_woman():
    figure("adult_woman", ADULT, {"torso": woman_torso, "short_sleeves": False, "legs": "skin",
                                  "shins": "tights"})


# Hair styles, each its own mesh of hair.glb in the head bone's space (the head's joint at the
# origin): a character wears one as a child of its Head bone and colours it.
CAP = ((0, 0.09, -0.025), (0.33, 0.26, 0.33))


def cap():
    """The crown, and the back of the head down to the nape."""
    return [ball(CAP[0], CAP[1], "hair", 12, 6), nape()]


def nape():
    return ball((0, 0.02, -0.05), (0.33, 0.22, 0.27), "hair", 10, 6)


def fringe(depth=0.12, drop=0.0):
    return box((0, 0.135 - drop, 0.09), (0.27, 0.09 + drop, depth - 0.02), "hair", bevel=0.02)


def hair_short():
    return [*cap(), fringe()]


def hair_spiky():
    parts = [*cap(), fringe(0.1)]
    for i, (x, z) in enumerate(((0, 0.02), (-0.08, -0.02), (0.08, -0.02), (-0.04, -0.1), (0.05, -0.1),
                                (0, -0.14))):
        tip = (x * 1.6, 0.27 + 0.02 * (i % 2), z * 1.4 - 0.02)
        parts.append(cone((x, 0.16, z), tip, 0.06, 0.005, "hair", 6))
    return parts


def hair_bob():
    return [*cap(), fringe(0.12, 0.02),
            ball((0, 0.02, -0.03), (0.35, 0.26, 0.32), "hair", 12, 6),
            box((0, -0.02, -0.06), (0.34, 0.14, 0.22), "hair", bevel=0.05)]


def hair_ponytail():
    return [*cap(), fringe(),
            ball((0, 0.08, -0.17), (0.09, 0.09, 0.08), "hair", 8, 5),
            cone((0, 0.06, -0.19), (0, -0.2, -0.2), 0.055, 0.02, "hair", 8)]


def hair_long():
    return [*cap(), fringe(0.12, 0.02),
            box((0, -0.12, -0.09), (0.32, 0.42, 0.12), "hair", bevel=0.05),
            ball((0, 0.03, -0.05), (0.35, 0.22, 0.3), "hair", 12, 6)]


def hair_bun():
    return [*cap(), box((0, 0.14, 0.1), (0.25, 0.06, 0.1), "hair", bevel=0.02),
            ball((0, 0.2, -0.13), (0.14, 0.13, 0.13), "hair", 10, 6)]


def hair_neat():
    """Short and side-parted, for the grown-ups."""
    return [ball(CAP[0], (0.32, 0.24, 0.32), "hair", 12, 6), nape(),
            box((0.03, 0.145, 0.09), (0.25, 0.06, 0.11), "hair", bevel=0.025)]


HAIR = {"Short": hair_short, "Spiky": hair_spiky, "Bob": hair_bob, "Ponytail": hair_ponytail,
        "Long": hair_long, "Bun": hair_bun, "Neat": hair_neat}


def hair():
    clear()
    meshes = []
    for style, make in HAIR.items():
        obj = join(make(), style)
        shade(obj)
        meshes.append(obj)
    export(meshes, "hair.glb")


def mouse():
    """The classroom mouse, nose towards +z, standing on the ground at the origin."""
    clear()
    parts = [
        ball((0, 0.055, 0), (0.11, 0.09, 0.19), "fur", 10, 6),
        ball((0, 0.065, 0.1), (0.08, 0.07, 0.09), "fur", 8, 5),
        ball((0, 0.06, 0.145), (0.022, 0.02, 0.02), "eye", 6, 4),
        tube((0, 0.03, -0.09), (0, 0.02, -0.3), 0.006, "pink", 4),
    ]
    for x in (-1, 1):
        parts.append(ball((x * 0.035, 0.11, 0.085), (0.045, 0.045, 0.012), "pink", 8, 4))
        parts.append(ball((x * 0.025, 0.08, 0.135), (0.014, 0.016, 0.012), "eye", 6, 4))
        for z in (-0.05, 0.06):
            parts.append(ball((x * 0.04, 0.012, z), (0.025, 0.02, 0.035), "pink", 6, 3))
    m = join(parts, "Mouse")
    shade(m)
    export([m], "mouse.glb")


def lizard():
    """A small lizard, nose towards +z, lying on the ground at the origin."""
    clear()
    parts = [
        ball((0, 0.025, 0), (0.07, 0.045, 0.17), "lizard", 10, 6),
        ball((0, 0.03, 0.1), (0.055, 0.035, 0.07), "lizard", 8, 5),
        cone((0, 0.02, -0.07), (0.03, 0.01, -0.28), 0.028, 0.004, "lizard", 6),
    ]
    for x in (-1, 1):
        parts.append(ball((x * 0.02, 0.045, 0.115), (0.014, 0.014, 0.014), "eye", 6, 4))
        for z in (-0.04, 0.05):
            parts.append(tube((x * 0.025, 0.02, z), (x * 0.065, 0.005, z + 0.02), 0.008, "lizard", 4))
    liz = join(parts, "Lizard")
    shade(liz)
    export([liz], "lizard.glb")
