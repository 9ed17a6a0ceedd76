"""Artwork of the login, registration and account pages: the typed rows' frame and icons, the
social-account buttons, the consent box, the bar buttons, the voucher arrows and the
service-promise pictures."""

GREEN = (0x44, 0xB5, 0x49)
QQ_BLUE = (0x1E, 0x9B, 0xE8)
WEIBO_RED = (0xE6, 0x16, 0x2D)
SKY = (0x2D, 0x9F, 0xD9)
DEEP = (0x1F, 0x6E, 0x9A)
INK = (0x33, 0x33, 0x33)


def entries(b):
    def person(colour):
        head = b.circle(0.5, 0.3, 0.18)
        body = b.minus(b.circle(0.5, 0.95, 0.36), b.rect(0, 0.9, 1, 1))
        return [(b.union(head, body), colour)]

    def lock(colour):
        shackle = b.arc(0.5, 0.42, 0.17, 0.08, 180, 360)
        sides = b.union(b.rect(0.29, 0.4, 0.37, 0.5), b.rect(0.63, 0.4, 0.71, 0.5))
        body = b.minus(b.rounded_rect(0.2, 0.48, 0.8, 0.9, 0.06), b.circle(0.5, 0.66, 0.05))
        return [(b.union(shackle, sides, body), colour)]

    def badge(colour, glyph):
        return [(b.circle(0.5, 0.5, 0.48), colour), (glyph, b.WHITE)]

    bubbles = b.union(b.circle(0.42, 0.44, 0.2), b.polygon([(0.3, 0.58), (0.26, 0.7), (0.4, 0.62)]),
                      b.circle(0.62, 0.58, 0.15), b.polygon([(0.7, 0.68), (0.76, 0.76), (0.64, 0.71)]))
    round_face = b.minus(b.union(b.circle(0.5, 0.42, 0.2), b.rounded_rect(0.32, 0.42, 0.68, 0.74, 0.12)),
                         b.union(b.circle(0.43, 0.42, 0.04), b.circle(0.57, 0.42, 0.04)))
    eye = b.union(b.ring(0.46, 0.56, 0.18, 0.07), b.circle(0.46, 0.56, 0.06),
                  b.arc(0.6, 0.38, 0.16, 0.05, 270, 20))
    bird = b.union(b.stroke(0.46, 0.26, 0.46, 0.74, 0.08), b.stroke(0.3, 0.42, 0.66, 0.42, 0.08),
                   b.arc(0.58, 0.66, 0.12, 0.07, 20, 160))

    def box(colour, ticked):
        frame = b.minus(b.rounded_rect(0.1, 0.1, 0.9, 0.9, 0.12), b.rounded_rect(0.18, 0.18, 0.82, 0.82, 0.06))
        layers = [(frame, colour)]
        if ticked:
            layers.append((b.union(b.stroke(0.28, 0.5, 0.44, 0.66, 0.1), b.stroke(0.44, 0.66, 0.74, 0.32, 0.1)),
                           colour))
        return layers

    def chevron(up, aspect=1.0):
        if up:
            shape = b.union(b.stroke(0.2, 0.66, 0.5, 0.34, 0.1), b.stroke(0.5, 0.34, 0.8, 0.66, 0.1))
        else:
            shape = b.union(b.stroke(0.2, 0.34, 0.5, 0.66, 0.1), b.stroke(0.5, 0.66, 0.8, 0.34, 0.1))
        return [(shape, b.GREY)]

    promises = [("价格透明", "所见即所付，没有隐形消费"), ("品质保障", "精选供应商，行程严格把关"),
                ("贴心服务", "全天候客服，出行随时响应"), ("安心退改", "出行前退改无忧，全程保险")]

    def promise(aspect):
        # A shield with a tick and the title over four promise cards, each with its sign, its
        # promise and a line that says what it means.
        mid = aspect / 2
        shield = b.polygon([(mid - 0.16, 0.08), (mid + 0.16, 0.08), (mid + 0.16, 0.2), (mid, 0.3),
                            (mid - 0.16, 0.2)])
        tick = b.union(b.stroke(mid - 0.07, 0.17, mid - 0.02, 0.22, 0.025), b.stroke(mid - 0.02, 0.22, mid + 0.08, 0.13, 0.025))
        layers = [(b.rect(0, 0, aspect, 1), b.BLUE), (b.rect(0, 0.36, aspect, 1), DEEP), (shield, b.WHITE),
                  (tick, b.BLUE), (b.words("Ravo承诺", mid, 0.305, 0.045, align="center", bold=True), b.WHITE)]
        for i, (title, line) in enumerate(promises):
            top = 0.4 + i * 0.14
            # The line's characters are about as wide as high: it keeps to the card's width.
            room = aspect - 0.09 - 0.2
            layers += [(b.rounded_rect(0.06, top, aspect - 0.06, top + 0.11, 0.02), b.WHITE),
                       (b.circle(0.13, top + 0.055, 0.03), [GREEN, b.BLUE, (0xFF, 0x66, 0x00), SKY][i]),
                       (b.words(title, 0.2, top + 0.018, min(0.036, room / len(title)), bold=True), INK),
                       (b.words(line, 0.2, top + 0.062, min(0.028, room / len(line))), b.GREY)]
        return layers

    return [
        ("loginKuang@2x.png", 8, 8, [(b.rect(0, 0, 1, 1), b.WHITE), (b.rect(0, 0, 1, 0.125), b.LINE),
                                     (b.rect(0, 0, 0.125, 1), b.LINE)]),
        ("userYes@2x.png", 40, 40, person(b.BLUE)),
        ("userNo@2x.png", 40, 40, person(b.GREY)),
        ("passwdYes@2x.png", 40, 40, lock(b.BLUE)),
        ("passwdNo@2x.png", 40, 40, lock(b.GREY)),
        ("icon_login_wechat@2x.png", 96, 96, badge(GREEN, bubbles)),
        ("icon_login_qq@2x.png", 96, 96, badge(QQ_BLUE, round_face)),
        ("icon_login_sina@2x.png", 96, 96, badge(WEIBO_RED, eye)),
        ("icon_login_tencent@2x.png", 96, 96, badge(SKY, bird)),
        ("icon_yinshi_select@2x.png", 40, 40, box((0xFF, 0x66, 0x00), True)),
        ("icon_yinshi_unselect@2x.png", 40, 40, box(b.GREY, False)),
        ("up_jiantou@2x.png", 32, 32, chevron(True)),
        ("down_jiantou@2x.png", 32, 32, chevron(False)),
        ("bg_Promist@2x.png", 640, 960, promise(640 / 960)),
        ("bg_promist_568@2x.png", 640, 1136, promise(640 / 1136)),
    ]
