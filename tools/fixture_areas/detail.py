"""The detail screens' showcase products, found by searching "精选". A group tour with four trip
variants of 7, 3, 2 and 1 days (days of one to three parts, photo strips of up to five photos,
every traffic code and an unknown one, null "TripName" and "Dinner"), five discount tips, a long
recommendation, features with three photos, a notice with a <font> element and the visa notice,
and 45 reviews with 0 to 5 photos; and its siblings: six variants (one of 14 days) with equal
prices, one tip, a short recommendation and text-only features; one variant, "请电询", no tips,
no recommendation, hidden features and a visa notice without an address.

A free tour with flight groups of one, two and three legs (after an unnamed first entry, one leg
without a carrier), seven hotels (every star text, a two-line name and address, one without
photos, a long synopsis) and a long included item; and its siblings: one group of two legs and one
hotel with the included item null, and one without the included item's key.
"""

import random

SCENES = ["scene%02d.png" % i for i in range(1, 17)]
MEALS = ["早 午 晚餐自理", "含早餐 午餐 晚餐", "早餐酒店内 午餐日式料理"]
HOUSES = ["东京新宿华盛顿酒店或同级", "箱根温泉旅馆", "京都四季酒店或同级", "大阪难波东方酒店"]
REVIEW_TEXTS = [
    "行程安排合理，导游很专业。",
    "酒店干净舒适，早餐种类丰富，性价比很高，温泉旅馆的体验尤其难忘，下次还会再来。",
    "景色非常美，就是第三天的景点时间有点赶，建议多留半天给京都。孩子们最喜欢奈良的小鹿，拍了很多照片。"
    "领队耐心细致，每天都提前提醒集合时间和天气，整个行程没有强制购物，全家都很满意。",
    "好",
]


def photos(local, count):
    return [SCENES[local.randrange(16)] for _ in range(count)]


def part(local, title, traffic, places, trip_pics=None, image_list=None, dinner=None, no_dinner=False):
    entry = {
        "TripName": title,
        "Traffic": traffic,
        "TripPicList": trip_pics,
        "imageList": image_list or [],
        "Dinner": None if no_dinner else (dinner or local.choice(MEALS)),
        "House": local.choice(HOUSES),
        "ViewSpot": "、".join(places),
        "Description": "游览%s，自由拍照留念。" % "、".join(places),
        "Shopping": local.choice(["无", "免税店（约60分钟）"]),
        "FriendPrompt": "集合时间以导游通知为准，请随身携带护照。",
    }
    return entry


def overview(day, title, spots):
    return {"Day": str(day), "DayTitle": title, "SpotTitle": spots}


def simple_trip(local, name, fit, places):
    """A variant of len(places) days, one part a day, every other day with a photo."""
    days, simple = [], []
    for d, place in enumerate(places):
        title = [place] if d == 0 else [places[d - 1], "4", place]
        pics = photos(local, 1) if d % 2 == 0 else None
        days.append({"DescriptionList": [part(local, "第%d天 %s" % (d + 1, place), title, [place], pics)]})
        simple.append(overview(d + 1, title, place + "市区观光"))
    return {"TripName": name, "TripDays": str(len(places)), "FitDate": fit, "DayDescriptionList": days,
            "SimpleTrip": simple}


def showcase_trip(local):
    """Seven days: parts of one to three, strips of five and four photos, all traffic codes."""
    days = [
        [part(local, "上午 上海浦东机场集合", ["上海", "1", "东京"], ["东京", "浅草寺"], photos(local, 5)),
         part(local, "下午 银座自由活动", ["4"], ["银座"], None, photos(local, 4))],
        [part(local, "全天 富士山与箱根", ["东京", "4", "箱根"], ["富士山五合目", "芦之湖"], photos(local, 2)),
         part(local, "下午 乘登山电车", ["2"], ["箱根登山电车"], None, photos(local, 4)),
         part(local, None, ["9"], ["大涌谷"], None, [])],
        [part(local, "全天 新干线前往京都", ["箱根", "2", "京都"], ["清水寺", "祇园"], None, no_dinner=True)],
        [part(local, "上午 京都古寺", ["京都"], ["金阁寺", "岚山"], photos(local, 1)),
         part(local, "傍晚 游船夜游", ["3"], ["保津川"], None, photos(local, 2))],
        [part(local, "全天 奈良与大阪", ["京都", "4", "大阪"], ["奈良公园", "大阪城"], photos(local, 3))],
        [part(local, "全天 自由活动", ["大阪"], ["心斋桥", "道顿堀"])],
        [part(local, "上午 返回上海", ["大阪", "1", "上海"], ["关西机场"], photos(local, 1))],
    ]
    simple = [
        overview(1, ["上海", "1", "东京"], "浅草寺、银座"),
        overview(2, ["东京", "4", "箱根", "2"], "富士山五合目、芦之湖、箱根登山电车"),
        overview(3, ["箱根", "2", "京都"], "清水寺、祇园"),
        overview(4, ["京都", "3"], "金阁寺、岚山、保津川"),
        overview(5, ["京都", "4", "大阪", "9"], "奈良公园、大阪城"),
        overview(6, ["大阪"], "心斋桥、道顿堀"),
        overview(7, ["大阪", "1", "上海"], "关西机场"),
    ]
    return {"TripName": "线路A", "TripDays": "7", "FitDate": "每周一、三、五出发（6月至10月）",
            "DayDescriptionList": [{"DescriptionList": d} for d in days], "SimpleTrip": simple}


