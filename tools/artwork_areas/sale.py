"""Artwork of the older product pages and of the special sale: the follow mark, the star of the
hotel ratings and the order form's plus and minus buttons (the share and favourite buttons and
the transport icons are the detail area's)."""

import math


def heart(b, cx, cy, size):
    left = b.circle(cx - size * 0.25, cy - size * 0.12, size * 0.27)
    right = b.circle(cx + size * 0.25, cy - size * 0.12, size * 0.27)
    tip = b.polygon([(cx - size * 0.5, cy - size * 0.05), (cx + size * 0.5, cy - size * 0.05), (cx, cy + size * 0.5)])
    return b.union(left, right, tip)


def follow(b, selected):
    shape = heart(b, 0.5, 0.48, 0.8)
    if selected:
        return [(shape, b.ORANGE)]
    return [(b.minus(shape, heart(b, 0.5, 0.48, 0.56)), b.GREY)]


def star(b, aspect):
    cx, cy, outer, inner = aspect / 2, 0.52, 0.5, 0.2
    points = []
    for k in range(10):
        r = outer if k % 2 == 0 else inner
        a = math.radians(-90 + 36 * k)
        points.append((cx + r * math.cos(a), cy + r * math.sin(a)))
    return [(b.polygon(points), b.ORANGE)]


def stepper(b, plus, enabled):
    colour = b.BLUE if enabled else b.MID
    ring = b.ring(0.5, 0.5, 0.42, 0.07)
    bar = b.rect(0.28, 0.46, 0.72, 0.54)
    mark = b.union(bar, b.rect(0.46, 0.28, 0.54, 0.72)) if plus else bar
    return [(b.union(ring, mark), colour)]


def entries(base):
    return [
        ("icon_Acetion@2x.png", 36, 36, follow(base, False)),
        ("icon-Acetion_Selected@2x.png", 36, 36, follow(base, True)),
        ("icon_star@2x.png", 28, 26, star(base, 28 / 26)),
        ("icon_Add@2x.png", 56, 56, stepper(base, True, True)),
        ("icon_NoAdd@2x.png", 56, 56, stepper(base, True, False)),
        ("icon_Diff@2x.png", 56, 56, stepper(base, False, True)),
        ("icon_NoDiff@2x.png", 56, 56, stepper(base, False, False)),
    ]
