"""Fixture data of the booking screens: one group tour whose calendar shows every seat text
(seats left 9 or more, under 9, and none: "实时查询") and a minimum of two adults."""


def extend(data, base):
    for product in data["products"]:
        if product["id"] == "10029":
            product["minPerson"] = 2
            # Seats of the departures in turn, so neighbouring days differ.
            product["seatPattern"] = [12, 5, 0, 30]