def reviews(local, count):
    out = []
    for i in range(count):
        out.append({
            "UserName": "游客%02d" % (i + 1),
            "Satisfaction": str(local.choice([90, 95, 98, 100])),
            "SatisfactionDetail": "行程5分 住宿5分 服务5分",
            "TalkBackTime": "2015-%02d-%02d" % (1 + i % 12, 1 + i % 28),
            "TalkBackContent": REVIEW_TEXTS[i % len(REVIEW_TEXTS)],
            "images": photos(local, i % 6),
        })
    return out


FONT_NOTICE = {"Title": "行程说明",
               "Desc": "<font color=blue>出发前请务必确认护照有效期。</font>景点游览顺序可能根据当地情况调整。"
                       "<p>集合时间以导游通知为准。</p>",
               "Url": ""}


def with_rng(base, seed, make):
    """Runs `make` on the base helpers with a random source of this area's own."""
    saved = base.rng
    base.rng = random.Random(seed)
    try:
        return make()
    finally:
        base.rng = saved


def showcase(base, local):
    product = base.base_product(30001, "精选日本本州深度7日游", "跟团游", "12", ["1"],
                                ["东京", "京都", "富士山", "本州", "精选"], "上海", 7, 2999)
    product.update({
        "listPrice": 3999, "isPraise": "1", "images": photos(local, 4),
        "cheapTips": ["手机特惠", "早订优惠", "老带新立减", "儿童特价", "限时抢购"],
        "reason": {"Name": "产品经理 小悦", "PicUrl": "avatar1.png",
                   "Desc": "精选本州经典线路，东京、富士山、箱根、京都、奈良、大阪一次玩遍。" * 4},
        "feature": {"Desc": "【产品特色】富士山下温泉旅馆一晚；京都古寺深度游；全程无强制购物。",
                    "images": photos(local, 3)},
        "reviews": reviews(local, 45),
        "notices": [FONT_NOTICE, {"Title": "签证须知", "Desc": "<p>需提供护照原件（有效期6个月以上）。</p>",
                                  "Url": "/visa/appvisadetail/30001?source=m"}],
        "visa": "<p>日本签证：请提前15个工作日提交材料。</p>",
        "trips": [showcase_trip(local),
                  simple_trip(local, "线路B", "每周六出发", ["东京", "箱根", "京都"]),
                  simple_trip(local, "线路C", "5月1日、5月8日、5月15日、5月22日、5月29日、6月5日、6月12日、6月19日、"
                              "6月26日、7月3日、7月10日、7月17日、7月24日、7月31日、8月7日、8月14日、"
                              "8月21日、8月28日、9月4日、9月11日、9月18日、9月25日出发", ["东京", "横滨"]),
                  simple_trip(local, "线路D", "每天出发", ["东京"])],
    })
    return product


def siblings(base, local):
    many = base.base_product(30002, "精选日本全景14日游", "跟团游", "12", ["1"],
                             ["东京", "北海道", "精选"], "北京", 14, 4599)
    places = ["东京", "箱根", "名古屋", "京都", "奈良", "大阪", "神户", "广岛", "福冈", "长崎", "札幌", "小樽",
              "函馆", "东京"]
    many.update({
        "listPrice": 4599, "isPraise": "0", "cheapTips": ["手机特惠"],
        "reason": {"Name": "产品经理 阿伦", "PicUrl": "avatar2.png", "Desc": "一次走遍日本。"},
        "feature": {"Desc": "【产品特色】十四天深度环游日本。", "images": []},
        "reviews": reviews(local, 3), "notices": [],
        "trips": [simple_trip(local, "线路%s" % "ABCDEF"[i], "每周%s出发" % "一二三四五六"[i], places[:n])
                  for i, n in enumerate([14, 5, 4, 3, 2, 1])],
    })
    ask = base.base_product(30003, "精选日本定制1日游", "跟团游", "12", ["1"], ["东京", "精选"], "上海", 1, 1299)
    ask.update({
        "listPrice": 0, "isPraise": "0", "cheapTips": [],
        "reason": {"Name": "", "PicUrl": "", "Desc": ""},
        "feature": {"Desc": "", "images": photos(local, 1)},
        "reviews": [],
        "notices": [{"Title": "签证须知", "Desc": "<p>请咨询客服办理签证。</p>", "Url": ""}],
        "trips": [simple_trip(local, "线路A", "每天出发", ["东京"])],
    })
    return [many, ask]


