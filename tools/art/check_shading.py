#!/usr/bin/env python3
"""Checks that the soft shading baked into the shipped models' vertex colours sits where it was
baked: no vertex is lighter than the shading allows at its height in its mesh (kit.shade darkens
towards the ground; painted colours only darken further). A model whose colours were shuffled
between corners on export fails. Needs no Blender: it reads the .glb files themselves.

    python3 tools/art/check_shading.py assets/models
"""
import glob
import json
import os
import struct
import sys

COMPONENTS = {"SCALAR": 1, "VEC2": 2, "VEC3": 3, "VEC4": 4}
FORMATS = {5126: ("f", 1.0), 5123: ("H", 65535.0), 5121: ("B", 255.0)}


def read_glb(path):
    data = open(path, "rb").read()
    if data[:4] != b"glTF":
        raise ValueError("not a binary glTF file")
    length = struct.unpack_from("<I", data, 12)[0]
    doc = json.loads(data[20:20 + length])
    blob = data[20 + length + 8:]

    def accessor(index):
        a = doc["accessors"][index]
        view = doc["bufferViews"][a["bufferView"]]
        count = COMPONENTS[a["type"]]
        fmt, scale = FORMATS[a["componentType"]]
        size = struct.calcsize(fmt) * count
        stride = view.get("byteStride", size)
        start = view.get("byteOffset", 0) + a.get("byteOffset", 0)
        return [[x / scale for x in struct.unpack_from("<" + fmt * count, blob, start + k * stride)]
                for k in range(a["count"])]

    return doc, accessor


def misplaced(path):
    """Vertices of path lighter than the shading allows at their height."""
    doc, accessor = read_glb(path)
    found = 0
    for mesh in doc.get("meshes", []):
        prims = [p for p in mesh["primitives"] if "COLOR_0" in p["attributes"]]
        points, colours = [], []
        for p in prims:
            points += accessor(p["attributes"]["POSITION"])
            colours += accessor(p["attributes"]["COLOR_0"])
        if not points:
            continue
        heights = [p[1] for p in points]
        low, span = min(heights), max(max(heights) - min(heights), 1e-6)
        for p, c in zip(points, colours):
            if min(c[:3]) > 0.999:
                continue  # left unshaded on purpose (faces)
            bound = 0.72 + 0.28 * min(1.0, (p[1] - low) / span * 1.6)
            if max(c[:3]) > bound + 0.02:
                found += 1
    return found


def main(folders):
    failed = False
    for folder in folders:
        for path in sorted(glob.glob(os.path.join(folder, "*.glb"))):
            try:
                bad = misplaced(path)
            except (ValueError, KeyError, IndexError, struct.error) as e:
                print(f"{path}: cannot be read: {e}")
                failed = True
                continue
            if bad:
                print(f"{path}: {bad} vertices lighter than their height's shading")
                failed = True
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:] or ["assets/models"]))
