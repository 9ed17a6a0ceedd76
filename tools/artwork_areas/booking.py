"""Images of the booking and payment screens: the web host's back-to-home button, the price
calendar's month arrows, the departure screen's call button and the gift card's button ground."""


def home_button(base):
    return base.home_icon(base.BLUE)


def month_arrow(base, pointing_left):
    # 9 x 13 points: an open chevron in white on the calendar's header.
    if pointing_left:
        lines = base.union(base.stroke(0.62, 0.12, 0.2, 0.5, 0.14), base.stroke(0.2, 0.5, 0.62, 0.88, 0.14))
    else:
        lines = base.union(base.stroke(0.07, 0.12, 0.49, 0.5, 0.14), base.stroke(0.49, 0.5, 0.07, 0.88, 0.14))
    return [(lines, base.BLUE)]


def phone_icon(base):
    # A handset: two rounded ends joined by a bowed grip.
    ear = base.rounded_rect(0.12, 0.1, 0.42, 0.32, 0.08)
    mouth = base.rounded_rect(0.58, 0.68, 0.88, 0.9, 0.08)
    grip = base.stroke(0.24, 0.26, 0.76, 0.76, 0.16)
    return [(base.union(ear, mouth, grip), base.BLUE)]


def band(base, aspect):
    # A flat house-blue ground with rounded ends, stretched across a button.
    return [(base.rounded_rect(0, 0, aspect, 1, 0.2), base.BLUE)]


def entries(base):
    return [
        ("ravo_backHome_image@2x.png", 44, 44, home_button(base)),
        ("btn_right@2x.png", 18, 26, month_arrow(base, True)),
        ("btn_Left@2x.png", 18, 26, month_arrow(base, False)),
        ("btn_call_phone@2x.png", 36, 36, phone_icon(base)),
        ("btn_band.png", 80, 30, band(base, 80 / 30)),
    ]
