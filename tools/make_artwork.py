#!/usr/bin/env python3
"""Writes the app's bundle images: app/resources/images/*.png.

Simple flat artwork in the house palette, drawn from a table of entries with the Python standard
library (zlib + struct PNG writer, 4 x 4 supersampling for smooth edges; each row of samples is
tested only next to the shapes' edges, so a run takes seconds). Words are shapes too: pango-view
(pango1.0-tools) sets each text once in the pinned font, and its bitmap is read back as a mask. Each entry names its file, its
size in pixels and the layers it is painted with; shapes use coordinates in units of the picture's
height (y from 0 to 1, x from 0 to width / height), so one drawing serves both resolutions. To add
an image, add an entry to ENTRIES, or, for a screen area's own images, to
tools/artwork_areas/<area>.py: a function entries(base) returning entries drawn with this module's
shapes and colours (`base`). Run from anywhere:
python3 tools/make_artwork.py [NAME...]   (only the named files when names are given)
"""

import bisect
import functools
import importlib.util
import math
import os
import struct
import subprocess
import sys
import tempfile
import zlib

OUT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "app", "resources", "images")

BLUE = (0x3B, 0xA5, 0xCC)
GREY = (0x99, 0x99, 0x99)
LINE = (0xDD, 0xDD, 0xDD)
PALE = (0xEE, 0xEE, 0xEE)
MID = (0xCC, 0xCC, 0xCC)
WHITE = (0xFF, 0xFF, 0xFF)

SAMPLES = 4


# --- shapes: functions of a point (x, y) in 0..1 that say whether it is inside ---
#
# Each shape also knows, for a row y, the x values where its inside may begin or end (`breaks`,
# a superset is fine): between them a row is all in or all out, so rendering tests a row only
# next to them and once in every stretch between.

def shape(inside, breaks):
    inside.breaks = breaks
    return inside


def circle_breaks(cx, cy, r, y):
    d = r * r - (y - cy) ** 2
    if d < -1e-9:
        return []
    h = math.sqrt(max(d, 0.0))
    return [cx - h, cx + h]


def line_breaks(px, py, dx, dy, y):
    """Where the line through (px, py) along (dx, dy) crosses the row y."""
    return [px + dx * (y - py) / dy] if dy else []


def circle(cx, cy, r):
    return shape(lambda x, y: (x - cx) ** 2 + (y - cy) ** 2 <= r * r, lambda y: circle_breaks(cx, cy, r, y))


def ring(cx, cy, r, width):
    return shape(lambda x, y: (r - width / 2) ** 2 <= (x - cx) ** 2 + (y - cy) ** 2 <= (r + width / 2) ** 2,
                 lambda y: circle_breaks(cx, cy, r - width / 2, y) + circle_breaks(cx, cy, r + width / 2, y))


def rect(x0, y0, x1, y1):
    return shape(lambda x, y: x0 <= x <= x1 and y0 <= y <= y1, lambda y: [x0, x1])


def rounded_rect(x0, y0, x1, y1, r):
    def inside(x, y):
        if not (x0 <= x <= x1 and y0 <= y <= y1):
            return False
        cx = min(max(x, x0 + r), x1 - r)
        cy = min(max(y, y0 + r), y1 - r)
        return (x - cx) ** 2 + (y - cy) ** 2 <= r * r

    def breaks(y):
        corners = [(cx, cy) for cx in (x0 + r, x1 - r) for cy in (y0 + r, y1 - r)]
        return [x0, x1] + [b for cx, cy in corners for b in circle_breaks(cx, cy, r, y)]
    return shape(inside, breaks)


def polygon(points):
    def inside(x, y):
        result = False
        j = len(points) - 1
        for i, (xi, yi) in enumerate(points):
            xj, yj = points[j]
            if (yi > y) != (yj > y) and x < (xj - xi) * (y - yi) / (yj - yi) + xi:
                result = not result
            j = i
        return result

    def breaks(y):
        found = []
        j = len(points) - 1
        for i, (xi, yi) in enumerate(points):
            xj, yj = points[j]
            if (yi > y) != (yj > y):
                found.append((xj - xi) * (y - yi) / (yj - yi) + xi)
            j = i
        return found
    return shape(inside, breaks)


