#!/usr/bin/env python3
"""Draws the action button's pictures (assets/pictures/actions/*.bmp): a round badge with a
simple white sign on it. 32-bit BMPs with alpha, as the interface toolkit reads them. The folder
holds nothing else: tools/levels/check_generated.py checks it against this script.

    tools/levels/action_pictures.py [--out DIR]
"""
import argparse
import math
import os
import struct

N = 128
WHITE = (255, 255, 255, 255)
OUT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "assets", "pictures", "actions")


def write_bmp(path, pixels):
    header = struct.pack("<IiiHHIIiiII", 108, N, -N, 1, 32, 3, N * N * 4, 2835, 2835, 0, 0)
    header += struct.pack("<IIII", 0x00FF0000, 0x0000FF00, 0x000000FF, 0xFF000000)  # R G B A masks
    header += struct.pack("<I", 0x73524742) + bytes(36) + bytes(12)  # sRGB, no endpoints or gamma
    body = bytearray()
    for r, g, b, a in pixels:
        body += bytes((b, g, r, a))
    with open(path, "wb") as f:
        f.write(b"BM" + struct.pack("<IHHI", 14 + len(header) + len(body), 0, 0, 14 + len(header)))
        f.write(header + bytes(body))


def badge(name, background, sign):
    pixels = []
    for y in range(N):
        for x in range(N):
            u, v = (x + 0.5) / N * 2 - 1, 1 - (y + 0.5) / N * 2
            r = math.hypot(u, v)
            colour = (0, 0, 0, 0)
            if r < 0.96:
                colour = WHITE if r > 0.88 or sign(u, v) else background
            pixels.append(colour)
    write_bmp(os.path.join(OUT, name + ".bmp"), pixels)


def arrow_up(u, v):
    return (abs(u) < 0.12 and -0.35 < v < 0.3) or (0.2 < v < 0.62 and abs(u) < (0.62 - v) * 0.9)


def arrow_down(u, v):
    return (abs(u) < 0.12 and -0.05 < v < 0.6) or (-0.4 < v < 0.05 and abs(u) < (v + 0.4) * 0.9) or \
        (-0.62 < v < -0.5 and abs(u) < 0.5)


def drop(u, v):
    return u * u + (v + 0.15) ** 2 < 0.16 or (-0.15 < v < 0.62 and abs(u) < (0.62 - v) * 0.52)


def pour(u, v):
    carton = abs((u + 0.15) * 0.8 - (v - 0.25) * 0.6) < 0.17 and abs((u + 0.15) * 0.6 + (v - 0.25) * 0.8) < 0.3
    glass = -0.65 < v < -0.1 and 0.05 < u < 0.45 and not (0.12 < u < 0.38 and v > -0.58)
    return carton or glass or (abs(u - 0.22) < 0.04 and -0.1 < v < 0.12)


def tyre(u, v):
    r = math.hypot(u, v)
    return 0.36 < r < 0.62 or r < 0.12 or (abs(u) < 0.04 and r < 0.4) or (abs(v) < 0.04 and r < 0.4)


def look(u, v):
    # a clock face: the bus timetable
    r = math.hypot(u, v)
    return 0.5 < r < 0.62 or (abs(u) < 0.05 and -0.05 < v < 0.42) or (abs(v) < 0.05 and -0.05 < u < 0.3)


def main():
    global OUT
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--out", default=OUT, help="the folder to write the pictures into")
    OUT = parser.parse_args().out
    os.makedirs(OUT, exist_ok=True)
    badge("pick", (60, 150, 230, 255), arrow_up)
    badge("drop", (240, 150, 50, 255), arrow_down)
    badge("water", (50, 170, 220, 255), drop)
    badge("pour", (120, 120, 200, 255), pour)
    badge("tyre", (90, 90, 100, 255), tyre)
    badge("look", (70, 160, 110, 255), look)


if __name__ == "__main__":
    main()
