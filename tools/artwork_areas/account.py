"""The account area's images: the My page's menu icons and backdrop, the settings' sign-out
button, the password screens' bar button, field frame and field icons, and the history's
clear button."""

ORANGE = (0xFF, 0x99, 0x00)
RED = (0xE8, 0x4C, 0x3D)
SKY = (0x2E, 0x8F, 0xBF)


def menu_icons(b):
    """(file stem, layers) of the eight 23-point menu icons, all in the house blue."""
    orders = b.minus(b.rounded_rect(0.18, 0.08, 0.82, 0.92, 0.08),
                     b.union(b.rect(0.26, 0.16, 0.74, 0.84)))
    order_lines = b.union(*[b.stroke(0.34, y, 0.66, y, 0.07) for y in (0.32, 0.5, 0.68)])
    ticket = b.minus(b.rounded_rect(0.06, 0.24, 0.94, 0.76, 0.08),
                     b.union(b.circle(0.06, 0.5, 0.1), b.circle(0.94, 0.5, 0.1)))
    ticket_mark = b.union(b.stroke(0.36, 0.36, 0.5, 0.5, 0.07), b.stroke(0.64, 0.36, 0.5, 0.5, 0.07),
                          b.stroke(0.5, 0.5, 0.5, 0.68, 0.07), b.stroke(0.38, 0.54, 0.62, 0.54, 0.06))
    heart = b.union(b.circle(0.34, 0.38, 0.19), b.circle(0.66, 0.38, 0.19),
                    b.polygon([(0.16, 0.46), (0.84, 0.46), (0.5, 0.88)]))
    person = b.union(b.circle(0.5, 0.3, 0.18), b.minus(b.circle(0.5, 0.98, 0.4), b.rect(0, 0.9, 1, 1)))
    bubble = b.union(b.rounded_rect(0.08, 0.14, 0.92, 0.7, 0.14), b.polygon([(0.26, 0.66), (0.46, 0.66), (0.24, 0.9)]))
    dots = b.union(*[b.circle(x, 0.42, 0.06) for x in (0.3, 0.5, 0.7)])
    handset = b.union(b.stroke(0.28, 0.22, 0.72, 0.78, 0.2), b.circle(0.24, 0.2, 0.14), b.circle(0.76, 0.8, 0.14))
    handset = b.minus(handset, b.stroke(0.42, 0.34, 0.6, 0.58, 0.12))
    envelope = b.minus(b.rounded_rect(0.06, 0.2, 0.94, 0.8, 0.06), b.rect(0.12, 0.26, 0.88, 0.74))
    flap = b.union(b.stroke(0.12, 0.28, 0.5, 0.56, 0.07), b.stroke(0.88, 0.28, 0.5, 0.56, 0.07))
    teeth = b.union(*[b.stroke(0.5, 0.5, 0.5 + 0.4 * dx, 0.5 + 0.4 * dy, 0.16)
                      for dx, dy in ((1, 0), (-1, 0), (0, 1), (0, -1), (0.7, 0.7), (-0.7, 0.7), (0.7, -0.7),
                                     (-0.7, -0.7))])
    gear = b.minus(b.union(b.circle(0.5, 0.5, 0.3), teeth), b.circle(0.5, 0.5, 0.13))
    return [
        ("AllDD1", [(orders, b.BLUE), (order_lines, b.BLUE)]),
        ("DYJ1", [(ticket, ORANGE), (ticket_mark, b.WHITE)]),
        ("MeGZ1", [(heart, RED)]),
        ("icon_lvke", [(person, b.BLUE)]),
        ("my_feed1", [(bubble, b.BLUE), (dots, b.WHITE)]),
        ("KF1", [(handset, ORANGE)]),
        ("XTXX1", [(envelope, b.BLUE), (flap, b.BLUE)]),
        ("XTSZ1", [(gear, b.GREY)]),
    ]


def field_icons(b):
    """(file stem, layers of one colour) of the recovery fields' icons."""
    phone = b.minus(b.rounded_rect(0.28, 0.06, 0.72, 0.94, 0.08), b.rect(0.34, 0.16, 0.66, 0.76))
    phone = b.union(phone, b.circle(0.5, 0.85, 0.0))
    envelope = b.minus(b.rect(0.06, 0.2, 0.94, 0.8), b.rect(0.12, 0.26, 0.88, 0.74))
    envelope = b.union(envelope, b.stroke(0.12, 0.28, 0.5, 0.56, 0.07), b.stroke(0.88, 0.28, 0.5, 0.56, 0.07))
    shield = b.minus(b.polygon([(0.5, 0.06), (0.86, 0.2), (0.8, 0.62), (0.5, 0.94), (0.2, 0.62), (0.14, 0.2)]),
                     b.polygon([(0.5, 0.16), (0.76, 0.26), (0.71, 0.58), (0.5, 0.82), (0.29, 0.58), (0.24, 0.26)]))
    shield = b.union(shield, b.stroke(0.38, 0.48, 0.47, 0.58, 0.08), b.stroke(0.47, 0.58, 0.64, 0.38, 0.08))
    return [("phone", phone), ("email", envelope), ("yzm", shield)]


def backdrop(b, aspect):
    """The My page's backdrop: a blue band behind the header with two soft hills of sea at its
    foot, pale below where the menu lies."""
    sea = b.union(b.circle(0.2 * aspect, 0.42, 0.17), b.circle(0.8 * aspect, 0.45, 0.19))
    return [(b.rect(0, 0, aspect, 1), SKY), (sea, b.BLUE), (b.rect(0, 0.3, aspect, 1), b.PALE)]


def entries(b):
    out = [("%s@2x.png" % name, 46, 46, layers) for name, layers in menu_icons(b)]
    for name, icon in field_icons(b):
        # Grey at rest, blue beside the field being edited; the e-mail one is spelled so.
        out.append(("%sNo@2x.png" % name, 40, 40, [(icon, b.GREY)]))
        out.append(("%s@2x.png" % ("emaiYes" if name == "email" else name + "Yes"), 40, 40, [(icon, b.BLUE)]))
    out += [
        ("bgImage-640.png", 320, 568, backdrop(b, 320 / 568)),
        ("cancelTX@2x.png", 560, 88, [(b.rounded_rect(0, 0, 560 / 88, 1, 0.12), RED)]),
        ("bar_buttom_item@2x.png", 100, 56,
         [(b.rounded_rect(0, 0, 100 / 56, 1, 0.16), b.BLUE),
          (b.rounded_rect(0.04, 0.04, 100 / 56 - 0.04, 0.96, 0.13), b.WHITE)]),
        ("btnHistory@2x.png", 44, 44,
         [(b.union(b.rect(0.26, 0.34, 0.74, 0.9), b.stroke(0.18, 0.24, 0.82, 0.24, 0.07),
                   b.rect(0.42, 0.12, 0.58, 0.22)), b.BLUE),
          (b.union(*[b.stroke(x, 0.44, x, 0.8, 0.05) for x in (0.4, 0.5, 0.6)]), b.WHITE)]),
    ]
    return out
