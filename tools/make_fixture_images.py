#!/usr/bin/env python3
"""Writes the fixture server's images: devserver/fixtures/images/*.png, and the photos of the
shell's photo library for tours: shell/tours/photos/ (a landscape of 640 x 480, a portrait of
480 x 853, a large landscape, and one damaged file that the shell skips).

Flat, deterministic artwork (sky, sea or land bands with a sun or a hull) made with the Python
standard library alone, small enough to commit. Run from anywhere:
python3 tools/make_fixture_images.py
"""

import os
import struct
import zlib

OUT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "devserver", "fixtures", "images")
PHOTOS = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "shell", "tours", "photos")

# (sky, sea or land, accent) colours per scene
PALETTES = [
    ((135, 206, 235), (0, 105, 148), (255, 223, 0)),
    ((255, 183, 130), (40, 90, 160), (255, 255, 240)),
    ((176, 224, 230), (34, 139, 34), (255, 250, 205)),
    ((70, 130, 180), (25, 25, 112), (255, 255, 255)),
    ((255, 228, 196), (210, 180, 140), (178, 34, 34)),
    ((200, 230, 255), (60, 179, 113), (255, 140, 0)),
    ((240, 248, 255), (112, 128, 144), (220, 20, 60)),
    ((255, 218, 185), (0, 128, 128), (255, 215, 0)),
    ((173, 216, 230), (65, 105, 225), (255, 99, 71)),
    ((250, 235, 215), (139, 69, 19), (46, 139, 87)),
    ((224, 255, 255), (32, 178, 170), (255, 165, 0)),
    ((255, 240, 245), (199, 21, 133), (255, 255, 0)),
    ((230, 230, 250), (72, 61, 139), (255, 250, 250)),
    ((245, 255, 250), (0, 100, 0), (218, 165, 32)),
    ((255, 250, 240), (205, 133, 63), (0, 191, 255)),
    ((211, 211, 211), (47, 79, 79), (255, 69, 0)),
]


def png(width, height, pixel):
    raw = bytearray()
    for y in range(height):
        raw.append(0)
        for x in range(width):
            raw.extend(pixel(x, y))
    def chunk(kind, data):
        return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data) & 0xFFFFFFFF)
    header = struct.pack(">IIBBBBB", width, height, 8, 2, 0, 0, 0)
    return b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) + chunk(b"IDAT", zlib.compress(bytes(raw), 9)) + \
        chunk(b"IEND", b"")


def scene(index, width=320, height=200):
    sky, ground, accent = PALETTES[index]
    # Drawn on a 320 x 200 plan, scaled to the picture.
    sx, sy = width / 320, height / 200
    horizon = 110 + (index % 4) * 10
    sun_x, sun_y, sun_r = 60 + (index * 37) % 200, 50, 18 + index % 3 * 4

    def pixel(px, py):
        x, y = px / sx, py / sy
        if (x - sun_x) ** 2 + (y - sun_y) ** 2 <= sun_r ** 2:
            return accent
        if y < horizon:
            return sky
        # a hull on the water for every other scene
        if index % 2 == 0 and horizon + 10 <= y <= horizon + 24 and 180 - (y - horizon) <= x <= 280 + (y - horizon) // 2:
            return accent
        return ground if (int(y) // 12) % 2 else tuple(max(0, c - 18) for c in ground)
    return png(width, height, pixel)


def avatar(index):
    colour = [(59, 165, 204), (255, 153, 0), (120, 120, 200)][index]

    def pixel(x, y):
        head = (x - 32) ** 2 + (y - 24) ** 2 <= 12 ** 2
        body = (x - 32) ** 2 + (y - 64) ** 2 <= 26 ** 2
        return (255, 255, 255) if head or body else colour
    return png(64, 64, pixel)


def main():
    os.makedirs(OUT, exist_ok=True)
    for i in range(16):
        with open(os.path.join(OUT, "scene%02d.png" % (i + 1)), "wb") as f:
            f.write(scene(i))
    for i in range(3):
        with open(os.path.join(OUT, "avatar%d.png" % (i + 1)), "wb") as f:
            f.write(avatar(i))
    os.makedirs(PHOTOS, exist_ok=True)
    for name, index, width, height in (("01-harbour.png", 3, 640, 480), ("02-street.png", 9, 480, 853),
                                       ("03-coast.png", 0, 2400, 1600)):
        with open(os.path.join(PHOTOS, name), "wb") as f:
            f.write(scene(index, width, height))
    with open(os.path.join(PHOTOS, "04-damaged.jpg"), "wb") as f:
        # A JPEG start and then nothing a decoder can use.
        f.write(b"\xff\xd8\xff\xe0" + bytes(range(256)) * 4)


if __name__ == "__main__":
    main()
