"""Artwork of the older product pages and of the special sale: the share button, the follow
mark, the itinerary's transport icons, the star of the hotel ratings, the special sale's
favourite mark and the order form's plus and minus buttons."""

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


def share(b):
    dots = b.union(b.circle(0.72, 0.25, 0.12), b.circle(0.28, 0.5, 0.12), b.circle(0.72, 0.75, 0.12))
    links = b.union(b.stroke(0.72, 0.25, 0.28, 0.5, 0.07), b.stroke(0.28, 0.5, 0.72, 0.75, 0.07))
    return [(b.union(dots, links), b.BLUE)]


def plane(b):
    body = b.stroke(0.15, 0.5, 0.88, 0.5, 0.12)
    wings = b.polygon([(0.42, 0.5), (0.62, 0.5), (0.45, 0.12), (0.36, 0.12)])
    wings2 = b.polygon([(0.42, 0.5), (0.62, 0.5), (0.45, 0.88), (0.36, 0.88)])
    tail = b.polygon([(0.15, 0.5), (0.26, 0.5), (0.2, 0.28), (0.13, 0.28)])
    return [(b.union(body, wings, wings2, tail), b.BLUE)]


def train(b):
    body = b.minus(b.rounded_rect(0.22, 0.1, 0.78, 0.78, 0.1), b.rect(0.3, 0.2, 0.7, 0.42))
    wheels = b.union(b.circle(0.35, 0.7, 0.06), b.circle(0.65, 0.7, 0.06))
    rails = b.union(b.stroke(0.3, 0.8, 0.18, 0.95, 0.06), b.stroke(0.7, 0.8, 0.82, 0.95, 0.06))
    return [(b.union(b.minus(body, wheels), rails), b.BLUE)]


def ship(b):
    hull = b.polygon([(0.1, 0.6), (0.9, 0.6), (0.78, 0.82), (0.22, 0.82)])
    cabin = b.rect(0.32, 0.38, 0.68, 0.58)
    funnel = b.rect(0.46, 0.18, 0.58, 0.36)
    return [(b.union(hull, cabin, funnel), b.BLUE)]


def car(b):
    body = b.rounded_rect(0.1, 0.45, 0.9, 0.72, 0.06)
    top = b.polygon([(0.25, 0.46), (0.35, 0.25), (0.65, 0.25), (0.75, 0.46)])
    wheels = b.union(b.circle(0.3, 0.74, 0.1), b.circle(0.7, 0.74, 0.1))
    return [(b.union(body, top), b.BLUE), (wheels, b.GREY)]


def star(b, aspect):
    cx, cy, outer, inner = aspect / 2, 0.52, 0.5, 0.2
    points = []
    for k in range(10):
        r = outer if k % 2 == 0 else inner
        a = math.radians(-90 + 36 * k)
        points.append((cx + r * math.cos(a), cy + r * math.sin(a)))
    return [(b.polygon(points), b.ORANGE)]


def save_mark(b, selected):
    star_shape = star(b, 1.0)[0][0]
    disc = b.circle(0.5, 0.5, 0.48)
    if selected:
        return [(disc, (0, 0, 0, 0x60)), (star_shape, b.ORANGE)]
    return [(disc, (0, 0, 0, 0x60)), (b.minus(star_shape, b.circle(0.5, 0.54, 0.16)), b.WHITE)]


def stepper(b, plus, enabled):
    colour = b.BLUE if enabled else b.MID
    ring = b.ring(0.5, 0.5, 0.42, 0.07)
    bar = b.rect(0.28, 0.46, 0.72, 0.54)
    mark = b.union(bar, b.rect(0.46, 0.28, 0.54, 0.72)) if plus else bar
    return [(b.union(ring, mark), colour)]


def entries(base):
    return [
        ("btn_share@2x.png", 44, 44, share(base)),
        ("icon_Acetion@2x.png", 36, 36, follow(base, False)),
        ("icon-Acetion_Selected@2x.png", 36, 36, follow(base, True)),
        ("icon_plane@2x.png", 36, 36, plane(base)),
        ("icon_train@2x.png", 36, 36, train(base)),
        ("icon_mail@2x.png", 36, 36, ship(base)),
        ("icon_car@2x.png", 36, 36, car(base)),
        ("icon_star@2x.png", 28, 26, star(base, 28 / 26)),
        ("btn_save@2x.png", 60, 60, save_mark(base, False)),
        ("btn_saveSelected@2x.png", 60, 60, save_mark(base, True)),
        ("icon_Add@2x.png", 56, 56, stepper(base, True, True)),
        ("icon_NoAdd@2x.png", 56, 56, stepper(base, True, False)),
        ("icon_Diff@2x.png", 56, 56, stepper(base, False, True)),
        ("icon_NoDiff@2x.png", 56, 56, stepper(base, False, False)),
    ]
