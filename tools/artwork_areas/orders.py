"""Artwork of the order, comment and traveller screens: the progress bar's steps and icons, the
rows' arrows, ticks and backgrounds, the rating stars, the comment page's quotes and lines, and
the traveller list's marks."""

import math


def star(b, cx, cy, r):
    points = []
    for i in range(10):
        radius = r if i % 2 == 0 else r * 0.45
        angle = math.radians(-90 + 36 * i)
        points.append((cx + radius * math.cos(angle), cy + radius * math.sin(angle)))
    return b.polygon(points)


def step_start(b, aspect):
    # A rounded start; its colour is replaced by the step's own. The corners stay within the
    # 3-point left cap, or the stretched column would carry their gaps across the step.
    return [(b.union(b.rounded_rect(0, 0, aspect, 1, 0.12), b.rect(aspect / 2, 0, aspect, 1)), b.WHITE)]


def step_join(b, aspect):
    # The notch stays within the 5-point left cap, for the same reason.
    return [(b.polygon([(0, 0), (aspect, 0), (aspect, 1), (0, 1), (0.18, 0.5)]), b.WHITE)]


def document_icon(b):
    sheet = b.minus(b.rounded_rect(0.2, 0.1, 0.8, 0.9, 0.08), b.rounded_rect(0.29, 0.19, 0.71, 0.81, 0.04))
    lines = b.union(b.rect(0.36, 0.32, 0.64, 0.38), b.rect(0.36, 0.47, 0.64, 0.53), b.rect(0.36, 0.62, 0.56, 0.68))
    return [(b.union(sheet, lines), b.WHITE)]


def coin_icon(b):
    mark = b.union(b.stroke(0.36, 0.3, 0.5, 0.48, 0.08), b.stroke(0.64, 0.3, 0.5, 0.48, 0.08),
                   b.rect(0.46, 0.46, 0.54, 0.74), b.rect(0.36, 0.52, 0.64, 0.58))
    return [(b.union(b.ring(0.5, 0.5, 0.38, 0.08), mark), b.WHITE)]


def flag_icon(b):
    return [(b.union(b.rect(0.22, 0.1, 0.3, 0.92), b.polygon([(0.3, 0.12), (0.8, 0.3), (0.3, 0.5)])), b.WHITE)]


def star_icon(b, colour):
    return [(star(b, 0.5, 0.54, 0.44), colour)]


def arrow(b, colour):
    return [(b.union(b.stroke(0.14, 0.12, 0.48, 0.5, 0.1), b.stroke(0.48, 0.5, 0.14, 0.88, 0.1)), colour)]


def radio(b, on):
    if on:
        return [(b.circle(0.5, 0.5, 0.44), b.BLUE),
                (b.union(b.stroke(0.28, 0.52, 0.44, 0.68, 0.1), b.stroke(0.44, 0.68, 0.74, 0.34, 0.1)), b.WHITE)]
    return [(b.ring(0.5, 0.5, 0.42, 0.07), b.GREY)]


def row_background(b, aspect, colour):
    return [(b.rect(0, 0, aspect, 1), colour), (b.rect(0, 0.97, aspect, 1), b.LINE)]


def quote(b, closing):
    dots = b.union(b.circle(0.3, 0.35, 0.18), b.circle(0.78, 0.35, 0.18))
    tails = b.union(b.polygon([(0.14, 0.4), (0.46, 0.4), (0.2, 0.9)]), b.polygon([(0.62, 0.4), (0.94, 0.4), (0.68, 0.9)]))
    glyph = b.union(dots, tails)
    if closing:
        return [(glyph, b.MID)]
    return [(b.shape(lambda x, y: glyph(1.07 - x, 1 - y), lambda y: [1.07 - v for v in glyph.breaks(1 - y)]), b.MID)]


def framed_box(b, aspect):
    return [(b.rounded_rect(0, 0, aspect, 1, 0.2), b.LINE), (b.rounded_rect(0.05, 0.05, aspect - 0.05, 0.95, 0.16), b.WHITE)]


def add_photo(b):
    border = b.minus(b.rect(0.04, 0.04, 0.96, 0.96), b.rect(0.07, 0.07, 0.93, 0.93))
    plus = b.union(b.rect(0.47, 0.3, 0.53, 0.7), b.rect(0.3, 0.47, 0.7, 0.53))
    return [(b.rect(0, 0, 1, 1), b.WHITE), (border, b.MID), (plus, b.MID)]


def add_traveller(b):
    plus = b.union(b.rect(0.44, 0.24, 0.56, 0.76), b.rect(0.24, 0.44, 0.76, 0.56))
    return [(b.ring(0.5, 0.5, 0.44, 0.1), b.BLUE), (plus, b.BLUE)]


def pencil(b):
    return [(b.union(b.stroke(0.24, 0.76, 0.72, 0.28, 0.14), b.polygon([(0.16, 0.9), (0.18, 0.7), (0.32, 0.84)])), b.BLUE)]


def entries(b):
    green = (0x66, 0xC6, 0x66)
    pale_orange = (0xFF, 0xF3, 0xE6)
    return [
        ("paystepbg_1@2x.png", 40, 46, step_start(b, 40 / 46)),
        ("paystepbg_2@2x.png", 40, 46, step_join(b, 40 / 46)),
        ("yuding@2x.png", 40, 40, document_icon(b)),
        ("zhifu@2x.png", 40, 40, coin_icon(b)),
        ("chuyou@2x.png", 40, 40, flag_icon(b)),
        ("dianping@2x.png", 40, 40, star_icon(b, b.WHITE)),
        ("icon_order_more@2x.png", 16, 26, arrow(b, b.GREY)),
        ("YES@2x.png", 44, 44, radio(b, True)),
        ("NO@2x.png", 44, 44, radio(b, False)),
        ("bg_42@2x.png", 20, 96, row_background(b, 20 / 96, b.WHITE)),
        ("bg_sel_42@2x.png", 20, 96, row_background(b, 20 / 96, b.PALE)),
        ("bg_orderPay@2x.png", 20, 20, [(b.rect(0, 0, 1, 1), (0xF5, 0xF5, 0xF5))]),
        ("satis_star_normal@2x.png", 60, 60, star_icon(b, b.LINE)),
        ("satis_star_select@2x.png", 60, 60, star_icon(b, b.ORANGE)),
        ("total_satis@2x.png", 60, 180, [(b.rect(0, 0, 1 / 3, 1), pale_orange)]),
        ("travel_reviews_line@2x.png", 20, 2, [(b.rect(0, 0, 10, 1), b.LINE)]),
        ("blevel_dividing_line@2x.png", 20, 2, [(b.rect(0, 0, 5, 1), b.PALE)]),
        ("review_image_description@2x.png", 40, 40, framed_box(b, 1)),
        ("review_addimage_img@2x.png", 150, 150, add_photo(b)),
        ("nav@2x.png", 20, 88, [(b.rect(0, 0, 1, 1), green)]),
        ("former_quotes@2x.png", 30, 28, quote(b, False)),
        ("after_quotes@2x.png", 30, 28, quote(b, True)),
        ("ALLBG.png", 150, 150, b.placeholder(1)),
        ("icon_addTours@2x.png", 26, 26, add_traveller(b)),
        ("btn_selected@2x.png", 44, 44, radio(b, True)),
        ("btn_NoSelected@2x.png", 44, 44, radio(b, False)),
        ("icon_tour_edit@2x.png", 40, 40, pencil(b)),
        ("icon_tour_more@2x.png", 16, 26, arrow(b, b.MID)),
    ]