def stroke(x0, y0, x1, y1, width):
    """A line with round ends."""
    dx, dy = x1 - x0, y1 - y0
    length2 = dx * dx + dy * dy

    def inside(x, y):
        t = 0 if length2 == 0 else max(0.0, min(1.0, ((x - x0) * dx + (y - y0) * dy) / length2))
        px, py = x0 + t * dx, y0 + t * dy
        return (x - px) ** 2 + (y - py) ** 2 <= (width / 2) ** 2

    length = math.sqrt(length2)
    nx, ny = (-dy / length, dx / length) if length else (0.0, 0.0)

    def breaks(y):
        found = circle_breaks(x0, y0, width / 2, y) + circle_breaks(x1, y1, width / 2, y)
        if length:
            for side in (-width / 2, width / 2):
                found += line_breaks(x0 + nx * side, y0 + ny * side, dx, dy, y)
            found += line_breaks(x0, y0, nx, ny, y) + line_breaks(x1, y1, nx, ny, y)
        return found
    return shape(inside, breaks)


def arc(cx, cy, r, width, start_deg, end_deg):
    """Part of a ring, angles clockwise from the right (y grows downwards)."""
    band = ring(cx, cy, r, width)

    def inside(x, y):
        if not band(x, y):
            return False
        angle = math.degrees(math.atan2(y - cy, x - cx)) % 360
        return (angle - start_deg) % 360 <= (end_deg - start_deg) % 360

    def breaks(y):
        found = band.breaks(y) + [cx]
        for deg in (start_deg, end_deg):
            a = math.radians(deg)
            found += line_breaks(cx, cy, math.cos(a), math.sin(a), y)
        return found
    return shape(inside, breaks)


FONT = "WenQuanYi Micro Hei"
# The pixel size words are set at before they are scaled to their place: fine enough for 4 x 4
# samples of a line up to about 60 pixels high.
WORDS_PIXELS = 160


