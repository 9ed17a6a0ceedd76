"""Fixture data of the older product pages and of the special sale.

Older product pages: every product lists its tips by kind ("2" cost, "3" visa notes when it has
any, "4" booking notes). The products the older pages are shown with carry the rarer shapes:
fields that only the older detail reply gives them ("older": a long or an empty reason, prices,
discount tags, the traveller count, a free tour's itinerary), their own booking notes and
discount rules, many reviews or none, and free-tour packages with several hotels and legs that
arrive on their day or overnight.

Special sale: shares of one, two or three people, a cap on the shares one user holds, a
sold-out departure, a withdrawn line (its date "1990-01-01", price on request, no modules, a
two-line name and a reason with markup) and a line without departures whose photo list is null;
the demo user gets a second complete outbound traveller and the withdrawn line in the history.
"""

import random

GENERIC_DEMO = "10001"
NO_REASON = "10011"
MANY_REVIEWS = "10012"
FREE_TOUR_DEMO = "20007"
# Free tours shown by the older pages, with the length of their reference itinerary.
ITINERARY_DAYS = {"20006": 1, "20007": 3, "20008": 2, "20009": 4, "20010": 7}

LONG_REASON = "、".join([
    "十二年邮轮运营经验，航线成熟，服务稳定", "全程中文服务，餐厅与剧场均有中文指引",
    "船上剧场、泳池、攀岩墙、溜冰场免费开放", "岸上观光精选当地经典景点，不进购物店",
    "赠送随船领队与行前说明会，出行无忧", "亲子家庭可选连通房，儿童俱乐部全程开放",
    "自助餐厅提供中西式餐点，每晚主餐厅正餐", "港口城市半日自由活动，时间安排松弛有度",
    "提前预订享早鸟价，名额有限先到先得", "签证材料由专人审核，出签率高",
]) + "。"

TRANSPORT = {"飞机": "1", "火车": "2", "轮船": "3", "汽车": "4"}


def tips(product):
    kinds = [{"Key": "2", "Value": "费用说明"}]
    if product.get("visa"):
        kinds.append({"Key": "3", "Value": "签证须知"})
    kinds.append({"Key": "4", "Value": "预订须知"})
    return kinds


def booking_notes():
    notes = []
    for i in range(1, 13):
        desc = "第%d条：请仔细阅读本条款。\r\n出发前请携带有效证件。" % i
        if i % 3 == 0:
            desc = "<p><b>重要</b>：第%d条须知</p>\r\n<p>儿童价格以出发当日年龄为准。</p>" % i
        notes.append({"Title": "预订须知（%d）" % i, "Desc": desc, "Url": ""})
    return notes


def rare_discounts():
    return [
        {"Desc": "手机预订每人立减200元", "TagBody": None, "TagBodyColour": "<null>", "TagTop": "手机专享", "Type": "1"},
        {"Desc": "提前30天预订享早订优惠", "TagBody": "早订", "TagBodyColour": "限前50名",
         "TagTop": "早订", "Type": "2"},
        {"Desc": "老客户再次预订赠送邮轮纪念品", "TagBody": None, "TagBodyColour": "老客户专享",
         "TagTop": "回馈", "Type": "3"},
        {"Desc": "两人同行第二人半价，三人同行第三人免船票，儿童与成人同住不占床另享优惠，"
                 "以上优惠不可与其他活动同时使用，最终价格以确认单为准。",
         "TagBody": "同行", "TagBodyColour": None, "TagTop": "结伴", "Type": "1"},
    ]


def reviews(base, rng, count, photo_counts):
    rows = []
    for i in range(count):
        photos = photo_counts[i] if i < len(photo_counts) else rng.choice([0, 0, 1])
        rows.append({
            "UserName": "%s%d" % (rng.choice(base.REVIEWERS), i + 1),
            "Satisfaction": str(rng.choice([90, 95, 98, 100])),
            "SatisfactionDetail": "行程5分 住宿5分 服务5分",
            "TalkBackTime": "2015-%02d-%02d" % (1 + i % 12, 1 + i % 28),
            "TalkBackContent": "第%d条点评：%s" % (i + 1, rng.choice(base.REVIEW_TEXTS)),
            "images": [base.SCENES[(i * 3 + k) % 16] for k in range(photos)],
        })
    return rows


def itinerary(city, start, days):
    out = []
    for d in range(days):
        if d == 0:
            title = [start, TRANSPORT["飞机"], city]
        elif d == days - 1:
            title = [city, TRANSPORT["飞机"], start]
        else:
            title = [city, list(TRANSPORT.values())[d % 4], "%s周边" % city]
        day = {"Day": "第%d天" % (d + 1), "DayTitle": title, "SpotTitle": "%s市区观光" % city}
        out.append(day)
    if days == 7:
        out[3]["DayTitle"] = [city, "0", "自由活动"]
        del out[4]["SpotTitle"]
    return out


