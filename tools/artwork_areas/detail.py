"""The product-detail screens' images: the share and favourite buttons, the four tab icons in
grey and blue, the open and close arrows, the traffic icons of the itinerary and the notices'
arrow."""

DARK = (0x00, 0x00, 0x00, 0x70)
RED = (0xF0, 0x4E, 0x4E)


def entries(base):
    B, G, W = base.BLUE, base.GREY, base.WHITE
    circle, ring, rect, rounded, polygon, stroke, union, minus = (
        base.circle, base.ring, base.rect, base.rounded_rect, base.polygon, base.stroke, base.union, base.minus)

    def heart(cx, cy, size):
        lobes = union(circle(cx - 0.22 * size, cy - 0.1 * size, 0.24 * size),
                      circle(cx + 0.22 * size, cy - 0.1 * size, 0.24 * size))
        point = polygon([(cx - 0.45 * size, cy - 0.02 * size), (cx + 0.45 * size, cy - 0.02 * size),
                         (cx, cy + 0.5 * size)])
        return union(lobes, point)

    def share():
        box = minus(rounded(0.2, 0.38, 0.8, 0.88, 0.06), rounded(0.28, 0.46, 0.72, 0.8, 0.03))
        gap = rect(0.42, 0.36, 0.58, 0.5)
        arrow = union(stroke(0.5, 0.14, 0.5, 0.62, 0.08), stroke(0.5, 0.12, 0.34, 0.28, 0.08),
                      stroke(0.5, 0.12, 0.66, 0.28, 0.08))
        return [(union(minus(box, gap), arrow), B)]

    def save(filled):
        shape = heart(0.5, 0.5, 0.62)
        inner = heart(0.5, 0.5, 0.42)
        return [(circle(0.5, 0.5, 0.48), DARK), (shape if filled else minus(shape, inner), RED if filled else W)]

    # Tab icons, 0..1 square: introduction (a page), itinerary (a route), notices (a bell),
    # reviews (a speech bubble).
    def page():
        sheet = minus(rounded(0.2, 0.1, 0.8, 0.9, 0.08), rounded(0.28, 0.18, 0.72, 0.82, 0.04))
        lines = union(*[stroke(0.36, y, 0.64, y, 0.06) for y in (0.36, 0.5, 0.64)])
        return union(sheet, lines)

    def route():
        pins = union(ring(0.28, 0.26, 0.12, 0.07), ring(0.72, 0.74, 0.12, 0.07))
        path = union(stroke(0.28, 0.38, 0.28, 0.6, 0.07), stroke(0.28, 0.6, 0.72, 0.6, 0.07),
                     stroke(0.72, 0.6, 0.72, 0.62, 0.07))
        return union(pins, path)

    def bell():
        body = union(polygon([(0.22, 0.74), (0.3, 0.5), (0.7, 0.5), (0.78, 0.74)]), circle(0.5, 0.46, 0.2))
        return union(minus(body, circle(0.5, 0.5, 0.12)), rect(0.18, 0.72, 0.82, 0.8), circle(0.5, 0.88, 0.07),
                     circle(0.5, 0.2, 0.05))

    def bubble():
        shape = union(rounded(0.1, 0.16, 0.9, 0.7, 0.14), polygon([(0.28, 0.66), (0.46, 0.66), (0.24, 0.88)]))
        dots = union(*[circle(x, 0.43, 0.06) for x in (0.32, 0.5, 0.68)])
        return minus(shape, dots)

    icons = [page, route, bell, bubble]

    def chevron(colour, turn):
        # A "v" across the picture, turned by quarter turns (0 down, 2 up).
        points = [(0.12, 0.3), (0.5, 0.72), (0.88, 0.3)]
        if turn == 2:
            points = [(x, 1 - y) for x, y in points]
        return [(union(stroke(*points[0], *points[1], 0.14), stroke(*points[1], *points[2], 0.14)), colour)]

    def plane():
        body = stroke(0.5, 0.1, 0.5, 0.86, 0.12)
        wings = polygon([(0.5, 0.36), (0.92, 0.58), (0.92, 0.66), (0.5, 0.52), (0.08, 0.66), (0.08, 0.58)])
        tail = polygon([(0.5, 0.74), (0.68, 0.88), (0.68, 0.93), (0.5, 0.86), (0.32, 0.93), (0.32, 0.88)])
        return [(union(body, wings, tail), B)]

    def train():
        car = minus(rounded(0.22, 0.1, 0.78, 0.74, 0.12), rect(0.3, 0.2, 0.7, 0.44))
        wheels = union(circle(0.34, 0.62, 0.06), circle(0.66, 0.62, 0.06))
        rails = union(stroke(0.3, 0.78, 0.16, 0.92, 0.06), stroke(0.7, 0.78, 0.84, 0.92, 0.06))
        return [(union(minus(car, wheels), rails), B)]

    def ship():
        hull = polygon([(0.08, 0.56), (0.92, 0.56), (0.76, 0.82), (0.24, 0.82)])
        cabin = union(rect(0.3, 0.38, 0.7, 0.56), rect(0.42, 0.2, 0.58, 0.38))
        waves = stroke(0.1, 0.92, 0.9, 0.92, 0.05)
        return [(union(hull, cabin, waves), B)]

    def car():
        body = union(rounded(0.08, 0.44, 0.92, 0.74, 0.08), polygon([(0.24, 0.46), (0.34, 0.24), (0.66, 0.24),
                                                                      (0.76, 0.46)]))
        windows = union(polygon([(0.32, 0.44), (0.38, 0.3), (0.48, 0.3), (0.48, 0.44)]),
                        polygon([(0.52, 0.44), (0.52, 0.3), (0.62, 0.3), (0.68, 0.44)]))
        wheels = union(circle(0.28, 0.76, 0.1), circle(0.72, 0.76, 0.1))
        return [(union(minus(body, windows), wheels), B)]

    def more():
        return [(union(stroke(0.2, 0.12, 0.5, 0.5, 0.14), stroke(0.5, 0.5, 0.2, 0.88, 0.14)), G)]

    out = [
        ("btn_share@2x.png", 44, 44, share()),
        ("btn_save@2x.png", 72, 72, save(False)),
        ("btn_saveSelected@2x.png", 72, 72, save(True)),
        ("icon_arrows_down@2x.png", 24, 24, chevron(G, 0)),
        ("icon_arrows_up@2x.png", 24, 24, chevron(G, 2)),
        ("icon_plane@2x.png", 40, 40, plane()),
        ("icon_train@2x.png", 40, 40, train()),
        ("icon_mail@2x.png", 40, 40, ship()),
        ("icon_car@2x.png", 40, 40, car()),
        ("icon_Searhmore@2x.png", 16, 26, more()),
    ]
    for index, icon in enumerate(icons, 1):
        out.append(("btn_menu%d@2x.png" % index, 40, 40, [(icon(), G)]))
        out.append(("btn_menu_selected%d@2x.png" % index, 40, 40, [(icon(), B)]))
    return out
