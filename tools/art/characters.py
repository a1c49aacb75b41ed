"""Characters: bodies rigged on the jointed character's bones, so its clips drive them unchanged."""
import bpy
from mathutils import Vector

from kit import G, box, ball, tube, join, shade, export, clear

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