def read_png(path):
    """Rows of (r, g, b) of an 8-bit, non-interlaced PNG (grey, RGB, grey-alpha or RGBA)."""
    with open(path, "rb") as f:
        data = f.read()
    at, idat = 8, b""
    while at < len(data):
        length, kind = struct.unpack(">I4s", data[at:at + 8])
        body = data[at + 8:at + 8 + length]
        if kind == b"IHDR":
            width, height, depth, colour, _, _, interlace = struct.unpack(">IIBBBBB", body)
            if depth != 8 or interlace or colour not in (0, 2, 4, 6):
                raise ValueError("%s: not an 8-bit plain PNG" % path)
        elif kind == b"IDAT":
            idat += body
        at += 12 + length
    channels = {0: 1, 2: 3, 4: 2, 6: 4}[colour]
    raw = zlib.decompress(idat)
    stride = width * channels
    rows, previous = [], bytearray(stride)
    for y in range(height):
        kind, line = raw[y * (stride + 1)], bytearray(raw[y * (stride + 1) + 1:(y + 1) * (stride + 1)])
        for i in range(stride):
            left = line[i - channels] if i >= channels else 0
            up, corner = previous[i], previous[i - channels] if i >= channels else 0
            if kind == 1:
                line[i] = (line[i] + left) & 0xFF
            elif kind == 2:
                line[i] = (line[i] + up) & 0xFF
            elif kind == 3:
                line[i] = (line[i] + (left + up) // 2) & 0xFF
            elif kind == 4:
                p = left + up - corner
                pa, pb, pc = abs(p - left), abs(p - up), abs(p - corner)
                line[i] = (line[i] + (left if pa <= pb and pa <= pc else up if pb <= pc else corner)) & 0xFF
        rows.append(bytes(line))
        previous = line
    grey = channels < 3
    return [[(row[x * channels],) * 3 if grey else tuple(row[x * channels:x * channels + 3]) for x in range(width)]
            for row in rows]


@functools.lru_cache(maxsize=None)
def words_mask(text, bold):
    """The text set on one line, as rows of booleans (ink) and runs of ink per row."""
    with tempfile.TemporaryDirectory() as folder:
        out = os.path.join(folder, "words.png")
        font = "%s%s %d" % (FONT, " Bold" if bold else "", WORDS_PIXELS)
        subprocess.run(["pango-view", "-q", "--pixels", "--margin=0", "--background=white", "--foreground=black",
                        "--font=" + font, "--text=" + text, "-o", out], check=True)
        rows = read_png(out)
    mask = [[sum(p) < 3 * 128 for p in row] for row in rows]
    edges = [[x for x in range(1, len(row)) if row[x] != row[x - 1]] + ([0] if row and row[0] else []) for row in mask]
    return mask, edges


def words(text, x, y, height, align="left", bold=False):
    """`text` on one line whose box is `height` high, its top at y; x is its left end, centre or
    right end by `align`."""
    mask, edges = words_mask(text, bold)
    rows, columns = len(mask), len(mask[0])
    scale = height / rows
    width = columns * scale
    left = x - {"left": 0, "center": width / 2, "right": width}[align]

    def inside(px, py):
        mx, my = int((px - left) / scale), int((py - y) / scale)
        return 0 <= my < rows and 0 <= mx < columns and mask[my][mx]

    def breaks(py):
        my = int((py - y) / scale)
        if not 0 <= my < rows:
            return []
        return [left + column * scale for column in edges[my]] + [left, left + width]
    return shape(inside, breaks)


def union(*shapes):
    return shape(lambda x, y: any(s(x, y) for s in shapes), lambda y: [b for s in shapes for b in s.breaks(y)])


def minus(whole, hole):
    return shape(lambda x, y: whole(x, y) and not hole(x, y), lambda y: whole.breaks(y) + hole.breaks(y))


# --- pictures ---

def home_icon(colour):
    roof = polygon([(0.5, 0.1), (0.92, 0.5), (0.08, 0.5)])
    body = rect(0.2, 0.45, 0.8, 0.9)
    door = rect(0.42, 0.62, 0.58, 0.9)
    return [(minus(union(roof, body), door), colour)]


def search_icon(colour):
    return [(union(ring(0.43, 0.43, 0.27, 0.1), stroke(0.62, 0.62, 0.86, 0.86, 0.12)), colour)]


def history_icon(colour):
    face = ring(0.5, 0.5, 0.37, 0.09)
    hands = union(stroke(0.5, 0.5, 0.5, 0.28, 0.08), stroke(0.5, 0.5, 0.66, 0.58, 0.08))
    return [(union(face, hands), colour)]


def my_icon(colour):
    head = circle(0.5, 0.33, 0.19)
    shoulders = minus(circle(0.5, 0.98, 0.38), rect(0, 0.9, 1, 1))
    return [(union(head, shoulders), colour)]


def back_arrow():
    # 0.6 wide
    return [(union(stroke(0.46, 0.12, 0.14, 0.5, 0.1), stroke(0.14, 0.5, 0.46, 0.88, 0.1)), BLUE)]


def shifted(moved, dx):
    return shape(lambda x, y: moved(x - dx, y), lambda y: [b + dx for b in moved.breaks(y)])


def empty_view(aspect):
    # A cloud over a circular "reload" arrow, on a pale disc, centred across.
    disc = circle(0.5, 0.5, 0.45)
    cloud = union(circle(0.38, 0.42, 0.11), circle(0.52, 0.36, 0.14), circle(0.64, 0.45, 0.09),
                  rounded_rect(0.28, 0.42, 0.73, 0.54, 0.06))
    reload_arc = arc(0.5, 0.71, 0.09, 0.035, 330, 270)
    head = polygon([(0.49, 0.58), (0.56, 0.62), (0.49, 0.66)])
    dx = aspect / 2 - 0.5
    return [(shifted(disc, dx), PALE), (shifted(cloud, dx), MID), (shifted(union(reload_arc, head), dx), BLUE)]


def placeholder(aspect):
    # A picture frame with hills and a sun, centred across a pale ground.
    frame = minus(rounded_rect(0.32, 0.28, 0.68, 0.72, 0.04), rect(0.35, 0.31, 0.65, 0.69))
    hills = polygon([(0.35, 0.69), (0.46, 0.5), (0.53, 0.6), (0.58, 0.54), (0.65, 0.69)])
    sun = circle(0.58, 0.41, 0.04)
    return [(rect(0, 0, aspect, 1), PALE), (shifted(union(frame, hills, sun), aspect / 2 - 0.5), MID)]


ICONS = [home_icon, search_icon, history_icon, my_icon]

# (file name, width px, height px, layers): layers are painted in order over transparency.
ENTRIES = [
    ("icon_tabar%d_%s@2x.png" % (index + 1, state), 50, 50, paint(colour))
    for index, paint in enumerate(ICONS)
    for state, colour in (("normal", GREY), ("selected", BLUE))
] + [
    ("btn_left_normal@2x.png", 24, 40, back_arrow()),
    ("bg_empty_view.png", 150, 120, empty_view(150 / 120)),
    ("bg_empty_view@2x.png", 300, 240, empty_view(300 / 240)),
    ("defaultLoadImage.png", 200, 150, placeholder(200 / 150)),
]


# --- home and search screens ---

NAVY = (0x1F, 0x4E, 0x79)
SEA = (0x2A, 0x7F, 0xB8)
SEA_LIGHT = (0x5C, 0xB8, 0xD6)
HULL_STRIPE = (0x3B, 0xA5, 0xCC)


def ship(x0, y0, size):
    """A cruise ship seen from the side, its waterline at (x0 .. x0 + 1.6 size, y0)."""
    def p(x, y):
        return (x0 + x * size, y0 - y * size)
    hull = polygon([p(0, 0), p(1.6, 0), p(1.72, 0.26), p(-0.08, 0.26)])
    stripe = polygon([p(-0.04, 0.13), p(1.66, 0.13), p(1.68, 0.17), p(-0.05, 0.17)])
    decks = union(polygon([p(0.12, 0.26), p(1.4, 0.26), p(1.34, 0.4), p(0.18, 0.4)]),
                  polygon([p(0.3, 0.4), p(1.2, 0.4), p(1.14, 0.52), p(0.36, 0.52)]))
    windows = union(*[rect(*p(0.24 + 0.14 * i, 0.36), *p(0.32 + 0.14 * i, 0.31)) for i in range(8)])
    funnel = polygon([p(0.84, 0.52), p(1.02, 0.52), p(1.06, 0.74), p(0.9, 0.74)])
    return [(union(hull, decks), WHITE), (stripe, HULL_STRIPE), (windows, NAVY), (funnel, HULL_STRIPE)]


def sea_scene(aspect, sky, sea, horizon, motif):
    return [(rect(0, 0, aspect, 1), sky)] + motif + [(rect(0, horizon, aspect, 1), sea)]


def waves(aspect, y, colour):
    return [(union(*[stroke(x, y, x + 0.12, y, 0.012) for x in [0.08 + 0.3 * i for i in range(int(aspect / 0.3) + 1)]]),
             colour)]


ROUTE_NAMES = ["欧洲邮轮航线", "日韩邮轮航线", "北欧邮轮航线", "加勒比航线", "阿拉斯加邮轮航线"]
ROUTE_INK = (0x22, 0x3A, 0x70)


def route_picture(index):
    """The home screen's banner of a cruise route, its name written in the sky."""
    aspect, horizon = 2.0, 0.66
    water = SEA
    if index == 1:  # Europe: a domed hall on the shore
        sky = (0xF6, 0xD7, 0xA7)
        motif = [(circle(1.62, 0.22, 0.09), (0xFF, 0xF1, 0xD0)),
                 (union(rect(0.18, 0.42, 0.78, horizon), circle(0.48, 0.42, 0.16)), (0xC9, 0x8E, 0x5A)),
                 (union(*[rect(0.24 + 0.1 * i, 0.48, 0.28 + 0.1 * i, horizon) for i in range(6)]), (0xF6, 0xD7, 0xA7))]
    elif index == 2:  # Japan and Korea: a snow-capped cone
        sky = (0xFB, 0xDD, 0xE2)
        motif = [(circle(1.58, 0.2, 0.1), (0xE9, 0x5D, 0x5D)),
                 (polygon([(0.05, horizon), (0.55, 0.2), (1.05, horizon)]), (0x7A, 0x86, 0xA8)),
                 (polygon([(0.43, 0.32), (0.55, 0.2), (0.67, 0.32), (0.6, 0.36), (0.55, 0.31), (0.5, 0.36)]), WHITE)]
    elif index == 3:  # Northern Europe: fjord walls
        sky = (0xD6, 0xEE, 0xF2)
        motif = [(polygon([(0, horizon), (0, 0.18), (0.3, 0.3), (0.62, horizon)]), (0x3E, 0x6B, 0x5A)),
                 (polygon([(2, horizon), (2, 0.22), (1.72, 0.34), (1.44, horizon)]), (0x4F, 0x80, 0x6B)),
                 (polygon([(0.5, horizon), (0.9, 0.36), (1.3, horizon)]), (0x86, 0xA8, 0x99))]
    elif index == 4:  # Caribbean: an island with a palm
        sky = (0xBF, 0xE9, 0xF7)
        motif = [(circle(1.7, 0.18, 0.09), (0xFF, 0xD4, 0x5C)),
                 (circle(0.5, horizon + 0.2, 0.36), (0xF2, 0xD8, 0x9C)),
                 (stroke(0.5, 0.5, 0.56, 0.22, 0.035), (0x8A, 0x5A, 0x32)),
                 (union(polygon([(0.56, 0.22), (0.36, 0.3), (0.54, 0.25)]), polygon([(0.56, 0.22), (0.76, 0.3), (0.58, 0.25)]),
                        polygon([(0.56, 0.22), (0.44, 0.12), (0.57, 0.2)]), polygon([(0.56, 0.22), (0.7, 0.12), (0.57, 0.2)])),
                  (0x2E, 0x9E, 0x5B))]
        water = (0x2B, 0xB3, 0xC0)
    else:  # Alaska: a glacier
        sky = (0xE3, 0xEC, 0xF3)
        motif = [(polygon([(0, horizon), (0.25, 0.28), (0.45, 0.42), (0.7, 0.16), (1.0, 0.44), (1.2, horizon)]), (0xA9, 0xC4, 0xD9)),
                 (polygon([(0.58, 0.3), (0.7, 0.16), (0.82, 0.28), (0.74, 0.3), (0.7, 0.26), (0.64, 0.31)]), WHITE),
                 (rect(0.05, 0.58, 1.15, horizon), (0xDD, 0xF0, 0xFA))]
    return (sea_scene(aspect, sky, water, horizon, motif) + waves(aspect, 0.86, SEA_LIGHT) + ship(1.1, 0.8, 0.42) +
            [(words(ROUTE_NAMES[index - 1], 0.08, 0.05, 0.15, bold=True), ROUTE_INK)])


LOGO_COLOURS = [(0x1F, 0x4E, 0x9A), (0xE3, 0xA0, 0x1B), (0xD2, 0x3C, 0x3C), (0x22, 0x3A, 0x70), (0x2E, 0x7D, 0xC1),
                (0x19, 0x9E, 0x9E), (0x1D, 0x5F, 0xA8), (0x44, 0x44, 0x44), (0xC1, 0x27, 0x4B), (0x2C, 0x8A, 0x4A)]


def logo_glyph(index):
    cx, cy = 0.5, 0.5
    glyphs = [
        polygon([(0.28, 0.66), (0.28, 0.36), (0.39, 0.5), (0.5, 0.3), (0.61, 0.5), (0.72, 0.36), (0.72, 0.66)]),  # crown
        union(arc(0.4, 0.56, 0.14, 0.07, 180, 360), arc(0.62, 0.56, 0.14, 0.07, 0, 180)),  # wave
        union(stroke(cx, 0.3, cx, 0.72, 0.07), stroke(0.36, 0.4, 0.64, 0.4, 0.07), arc(cx, 0.52, 0.2, 0.07, 20, 160)),  # anchor
        polygon([(0.5, 0.26), (0.56, 0.43), (0.74, 0.43), (0.6, 0.54), (0.65, 0.72), (0.5, 0.61), (0.35, 0.72),
                 (0.4, 0.54), (0.26, 0.43), (0.44, 0.43)]),  # star
        union(ring(cx, cy, 0.2, 0.06), polygon([(0.5, 0.28), (0.56, 0.5), (0.5, 0.72), (0.44, 0.5)])),  # compass
        union(circle(cx, cy, 0.12), *[stroke(cx + 0.17 * math.cos(a), cy + 0.17 * math.sin(a),
                                             cx + 0.25 * math.cos(a), cy + 0.25 * math.sin(a), 0.05)
                                      for a in [i * math.pi / 4 for i in range(8)]]),  # sun
        polygon([(0.3, 0.7), (0.5, 0.26), (0.7, 0.7), (0.5, 0.6)]),  # sail arrow
        minus(circle(cx, cy, 0.22), circle(0.58, 0.44, 0.2)),  # crescent
        polygon([(0.5, 0.26), (0.72, 0.5), (0.5, 0.74), (0.28, 0.5)]),  # diamond
        union(polygon([(0.3, 0.64), (0.7, 0.64), (0.64, 0.72), (0.36, 0.72)]), polygon([(0.5, 0.28), (0.5, 0.6), (0.32, 0.6)]),
              polygon([(0.54, 0.34), (0.54, 0.6), (0.68, 0.6)])),  # sailing boat
    ]
    return glyphs[index]


def company_logo(index, aspect):
    colour = LOGO_COLOURS[index]
    badge = circle(0.5, 0.5, 0.46)
    bars = union(rounded_rect(1.12, 0.3, aspect - 0.12, 0.44, 0.05), rounded_rect(1.12, 0.56, aspect - 0.5, 0.7, 0.05))
    return [(badge, colour), (logo_glyph(index), WHITE), (bars, colour)]


def chevron():
    # 0.62 wide
    return [(union(stroke(0.12, 0.12, 0.48, 0.5, 0.12), stroke(0.48, 0.5, 0.12, 0.88, 0.12)), WHITE)]


def search_background(aspect):
    # A calm sea at dusk under banded sky, a sun on the horizon and a far ship.
    horizon = 0.62
    bands = [(0x2F, 0x8F, 0xB8), (0x45, 0x9E, 0xC2), (0x62, 0xAE, 0xCB), (0x84, 0xBF, 0xD2), (0xAA, 0xD0, 0xD6),
             (0xD2, 0xDE, 0xD2)]
    step = horizon / len(bands)
    sky = [(rect(0, i * step, aspect, (i + 1) * step + 0.001), colour) for i, colour in enumerate(bands)]
    sun = [(circle(aspect * 0.68, horizon, 0.07), (0xFF, 0xE3, 0xA6))]
    islands = [(union(circle(aspect * 0.15, horizon + 0.05, 0.09), circle(aspect * 0.3, horizon + 0.06, 0.07)),
                (0x3C, 0x6E, 0x86))]
    sea = [(rect(0, horizon, aspect, 1), (0x2A, 0x6F, 0x9A)),
           (rect(0, horizon + 0.12, aspect, 1), (0x23, 0x61, 0x8A))]
    glitter = [(union(*[stroke(aspect * 0.68 - w, horizon + 0.02 + 0.03 * i, aspect * 0.68 + w, horizon + 0.02 + 0.03 * i, 0.006)
                        for i, w in enumerate([0.06, 0.045, 0.03, 0.018])]), (0xF3, 0xD9, 0xA8))]
    return sky + sun + islands + sea + glitter + ship(aspect * 0.42, horizon + 0.008, 0.05)


# Background pictures of the search screen are drawn at half their nominal resolution (they are
# mostly shown blurred); they are PNG data under the ".jpg" names the screen asks for, which the
# image decoder tells apart by content.
HOME_SEARCH_ENTRIES = [
    ("shiproute%d@2x.png" % index, 750, 375, route_picture(index)) for index in range(1, 6)
] + [
    ("cruiseShipCom%d@2x.png" % (index + 1), 160, 68, company_logo(index, 160 / 68)) for index in range(10)
] + [
    ("icon_search_history_more@2x.png", 16, 26, chevron()),
] + [
    (name, width, height, search_background(width / height))
    for name, width, height in (("bg-iphone4-640x960.jpg", 320, 480), ("bg-iphone5-640x1136.jpg", 320, 568),
                                ("bg-iphone6-750x1334.jpg", 375, 667), ("bg-plus-1080x1920.jpg", 540, 960))
]

ENTRIES += HOME_SEARCH_ENTRIES


# --- the product list: sheet ticks and markers, bottom-bar arrows, the price-compare button,
# its one-time hint (dark and translucent over the list) and the parent-firm badge ---

ORANGE = (0xFF, 0x66, 0x00)
HINT_SHADE = (0x00, 0x00, 0x00, 0xA0)


def tick(aspect):
    return [(union(stroke(0.14, 0.52, 0.45, 0.82, 0.16), stroke(0.45, 0.82, aspect - 0.12, 0.16, 0.16)), BLUE)]


def bar_arrow(colour, up, aspect):
    mid = aspect / 2
    points = [(mid - 0.45, 0.72), (mid, 0.26), (mid + 0.45, 0.72)] if up else \
        [(mid - 0.45, 0.28), (mid + 0.45, 0.28), (mid, 0.74)]
    return [(polygon(points), colour)]


def compare_arrows(cx, cy, size):
    top, bottom = cy - 0.1 * size, cy + 0.1 * size
    left, right = cx - 0.24 * size, cx + 0.24 * size
    head = 0.1 * size
    return union(stroke(left, top, right - head / 2, top, 0.07 * size),
                 polygon([(right - head, top - head), (right + head / 3, top), (right - head, top + head)]),
                 stroke(left + head / 2, bottom, right, bottom, 0.07 * size),
                 polygon([(left + head, bottom - head), (left - head / 3, bottom), (left + head, bottom + head)]))


def compare_button():
    return [(circle(0.5, 0.5, 0.44), BLUE), (compare_arrows(0.5, 0.5, 1), WHITE)]


def praise_badge():
    star = polygon([(0.3, 0.1), (0.35, 0.25), (0.5, 0.25), (0.38, 0.34), (0.42, 0.48), (0.3, 0.39), (0.18, 0.48),
                    (0.22, 0.34), (0.1, 0.25), (0.25, 0.25)])
    return [(polygon([(0, 0), (0.92, 0), (0, 0.92)]), ORANGE), (star, WHITE)]


def compare_hint(aspect):
    # The shade leaves the bar button at the top right lit, circled, with an arrow from a card
    # that shows the button's picture.
    button_x, button_y, radius = aspect - 0.045, 0.063, 0.034
    card = rounded_rect(0.08, 0.2, aspect - 0.08, 0.34, 0.02)
    return [(minus(rect(0, 0, aspect, 1), circle(button_x, button_y, radius)), HINT_SHADE),
            (ring(button_x, button_y, radius + 0.006, 0.005), WHITE),
            (stroke(aspect - 0.2, 0.19, button_x - 0.012, button_y + radius + 0.02, 0.006), WHITE),
            (polygon([(button_x - 0.035, button_y + radius + 0.02), (button_x - 0.006, button_y + radius + 0.006),
                      (button_x - 0.012, button_y + radius + 0.04)]), WHITE),
            (card, WHITE),
            (circle(aspect / 2, 0.27, 0.045), BLUE),
            (compare_arrows(aspect / 2, 0.27, 0.1), WHITE)]


LIST_PAGE_ENTRIES = [
    ("icon_duigou@2x.png", 26, 20, tick(26 / 20)),
    ("icon_checked_flag@2x.png", 16, 16, [(circle(0.5, 0.5, 0.42), ORANGE)]),
    ("btn_listpage_right@2x.png", 70, 70, compare_button()),
    ("icon_list_orvex@2x.png", 60, 60, praise_badge()),
    ("bg_vurev.png", 375, 667, compare_hint(375 / 667)),
] + [
    ("icon_pro_list_%s_%s@2x.png" % (kind, state), 20, 16, bar_arrow(colour, up, 20 / 16))
    for kind in ("destination", "search", "sort")
    for state, colour, up in (("checked", BLUE, True), ("unchecked", GREY, False))
]

ENTRIES += LIST_PAGE_ENTRIES


# --- PNG writing ---

def row_runs(inside, y, xs):
    """The stretches [start, end) of the samples xs of row y that are inside, testing each sample
    next to a break and one sample of every stretch between (the others are the same)."""
    n = len(xs)
    near = sorted({k for b in inside.breaks(y) for c in (bisect.bisect_left(xs, b),)
                   for k in range(max(c - 2, 0), min(c + 2, n))})
    runs = []

    def add(start, end):
        if runs and runs[-1][1] == start:
            runs[-1][1] = end
        else:
            runs.append([start, end])
    k = 0
    for c in near + [n]:
        if k < c and inside(xs[k], y):
            add(k, c)
        if c < n and inside(xs[c], y):
            add(c, c + 1)
        k = c + 1
    return runs


def pixel(colours):
    """One pixel from the colours (None where nothing) of its samples, in sampling order."""
    r = g = b = a = 0.0
    for colour in colours:
        if colour:
            # A fourth component is the colour's own opacity.
            w = colour[3] / 255 if len(colour) > 3 else 1
            r, g, b, a = r + colour[0] * w, g + colour[1] * w, b + colour[2] * w, a + w
    n = SAMPLES * SAMPLES
    if a:
        return bytes((round(r / a), round(g / a), round(b / a), round(255 * a / n)))
    return bytes((0, 0, 0, 0))


def render(width, height, layers):
    step = 1.0 / SAMPLES
    xs = [(px + (sx + 0.5) * step) / height for px in range(width) for sx in range(SAMPLES)]
    n = len(xs)
    # Each sample row holds the number of the last layer covering each sample (0: none).
    fills = [bytes([number]) * n for number in range(len(layers) + 1)]
    pixels = {}
    raw = bytearray()
    for py in range(height):
        raw.append(0)
        rows = []
        for sy in range(SAMPLES):
            y = (py + (sy + 0.5) * step) / height
            row = bytearray(n)
            for number, (inside, _) in enumerate(layers, 1):
                for start, end in row_runs(inside, y, xs):
                    row[start:end] = fills[number][start:end]
            rows.append(bytes(row))
        for i in range(0, n, SAMPLES):
            key = b"".join(row[i:i + SAMPLES] for row in rows)
            value = pixels.get(key)
            if value is None:
                value = pixels[key] = pixel([layers[k - 1][1] if k else None for k in key])
            raw += value
    return raw


def png(width, height, raw):
    def chunk(kind, data):
        return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data) & 0xFFFFFFFF)
    header = struct.pack(">IIBBBBB", width, height, 8, 6, 0, 0, 0)
    return b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) + chunk(b"IDAT", zlib.compress(bytes(raw), 9)) + \
        chunk(b"IEND", b"")


def area_entries():
    folder = os.path.join(os.path.dirname(os.path.abspath(__file__)), "artwork_areas")
    if not os.path.isdir(folder):
        return []
    out = []
    for name in sorted(os.listdir(folder)):
        if name.endswith(".py"):
            loader_spec = importlib.util.spec_from_file_location("artwork_area_" + name[:-3], os.path.join(folder, name))
            area = importlib.util.module_from_spec(loader_spec)
            loader_spec.loader.exec_module(area)
            out += area.entries(sys.modules[__name__])
    return out


def main():
    os.makedirs(OUT, exist_ok=True)
    wanted = set(sys.argv[1:])
    for name, width, height, layers in ENTRIES + area_entries():
        if wanted and name not in wanted:
            continue
        with open(os.path.join(OUT, name), "wb") as f:
            f.write(png(width, height, render(width, height, layers)))
        print("wrote", name)


if __name__ == "__main__":
    main()
