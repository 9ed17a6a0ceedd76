"""Fixture data of the booking and payment screens: one group tour whose calendar shows every seat
text (seats left 9 or more, under 9, and none: "实时查询") and a minimum of two adults; gift-card
password grids of two digits a cell, as the card screen's number pad types them."""

import random


def extend(data, base):
    for product in data["products"]:
        if product["id"] == "10029":
            product["minPerson"] = 2
            # Seats of the departures in turn, so neighbouring days differ.
            product["seatPattern"] = [12, 5, 0, 30]
    rng = random.Random(2015)
    for card in data["users"]["giftCards"]:
        card["grid"] = {cell: "%02d" % rng.randrange(100) for cell in sorted(card["grid"])}