def hotels(base, city):
    return [
        {"Hname": "%s海景度假酒店" % city, "Rname": "豪华海景房", "Star": "5", "Breakfast": "含双早",
         "Address": "%s滨海大道88号" % city,
         "Hsynopsis": "酒店坐拥一线海景。\n步行五分钟可达沙滩。\n设有室外泳池与儿童乐园。",
         "HotelImages": base.SCENES[:7], "Cx": "1", "Hid": "7701"},
        {"Hname": "%s城市精品酒店" % city, "Rname": "标准双床房", "Star": "", "Breakfast": "不含早",
         "Address": "%s中心广场1号" % city, "Hsynopsis": "位于市中心，购物方便。",
         "HotelImages": [], "Cx": "1", "Hid": "7702"},
        {"Hname": "%s机场酒店" % city, "Rname": "高级大床房", "Star": "4", "Breakfast": "含单早",
         "Address": "%s机场路9号" % city, "Hsynopsis": "提供免费机场接送。",
         "HotelImages": base.SCENES[8:11], "Cx": "1", "Hid": "7703"},
    ]


def legs_on_their_days(product, base, days, overnight):
    """Legs that arrive on their day ("1"), the outbound in two legs, the return on the last day."""
    pid = int(product["id"])
    start, city = product["startCity"], product["keywords"][0]
    first = base.flight_leg(pid, 1, "MU%d" % (5000 + pid % 1000), start, "广州", "08:30", "10:45", "0")
    second = base.flight_leg(pid, 2, "CZ%d" % (300 + pid % 100), "广州", city, "12:30", "16:20",
                             first["TrafficID"])
    back = base.flight_leg(pid, 3, "MU%d" % (5001 + pid % 1000), city, start, "23:10", "04:25", "0")
    for leg in (first, second):
        leg["Days"] = "1"
    back["Days"] = "2" if overnight else "1"
    back["dayOffset"] = days - 1
    return [{"Name": "去程", "legs": [first, second]}, {"Name": "回程", "legs": [back]}]


def extend(data, base):
    extend_older_pages(data, base)
    extend_special_sale(data, base)


def extend_older_pages(data, base):
    rng = random.Random(25)
    products = {p["id"]: p for p in data["products"]}
    for product in data["products"]:
        product["tips"] = tips(product)

    demo = products[GENERIC_DEMO]
    demo["older"] = {"TuiJianReasonDesc": [{"Value": LONG_REASON}],
                     "CheapTips": ["早订优惠", "老带新立减", "儿童特价"]}
    demo["bookingNotes"] = booking_notes()

    plain = products[NO_REASON]
    plain["older"] = {"TuiJianReasonDesc": [{"Value": ""}], "MobilePrice": "0",
                      "MinPrice": str(plain["price"]), "GoTravelNum": "0人出行",
                      "CheapTips": ["暑期亲子游限时立减三百元", "老客户回馈专享礼包", "会员双倍积分",
                                    "第二人半价", "满五千减三百"]}
    plain["reviews"] = []

    popular = products[MANY_REVIEWS]
    popular["older"] = {"MinPrice": "0"}
    popular["reviews"] = reviews(base, rng, 45, [0, 1, 3, 4])
    popular["discounts"] = rare_discounts()

    for pid, days in ITINERARY_DAYS.items():
        product = products[pid]
        city = product["keywords"][0]
        product["older"] = {"LstTravelJourneryBasic": itinerary(city, product["startCity"], days)}
        product["flights"] = legs_on_their_days(product, base, days, overnight=pid == FREE_TOUR_DEMO)
    package = products[FREE_TOUR_DEMO]
    package["hotels"] = hotels(base, package["keywords"][0])
    package["older"]["VisaUrl"] = ""
    package["older"]["MobilePrice"] = "0"
    package["visa"] = "1. 持中国护照可办理落地签。\n2. 护照有效期需在六个月以上。\n3. 请携带往返机票行程单。"


SALE_SHARES = {"9001": (2, 3), "9002": (3, 4), "9003": (1, 6)}
WITHDRAWN = 9007
NO_DEPARTURES = 9008
USER_CAP = 5


def extend_special_sale(data, base):
    products = {p["id"]: p for p in data["products"]}
    for product in data["products"]:
        if "sale" not in product:
            continue
        person_num, cut_num = SALE_SHARES.get(product["id"], (2, 5))
        product["sale"].update({"personNum": person_num, "cutNum": cut_num, "userCap": USER_CAP})
    products["9001"]["sale"]["soldOut"] = [1]

    # The base helpers draw from the base's random source: leave it as they found it.
    state = base.rng.getstate()
    withdrawn = base.special_sale(WITHDRAWN, "特卖会：日本北海道札幌小樽登别温泉美食深度六日游（含往返机票与全程酒店）",
                                  "出境游", 0, 0, "上海")
    withdrawn["sale"].update({"withdrawn": True, "modules": [], "personNum": 2, "cutNum": 5, "userCap": USER_CAP,
                              "reason": "限时特价<br />温泉酒店<p>含早餐</p>&nbsp;<b>售完即止</b>"})
    bare = base.special_sale(NO_DEPARTURES, "特卖会：马尔代夫七日", "出境游", 8999, 12999, "上海")
    bare["departures"] = base.date_offsets(3, 7, 0)
    bare["sale"].update({"photosNull": True, "personNum": 2, "cutNum": 5, "userCap": USER_CAP})
    base.rng.setstate(state)
    data["products"] += [withdrawn, bare]

    demo = data["users"]["users"][0]
    demo["travellers"].append(base.traveller(514, "LI/HUA", "13700137000", "1", "G87654321", "0", "0",
                                             "1985-09-09", "中国", "0"))
    demo["history"].append(str(WITHDRAWN))