def leg(base, pid, sort, start, end, dep, arr, carrier=True):
    entry = base.flight_leg(pid, sort, "MU%d" % (5000 + sort), start, end, dep, arr, "0")
    if not carrier:
        del entry["CompanyName"]
    return entry


HOTEL_STARS = ["5", "0", "8", "9", "10", "", "-1"]


def hotels(local):
    out = []
    for i, star in enumerate(HOTEL_STARS):
        name = "普吉岛卡塔海滩度假村" if i else "普吉岛卡伦海滩铂尔曼度假酒店及水疗中心（海景泳池别墅区）"
        out.append({
            "Hname": name, "Rname": local.choice(["高级双床房", "豪华大床房", "海景房"]), "Star": star,
            "Breakfast": "含双早",
            "Address": "普吉岛卡伦海滩路100号" if i else "泰国普吉府卡伦区卡伦海滩巴吞路路口南侧五百米处海滨大道一百二十号",
            "Hsynopsis": ("酒店位于海滩边，步行即可到达沙滩，房间宽敞明亮，设有私人阳台。" * (6 if i == 0 else 1)),
            "HotelImages": [] if i == 2 else photos(local, 3), "Cx": "1", "Hid": str(7100 + i),
        })
    return out


def free_showcase(base, local):
    product = base.free_tour(40001, "精选普吉岛自由行5日", ["1", "9896"], "上海", 5, 3999, "普吉岛",
                             "普吉岛卡塔海滩度假村")
    product["keywords"].append("精选")
    product.update({
        "listPrice": 4999, "reviews": reviews(local, 45), "notices": [FONT_NOTICE],
        "cheapTips": ["手机特惠", "早订优惠"],
        "reason": {"Name": "产品经理 Mia", "PicUrl": "avatar3.png",
                   "Desc": "普吉岛、皮皮岛、攀牙湾，海岛度假一次玩遍，精选海滩酒店连住。" * 3},
        "flights": [
            {"Name": "", "legs": [leg(base, 40001, 1, "上海", "曼谷", "06:30", "09:50")]},
            {"Name": "去程", "legs": [leg(base, 40001, 2, "上海", "普吉岛", "08:30", "12:45")]},
            {"Name": "岛间交通", "legs": [leg(base, 40001, 3, "普吉岛", "甲米", "10:00", "11:00", carrier=False),
                                     leg(base, 40001, 4, "甲米", "普吉岛", "16:00", "17:00")]},
            {"Name": "回程", "legs": [leg(base, 40001, 5, "普吉岛", "曼谷", "13:10", "14:25"),
                                    leg(base, 40001, 6, "曼谷", "广州", "15:30", "19:20"),
                                    leg(base, 40001, 7, "广州", "上海", "21:00", "23:10")]},
        ],
        "hotels": hotels(local),
        "other": {"Type": "1", "Name": "接送机服务", "UserTime": "到达当天", "Price": "120", "Unit": "元/人",
                  "Num": ["1"], "Desc": "机场至酒店单程接送，专车专人，航班延误免费等候两小时，"
                                      "儿童安全座椅需提前预约，行李超过两件需另付费用。"},
    })
    return product


def free_siblings(base, local):
    single = base.free_tour(40002, "精选普吉岛半自助4日", ["1"], "上海", 4, 2999, "普吉岛", "普吉岛卡塔海滩度假村")
    single["keywords"].append("精选")
    single["flights"] = [{"Name": "往返", "legs": [leg(base, 40002, 1, "上海", "普吉岛", "08:30", "12:45"),
                                                 leg(base, 40002, 2, "普吉岛", "上海", "13:10", "18:25")]}]
    single["hotels"] = hotels(local)[1:2]
    single["other"] = None
    single["reviews"] = reviews(local, 2)
    bare = base.free_tour(40003, "精选普吉岛机票酒店3日", ["1"], "上海", 3, 1999, "普吉岛", "普吉岛卡塔海滩度假村")
    bare["keywords"].append("精选")
    del bare["other"]
    return [single, bare]


def extend(data, base):
    local = random.Random(3001)
    data["products"] += with_rng(base, 3002, lambda: [showcase(base, local)] + siblings(base, local))
    data["products"] += with_rng(base, 4002, lambda: [free_showcase(base, local)] + free_siblings(base, local))
