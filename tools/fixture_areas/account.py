"""The account area's data: a browsing history of the demo user long enough for two pages, with
every look of a history row (special-sale products without a saving text, with no, one or two
tags, with and without a phone discount, nobody travelled yet) beside group and free tours."""

import copy

# (id, name, phone discount, tags, travellers so far); copies of the last special sale.
PLAIN_SALES = [
    ("9501", "特卖会：千岛湖度假3日", "", [], 0),
    ("9502", "特卖会：厦门鼓浪屿4日", "手机专享立减100", ["限时"], 26),
    ("9503", "特卖会：桂林山水4日", "", ["限时", "纯玩"], 143),
]

HISTORY = ["10003", "20001", "9002", "10025", "10001", "20003", "9501", "10002", "9502", "20005", "9503",
           "10030", "20002"]


def extend(data, base):
    products = data["products"]
    model = next(p for p in products if p["classId"] == "41" and p["id"] == "9006")
    for pid, name, cheap, tags, travelled in PLAIN_SALES:
        product = copy.deepcopy(model)
        product.update({"id": pid, "code": "RV" + pid, "name": name, "keywords": [name.split("：")[-1]],
                        "savePrice": "", "mobileCheap": cheap, "tags": tags, "goTravelNum": travelled})
        product["sale"]["reason"] = "<p><b>特卖理由</b>：%s限时特价，名额有限，售完即止。</p>" % name
        products.append(product)
    demo = next(u for u in data["users"]["users"] if u["UserName"] == "ravo_demo")
    demo["history"] = HISTORY
