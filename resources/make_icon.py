#!/usr/bin/env python3
"""Draws Morvane's icon (resource 128): a framed landscape with a red curtain
drawn half across it, 32 x 32 pixels in 256 colours, and writes it as
morvane.ico beside this script. Run it again after changing the drawing;
the output is deterministic."""

import math
import os
import struct

SIZE = 32

# Named colours (R, G, B); the palette lists them first, then black.
COLOURS = {
    "clear": (0, 0, 0),          # under the transparency mask
    "frame_dark": (74, 44, 18),
    "frame": (176, 124, 52),
    "frame_light": (232, 192, 104),
    "sky_top": (96, 150, 222),
    "sky": (140, 188, 240),
    "sky_low": (190, 220, 248),
    "sun": (255, 214, 64),
    "hill_far": (96, 164, 88),
    "hill": (56, 128, 56),
    "hill_dark": (36, 92, 40),
    "rod": (60, 40, 30),
    "curtain_dark": (112, 16, 28),
    "curtain": (170, 30, 44),
    "curtain_light": (214, 70, 80),
    "tie": (240, 196, 72),
}
NAMES = list(COLOURS)


def draw():
    px = [["clear"] * SIZE for _ in range(SIZE)]

    # The picture inside the frame: sky, sun, two hills.
    for y in range(4, 28):
        for x in range(4, 28):
            px[y][x] = "sky_top" if y < 10 else "sky" if y < 17 else "sky_low"
    for y in range(4, 28):
        for x in range(4, 28):
            if math.hypot(x - 21.5, y - 9.5) <= 3.2:
                px[y][x] = "sun"
    for x in range(4, 28):
        far = 20 + 3 * math.cos((x - 20) / 5.0)
        near = 23 + 2.5 * math.cos((x - 8) / 6.0)
        for y in range(4, 28):
            if y >= near:
                px[y][x] = "hill_dark" if y >= near + 3 else "hill"
            elif y >= far:
                px[y][x] = "hill_far"

    # The curtain: hangs from a rod on the left, gathered by a tie, its edge
    # curving back toward the frame.
    for y in range(5, 28):
        if y < 16:
            edge = 16 - (y - 5) * 0.45      # narrows toward the tie
        else:
            edge = 11 + (y - 16) * 0.55     # widens again below it
        for x in range(4, int(edge) + 1):
            fold = (x - 4) % 4
            px[y][x] = ("curtain_dark", "curtain", "curtain_light", "curtain")[fold]
        if int(edge) + 1 < 28:
            px[y][int(edge)] = "curtain_dark"
    for x in range(4, 28):
        px[4][x] = "rod"
    for x in range(4, 13):
        for y in (15, 16):
            px[y][x] = "tie"

    # The frame: a dark outline, a gilded band with a highlight, a dark inner line.
    for y in range(1, 31):
        for x in range(1, 31):
            if x in (1, 30) or y in (1, 30):
                px[y][x] = "frame_dark"
            elif x == 2 or y == 2:
                px[y][x] = "frame_light"
            elif x in (28, 29) or y in (28, 29) or x == 3 or y == 3:
                px[y][x] = "frame"
    for i in range(3, 29):
        px[3][i] = "frame_dark"
        px[i][3] = "frame_dark"
        px[28][i] = "frame_dark"
        px[i][28] = "frame_dark"
    return px


def ico_bytes(px):
    palette = b"".join(struct.pack("<BBBB", b, g, r, 0) for (r, g, b) in COLOURS.values())
    palette += b"\0\0\0\0" * (256 - len(COLOURS))
    index = {name: i for i, name in enumerate(NAMES)}

    xor = b"".join(bytes(index[px[y][x]] for x in range(SIZE)) for y in reversed(range(SIZE)))
    mask_rows = []
    for y in reversed(range(SIZE)):
        bits = 0
        for x in range(SIZE):
            if px[y][x] == "clear":
                bits |= 1 << (31 - x)
        mask_rows.append(struct.pack(">I", bits))
    mask = b"".join(mask_rows)

    header = struct.pack("<IiiHHIIiiII", 40, SIZE, SIZE * 2, 1, 8, 0, len(xor) + len(mask),
                         0, 0, 0, 0)
    image = header + palette + xor + mask
    directory = struct.pack("<HHH", 0, 1, 1)
    entry = struct.pack("<BBBBHHII", SIZE, SIZE, 0, 0, 1, 8, len(image), 6 + 16)
    return directory + entry + image


def main():
    out = os.path.join(os.path.dirname(os.path.abspath(__file__)), "morvane.ico")
    with open(out, "wb") as f:
        f.write(ico_bytes(draw()))
    print("wrote", out)


if __name__ == "__main__":
    main()
