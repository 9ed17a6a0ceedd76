#!/usr/bin/env python3
"""Writes the fixture server's data: devserver/fixtures/{products,destinations,users}.json.

Deterministic (a fixed seed, no clock): departure dates are stored as day offsets that the
server turns into dates from its own "today". Image names refer to the files that
tools/make_fixture_images.py writes. Run from anywhere: python3 tools/make_fixture_data.py

Each screen area may add its own data in tools/fixture_areas/<area>.py: a function
extend(data, base) that changes `data` ({"products", "destinations", "users"}, as written) in
place, `base` being this module (its helpers build products, travellers and orders). Areas run
in file-name order, each with its own seeded random source, so adding one leaves the others' data
unchanged.
"""

import importlib.util
import json
import os
import random
import sys

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "devserver", "fixtures")
rng = random.Random(2015)

SCENES = ["scene%02d.png" % i for i in range(1, 17)]
AVATARS = ["avatar1.png", "avatar2.png", "avatar3.png"]

COMPANIES = ["皇家加勒比邮轮", "歌诗达邮轮", "海航邮轮", "地中海邮轮", "公主邮轮",
             "天海邮轮", "挪威邮轮", "精致邮轮", "丽星邮轮", "渤海邮轮"]

ROUTES = {
    "欧洲邮轮航线": {"ports": ["巴塞罗那", "马赛", "罗马", "那不勒斯", "威尼斯"], "start": "北京", "days": [10, 12]},
    "日韩邮轮航线": {"ports": ["济州岛", "福冈", "长崎", "釜山", "仁川"], "start": "上海", "days": [5, 6]},
    "北欧邮轮航线": {"ports": ["哥本哈根", "斯德哥尔摩", "赫尔辛基", "圣彼得堡", "塔林"], "start": "北京", "days": [11, 13]},
    "加勒比航线": {"ports": ["迈阿密", "科苏梅尔", "牙买加", "巴哈马", "大开曼"], "start": "上海", "days": [12, 14]},
    "阿拉斯加邮轮航线": {"ports": ["西雅图", "朱诺", "史凯威", "冰川湾", "维多利亚"], "start": "北京", "days": [10, 11]},
}

# (name stem, travel classes, start city, days, base price, places)
GROUP_TOURS = [
    ("日本本州经典", ["1"], "上海", 6, 5299, ["东京", "富士山", "京都", "大阪"]),
    ("泰国曼谷芭提雅", ["1"], "广州", 6, 3299, ["曼谷", "芭提雅", "大皇宫"]),
    ("法瑞意深度", ["1"], "北京", 12, 13999, ["巴黎", "卢塞恩", "罗马", "佛罗伦萨"]),
    ("韩国首尔济州", ["1", "5"], "上海", 5, 3599, ["首尔", "济州岛", "明洞"]),
    ("新加坡马来西亚", ["1"], "深圳", 6, 4299, ["新加坡", "马六甲", "吉隆坡"]),
    ("澳大利亚新西兰", ["1"], "上海", 12, 17999, ["悉尼", "墨尔本", "奥克兰"]),
    ("美国东西海岸", ["1"], "北京", 13, 15999, ["纽约", "华盛顿", "洛杉矶", "拉斯维加斯"]),
    ("越南下龙湾", ["1", "5"], "南宁", 5, 2599, ["河内", "下龙湾"]),
    ("海南三亚双飞", ["2"], "上海", 5, 2999, ["三亚", "蜈支洲岛", "亚龙湾"]),
    ("云南昆大丽", ["2"], "上海", 7, 3699, ["昆明", "大理", "丽江", "玉龙雪山"]),
    ("桂林阳朔漓江", ["2"], "广州", 4, 1999, ["桂林", "阳朔", "漓江"]),
    ("九寨沟黄龙", ["2"], "成都", 4, 2399, ["九寨沟", "黄龙"]),
    ("西安兵马俑", ["2"], "北京", 4, 1899, ["西安", "兵马俑", "华清池"]),
    ("北京故宫长城", ["2"], "上海", 5, 2599, ["北京", "故宫", "八达岭长城"]),
    ("厦门鼓浪屿", ["2", "6"], "上海", 4, 1999, ["厦门", "鼓浪屿"]),
    ("乌镇西塘古镇", ["3", "6"], "上海", 2, 499, ["乌镇", "西塘"]),
    ("杭州西湖千岛湖", ["3"], "上海", 3, 899, ["杭州", "西湖", "千岛湖"]),
    ("黄山宏村", ["3"], "上海", 3, 1099, ["黄山", "宏村"]),
    ("上海迪士尼一日", ["4"], "上海", 1, 599, ["迪士尼乐园"]),
    ("上海夜游黄浦江", ["4"], "上海", 1, 199, ["外滩", "黄浦江"]),
    ("张家界凤凰古城", ["2"], "长沙", 5, 2199, ["张家界", "天门山", "凤凰古城"]),
    ("青海湖茶卡盐湖", ["2"], "西宁", 6, 3299, ["青海湖", "茶卡盐湖", "塔尔寺"]),
    ("迪拜阿布扎比", ["1"], "北京", 6, 7999, ["迪拜", "阿布扎比", "哈利法塔"]),
    ("土耳其热气球", ["1"], "上海", 10, 9999, ["伊斯坦布尔", "卡帕多奇亚", "棉花堡"]),
    ("马尔代夫双岛", ["9896"], "上海", 7, 12999, ["马尔代夫", "马累"]),
    ("巴厘岛蜜月", ["9896", "1"], "上海", 6, 5999, ["巴厘岛", "金巴兰"]),
]

FREE_TOURS = [
    ("三亚亚龙湾自由行", ["2", "9896"], "上海", 5, 2699, "三亚", "三亚亚龙湾万豪度假酒店"),
    ("普吉岛自由行", ["1", "9896", "5"], "上海", 6, 3999, "普吉岛", "普吉岛卡塔海滩度假村"),
    ("东京自由行", ["1"], "上海", 5, 3899, "东京", "东京新宿华盛顿酒店"),
    ("大阪京都自由行", ["1"], "上海", 6, 4199, "大阪", "大阪难波东方酒店"),
    ("曼谷自由行", ["1", "5"], "广州", 5, 2499, "曼谷", "曼谷素坤逸万豪酒店"),
    ("首尔自由行", ["1"], "北京", 4, 2299, "首尔", "首尔明洞乐天酒店"),
    ("香港自由行", ["1", "6"], "上海", 3, 1899, "香港", "香港九龙香格里拉酒店"),
    ("台北自由行", ["1"], "上海", 5, 3299, "台北", "台北君悦酒店"),
    ("丽江自由行", ["2"], "上海", 5, 2399, "丽江", "丽江大研花园酒店"),
    ("厦门自由行", ["2", "6"], "北京", 4, 1799, "厦门", "厦门海景千禧酒店"),
    ("新加坡自由行", ["1"], "上海", 5, 3599, "新加坡", "新加坡滨海湾金沙酒店"),
    ("济州岛自由行", ["1", "5", "9896"], "上海", 4, 1999, "济州岛", "济州岛新罗酒店"),
]

SPECIAL_SALES = [
    ("特卖会：歌诗达大西洋号日韩5日", "出境游", 3999, 5999, "上海"),
    ("特卖会：北海道温泉6日", "出境游", 4599, 6999, "上海"),
    ("特卖会：海南三亚5日", "国内游", 1999, 2999, "北京"),
    ("特卖会：张家界凤凰4日", "国内游", 1499, 2299, "长沙"),
    ("特卖会：巴厘岛6日", "出境游", 3599, 5599, "广州"),
    ("特卖会：云南西双版纳5日", "国内游", 1799, 2799, "上海"),
]

REVIEWERS = ["游客小张", "李先生", "快乐的旅行者", "王阿姨", "周末背包客", "海风", "Lily", "老陈一家"]
REVIEW_TEXTS = [
    "行程安排合理，导游很专业，下次还会选择。",
    "酒店干净舒适，早餐种类丰富，性价比很高。",
    "景色非常美，就是有的景点时间有点赶。",
    "第一次跟团，体验很好，全家都很满意。",
    "服务周到，领队耐心，购物店不多，推荐！",
    "美食很多，拍照很出片，孩子玩得很开心。",
]
MEALS = ["早 午 晚餐自理", "船上三餐", "早 午 特色晚餐"]


def date_offsets(first, every, count):
    return {"firstInDays": first, "everyDays": every, "count": count}


def trip_part(title, traffic, places, images):
    return {
        "TripName": title,
        "Traffic": traffic,
        "TripPicList": images,
        "imageList": images,
        "Dinner": rng.choice(MEALS),
        "House": rng.choice(["四星酒店", "邮轮海景房", "五星酒店", "民宿"]),
        "ViewSpot": "、".join(places),
        "Description": "游览%s。" % "、".join(places),
        "Shopping": rng.choice(["无", "当地特产店（约40分钟）"]),
        "FriendPrompt": "集合时间以导游通知为准。",
    }


def make_trip(name, start, places, days, ship):
    day_list = []
    simple = []
    for d in range(days):
        if d == 0:
            title = [start, "3" if ship else "1", places[0]]
        elif d == days - 1:
            title = [places[-1], "3" if ship else "1", start]
        else:
            title = [places[min(d, len(places) - 1)]]
            if d < len(places) and not ship:
                title = [places[d - 1], "4", places[d]]
        spots = places[(d % len(places)): (d % len(places)) + 2] or places[:1]
        imgs = [SCENES[(d * 3 + len(name)) % 16]] if d % 2 == 0 else None
        part = trip_part("第%d天 %s" % (d + 1, " - ".join(x for x in title if not x.isdigit())),
                         title, spots, imgs)
        day_list.append({"DescriptionList": [part]})
        simple.append({"Day": str(d + 1), "DayTitle": title, "SpotTitle": "、".join(spots)})
    return day_list, simple


def reviews(n):
    out = []
    for i in range(n):
        images = [SCENES[rng.randrange(16)] for _ in range(rng.choice([0, 0, 1, 2]))]
        out.append({
            "UserName": rng.choice(REVIEWERS),
            "Satisfaction": str(rng.choice([90, 95, 98, 100])),
            "SatisfactionDetail": "行程%d分 住宿%d分 服务%d分" % (rng.choice([4, 5]), rng.choice([4, 5]), 5),
            "TalkBackTime": "2015-%02d-%02d" % (rng.randrange(1, 13), rng.randrange(1, 29)),
            "TalkBackContent": rng.choice(REVIEW_TEXTS),
            "images": images,
        })
    return out


COMMON_NOTICES = [
    {"Title": "预订须知", "Desc": "<p>1. 请于出发前3天完成付款。</p><p>2. 儿童指2-12周岁，不占床。</p>", "Url": ""},
    {"Title": "费用说明", "Desc": "<p>费用包含：往返交通、住宿、行程内门票。</p><p>费用不含：个人消费、单房差。</p>", "Url": ""},
    {"Title": "安全提示", "Desc": "<p>请遵守当地法律法规，注意人身及财产安全。</p>", "Url": ""},
]


def notices(visa):
    # Only the visa notice differs between products; the others are COMMON_NOTICES.
    if not visa:
        return []
    return [{"Title": "签证须知", "Desc": "<p>需提供护照原件（有效期6个月以上）。</p>",
             "Url": "/visa/appvisadetail/%s?source=m" % visa}]


def discounts():
    return [
        {"Desc": "手机预订每人立减100元", "TagBody": "立减", "TagBodyColour": "100元", "TagTop": "手机", "Type": "1"},
        {"Desc": "提前30天预订享早订优惠", "TagBody": "早订", "TagBodyColour": None, "TagTop": "优惠", "Type": "2"},
    ]


def costs():
    return [
        {"Title": "费用包含", "Desc": "往返交通、行程所列酒店住宿、景点首道门票、导游服务。"},
        {"Title": "费用不含", "Desc": "单房差、个人消费、旅游意外险（建议购买）。"},
        {"Title": "退改规则", "Desc": "出发前7天以上取消，收取总团款10%的损失费。"},
    ]


def base_product(pid, name, ptype, class_id, travel_classes, keywords, start, days, price):
    list_price = int(price * rng.choice([1.2, 1.3, 1.5]) / 10) * 10
    images = rng.sample(SCENES, 4)
    return {
        "id": str(pid),
        "code": "RV%d" % pid,
        "name": name,
        "type": ptype,
        "classId": class_id,
        "travelClasses": travel_classes,
        "keywords": keywords,
        "startCity": start,
        "days": days,
        "price": price,
        "listPrice": list_price,
        "childPrice": int(price * 0.7),
        "savePrice": "立省%d元" % (list_price - price),
        "mobileCheap": rng.choice(["手机专享立减100", "", "APP下单减50"]),
        "backCash": str(rng.choice([0, 50, 100])),
        "tags": rng.sample(["纯玩", "含税", "亲子", "蜜月", "无购物", "当地玩乐", "热卖"], 2),
        "goTravelNum": rng.randrange(0, 3000),
        "sales": rng.randrange(10, 900),
        "isPraise": rng.choice(["0", "1"]),
        "isSpecialOffer": rng.choice(["0", "1"]),
        "images": images,
        "reason": {"Name": "产品经理 " + rng.choice(["小悦", "阿伦", "Mia"]), "PicUrl": rng.choice(AVATARS),
                   "Desc": "%s：精选行程，品质保证。%s" % (name, "优选航班与酒店，行程松弛有度，适合全家出游。" * 2)},
        "feature": {"Desc": "【产品特色】" + "、".join(keywords[:3]) + "一站玩遍；精选住宿，安心出行。",
                    "images": images[:2]},
        "cheapTips": rng.sample(["手机特惠", "早订优惠", "老带新立减", "儿童特价"], 2),
        "desc": "%s，%d天%d晚。" % (name, days, max(days - 1, 0)),
        "reviews": reviews(rng.randrange(3, 9)),
        "minPerson": rng.choice([1, 1, 2]),
        "maxPerson": 9,
        "departures": date_offsets(rng.randrange(2, 8), rng.choice([3, 4, 7]), 24),
        "seats": rng.choice([8, 15, 30]),
    }


def group_tour(pid, name, travel_classes, keywords, start, days, price, places, ship, visa):
    product = base_product(pid, name, "跟团游", "12", travel_classes, keywords, start, days, price)
    trips = []
    for variant in range(2 if ship else 1):
        day_list, simple = make_trip(name, start, places, days, ship)
        trips.append({"TripName": "线路%s" % "AB"[variant], "TripDays": str(days),
                      "FitDate": "每周%s出发" % "一三五六日"[variant::2],
                      "DayDescriptionList": day_list, "SimpleTrip": simple})
    product["trips"] = trips
    product["notices"] = notices(visa)
    product["visa"] = "<p>%s签证：请提前15个工作日提交材料。</p>" % (visa or "无需")
    return product


def free_tour(pid, name, travel_classes, start, days, price, city, hotel):
    keywords = [city, name.replace("自由行", ""), "自由行"]
    product = base_product(pid, name, "自由行", "15", travel_classes, keywords, start, days, price)
    product["trips"] = []
    product["notices"] = notices(city if "1" in travel_classes else None)
    product["visa"] = "<p>%s：请确认证件有效期。</p>" % city
    out_no = "MU%d" % (5000 + pid % 1000)
    back_no = "MU%d" % (5001 + pid % 1000)
    product["flights"] = [
        {"Name": "去程", "legs": [flight_leg(pid, 1, out_no, start, city, "08:30", "11:45", "0")]},
        {"Name": "回程", "legs": [flight_leg(pid, 2, back_no, city, start, "13:10", "16:25", "0")]},
    ]
    product["hotels"] = [{
        "Hname": hotel, "Rname": rng.choice(["高级双床房", "豪华大床房", "海景房"]),
        "Star": rng.choice(["4", "5"]), "Breakfast": "含双早", "Address": "%s市中心" % city,
        "Hsynopsis": "%s位于%s核心地段，交通便利，周边美食购物众多。" % (hotel, city),
        "HotelImages": rng.sample(SCENES, 3), "Cx": "1", "Hid": str(7000 + pid % 1000),
    }]
    product["other"] = {"Type": "1", "Name": "接送机服务", "UserTime": "到达当天", "Price": "120",
                        "Unit": "元/人", "Num": ["1"], "Desc": "机场至酒店单程接送。"}
    return product


def flight_leg(pid, sort, number, start, end, dep, arr, pre):
    return {
        "AirDay": "1", "AirTypeName": "空客A320", "CompanyName": "东方航空", "Days": "0",
        "EndCity": end, "EndPort": end + "国际机场", "EndStation": "T2", "EndTime": arr,
        "Fields1": "", "Fields2": "", "Fields3": "", "FreeTourJouneryID": str(pid * 10 + sort),
        "IsSplitDay": "0", "JounertStartCityName": start, "JouneryStartCityID": "2",
        "JouneryEndCityID": "9", "JouneryEndCityName": end, "PreTrafficID": pre, "PreTrafficNo": "",
        "SDate": "", "Space": "经济舱", "SplitDayNum": "0", "StartCity": start,
        "StartPort": start + "国际机场", "StartStation": "T1", "StartTime": dep, "SupplierID": "88",
        "SupplierName": "东航", "TrafficID": str(pid * 100 + sort), "TrafficName": "%s 东方航空<%s直飞>" % (number, end),
        "TrafficNo": number, "TrafficSortNum": str(sort), "TrafficTicketName": "机票",
        "RavoFreeTourJouneryTrafficID": str(pid * 1000 + sort), "price": "1200", "sonprice": "900",
        "sonsonprice": "300", "total": "1",
    }


def special_sale(pid, name, type_name, price, max_price, start):
    keywords = [name.split("：")[-1]]
    product = base_product(pid, name, "特卖", "41", [], keywords, start, 5, price)
    product["listPrice"] = max_price
    product["sale"] = {
        "reason": "<p><b>特卖理由</b>：%s限时特价，名额有限，售完即止。</p>" % name,
        "typeName": type_name,
        "maxPrice": str(max_price),
        "modules": [{"ModuleName": "行程介绍", "ModuleID": "11"}, {"ModuleName": "费用说明", "ModuleID": "12"},
                    {"ModuleName": "预订须知", "ModuleID": "13"}],
        "cutNum": rng.choice([3, 5, 8]),
        "personNum": 2,
    }
    product["trips"] = []
    product["notices"] = notices(None)
    product["visa"] = ""
    return product


def build_products():
    products = []
    pid = 10001
    for route, info in ROUTES.items():
        for i in range(4):
            company = COMPANIES[(pid + i) % 10]
            days = info["days"][i % 2]
            ship = company.replace("邮轮", "")
            name = "%s%s%d晚%d天" % (company, route.replace("邮轮航线", "").replace("航线", ""), days - 1, days)
            keywords = [route, company, "邮轮"] + info["ports"][:3]
            price = rng.choice([4999, 5999, 6999, 8999, 12999, 15999])
            products.append(group_tour(pid, name, ["238", "1"], keywords, info["start"], days, price,
                                       info["ports"], True, ship + "签证"))
            pid += 1
    for stem, classes, start, days, price, places in GROUP_TOURS:
        name = "%s%d日游" % (stem, days)
        keywords = places + [stem]
        products.append(group_tour(pid, name, classes, keywords, start, days, price, places, False,
                                   places[0] if "1" in classes else None))
        pid += 1
    pid = 20001
    for name, classes, start, days, price, city, hotel in FREE_TOURS:
        products.append(free_tour(pid, name, classes, start, days, price, city, hotel))
        pid += 1
    pid = 9001
    for name, type_name, price, max_price, start in SPECIAL_SALES:
        products.append(special_sale(pid, name, type_name, price, max_price, start))
        pid += 1
    return products


def entry(eid, name, keyword, parent):
    return {"ID": str(eid), "LastEditTime": "2015-06-01 10:00", "MobileNavIconURL": "",
            "MobileSearchKeyWord": keyword, "NavLinkName": name, "NavPicUrl": "",
            "NavTypeName": "目的地", "ParentNavLinkID": str(parent)}


def group(gid, name, entries):
    return {"ID": str(gid), "NavLinkName": name,
            "DestinationDTO": [entry(gid * 100 + i, n, k, gid) for i, (n, k) in enumerate(entries)]}


def build_destinations():
    cruise = [group(1, "邮轮公司", [("全部", "邮轮")] + [(c, c) for c in COMPANIES])]
    for i, (route, info) in enumerate(ROUTES.items()):
        cruise.append(group(2 + i, route, [("全部", route)] + [(p, p) for p in info["ports"][:3]]))
    classes = {
        "238": cruise,
        "1": [group(20, "日韩", [("全部", "不限"), ("东京", "东京"), ("首尔", "首尔"), ("济州岛", "济州岛")]),
              group(21, "东南亚", [("全部", "不限"), ("曼谷", "曼谷"), ("普吉岛", "普吉岛"), ("新加坡", "新加坡")]),
              group(22, "欧美澳", [("全部", "不限"), ("巴黎", "巴黎"), ("纽约", "纽约"), ("悉尼", "悉尼")])],
        "2": [group(30, "华南", [("全部", "不限"), ("三亚", "三亚"), ("厦门", "厦门"), ("桂林", "桂林")]),
              group(31, "西南西北", [("全部", "不限"), ("丽江", "丽江"), ("九寨沟", "九寨沟"), ("西安", "西安")])],
        "3": [group(40, "江浙皖", [("全部", "不限"), ("乌镇", "乌镇"), ("杭州", "杭州"), ("黄山", "黄山")])],
        "4": [group(50, "上海", [("全部", "不限"), ("迪士尼", "迪士尼"), ("外滩", "外滩")])],
        "5": [group(60, "免签目的地", [("全部", "不限"), ("济州岛", "济州岛"), ("普吉岛", "普吉岛"), ("越南", "下龙湾")])],
        "6": [group(70, "周末去哪儿", [("全部", "不限"), ("厦门", "厦门"), ("香港", "香港"), ("乌镇", "乌镇")])],
        "9896": [group(80, "海岛", [("全部", "不限"), ("马尔代夫", "马尔代夫"), ("巴厘岛", "巴厘岛"), ("三亚", "三亚")])],
    }
    extend = [
        {"ID": "1", "NavLinkName": "热门目的地",
         "DestinationDTO": [entry(900 + i, k, k, 9) for i, k in enumerate(["三亚", "东京", "普吉岛", "厦门", "邮轮"])]},
        {"ID": "2", "NavLinkName": "主题玩法",
         "DestinationDTO": [entry(950 + i, k, k, 9) for i, k in enumerate(["亲子", "蜜月", "纯玩"])]},
    ]
    hot = [{"KeyWord": k, "ImgUrl": SCENES[i]} for i, k in enumerate(["三亚", "日本", "邮轮", "普吉岛", "云南"])]
    recommend = ["三亚", "东京", "加勒比航线", "厦门", "普吉岛", "九寨沟"]
    return {"classes": classes, "extend": extend, "hotKeywords": hot, "recommendKeywords": recommend}


def traveller(tid, name, phone, paper, paper_id, sex, person, birth, national, china):
    return {"Id": str(tid), "UserName": name, "UserPhone": phone, "UserPaper": paper, "UserPaperID": paper_id,
            "UserSex": sex, "PersonType": person, "UserBirthTime": birth, "UserPaperUseTime": "2025-12-31",
            "UserNational": national, "IsChina": china, "Type": "1"}


def build_users():
    users = [
        {
            "UserID": "10086", "UserName": "ravo_demo", "Mobile": "13800138000", "Email": "demo@ravo.example",
            "Password": "ravo123", "UnionCode": "qq_10086_usid", "UserCard": "6222000011112222", "TemplateID": "3",
            "UserInfo": {"Bday": "1988-06-18", "CanCommentCount": "1", "HeadImg": "avatar1.png",
                         "IsBindUserCard": "1", "RealName": "张悦", "Score": "1280", "Sex": "1", "UserFrom": "app",
                         "UserLevel": "金卡会员", "UserLevelNum": "3", "UserName": "ravo_demo",
                         "RavoAccount": "ravo_demo", "RavoMoney": "350.00"},
            "favourites": ["10001", "10021", "20002", "9001"],
            "history": ["10003", "20001", "9002", "10025"],
            "travellers": [
                traveller(501, "张悦", "13800138000", "0", "310101198806180011", "1", "0", "1988-06-18", "中国", "1"),
                traveller(502, "ZHANG/XIAOMING", "13900139000", "0", "E12345678", "1", "0", "1990-03-02", "中国", "0"),
                traveller(503, "张小小", "", "0", "310101201201010022", "0", "3", "2012-01-01", "中国", "1"),
            ],
            "vouchers": [
                {"Desc": "邮轮专享代金券", "EnableDate": "2025-12-31", "ID": "801", "IsRead": "0", "Price": "200",
                 "QuanCode": "DY2015001", "QuanRecode": None, "Type": "3", "UseArea": "邮轮产品"},
                {"Desc": "全场通用券", "EnableDate": "2025-06-30", "ID": "802", "IsRead": "1", "Price": "50",
                 "QuanCode": "DY2015002", "QuanRecode": "已使用", "Type": "3", "UseArea": "全部产品"},
            ],
            "messages": [
                {"ActivityType": "1", "ActivityTypeIconUrl": "avatar2.png", "ID": "9101", "JumpType": "3",
                 "NoticeBoardContent": "/AppDetail/10002/3", "NoticeBoardTitle": "邮轮特价推荐",
                 "ReadFlag": "0", "WinningTime": "2015-06-18 10:00:00"},
                {"ActivityType": "2", "ActivityTypeIconUrl": "avatar3.png", "ID": "9102", "JumpType": "3",
                 "NoticeBoardContent": "/AppDetail/20003/4", "NoticeBoardTitle": "东京自由行上新",
                 "ReadFlag": "0", "WinningTime": "2015-06-20 09:30:00"},
                {"ActivityType": "3", "ActivityTypeIconUrl": "avatar1.png", "ID": "9103", "JumpType": "1",
                 "NoticeBoardContent": "恭喜您获得200元代金券，请在“我的代金券”中查看。", "NoticeBoardTitle": "代金券到账",
                 "ReadFlag": "1", "WinningTime": "2015-06-21 18:00:00"},
            ],
            "ravoCodes": {"ListUseableRavoCode": [{"LostTime": "2025-12-31", "RavoCode": "RC0001", "RavoCodeCount": "300"}],
                          "ListUseLogYear": [{"Year": "2015", "ListUserLogMonth": [
                              {"Month": "6", "ListUserLogInfo": [{"Method": "订单返币", "UserCount": "120"}]}]}],
                          "TotleRavoCodeCount": "300"},
            "scores": {"ListScoreYear": [{"Year": "2015", "ListScoreMonth": [
                {"Month": "6", "ListScoreInfo": [{"Method": "邀请好友", "UserCount": "50"},
                                                 {"Method": "订单积分", "UserCount": "1230"}]}]}],
                       "TotleUserScore": "1280"},
            "saveCard": {"cardNo": "6222000011112222", "password": "123456", "Balance": "880.00", "Msg": "储值卡正常",
                         "ListeEntityRecord": [{"OpType": "充值", "OpMoney": "1000.00", "CreateTime": "2015-05-01",
                                                "Note": "线下充值"},
                                               {"OpType": "消费", "OpMoney": "120.00", "CreateTime": "2015-06-01",
                                                "Note": "订单RV10003"}]},
        },
        {
            "UserID": "10087", "UserName": "traveller_li", "Mobile": "13900139001", "Email": "li@ravo.example",
            "Password": "li2015", "UnionCode": "wx_10087_usid", "UserCard": "", "TemplateID": "1",
            "UserInfo": {"Bday": "1992-01-05", "CanCommentCount": "0", "HeadImg": "avatar2.png",
                         "IsBindUserCard": "0", "RealName": "李行", "Score": "60", "Sex": "0", "UserFrom": "app",
                         "UserLevel": "普通会员", "UserLevelNum": "1", "UserName": "traveller_li",
                         "RavoAccount": "traveller_li", "RavoMoney": "0.00"},
            "favourites": [], "history": [], "travellers": [], "vouchers": [], "messages": [],
            "ravoCodes": {"ListUseableRavoCode": [], "ListUseLogYear": [], "TotleRavoCodeCount": "0"},
            "scores": {"ListScoreYear": [], "TotleUserScore": "60"},
            "saveCard": None,
        },
    ]
    # Orders of the demo user in every state; amounts follow the products' prices.
    orders = [
        order(700001, "10086", "10001", 2, 0, 40, "unpaid", "intent"),
        order(700002, "10086", "10021", 2, 1, 25, "unpaid", "confirmed"),
        order(700003, "10086", "10003", 2, 0, -20, "paid", None),
        order(700004, "10086", "20001", 1, 0, -60, "travelled", None),
        order(700005, "10086", "10025", 3, 0, -90, "commented", None),
        order(700006, "10086", "20003", 2, 0, 30, "cancelled", None),
        order(700007, "10086", "10005", 2, 0, 50, "unpaid", "split"),
        order(700008, "10086", "9001", 2, 0, 20, "unpaid", "confirmed"),
    ]
    gift_cards = [
        {"GiftCardNO": "8800000001", "Balance": 2000.0, "grid": grid(1)},
        {"GiftCardNO": "8800000002", "Balance": 100.0, "grid": grid(2)},
    ]
    return {"users": users, "orders": orders, "giftCards": gift_cards}


def grid(seed):
    local = random.Random(seed)
    letters = "ABCDEFGHJKLMNPQRSTUVWXYZ23456789"
    return {"%s%d" % (col, row): "".join(local.choice(letters) for _ in range(2))
            for col in "ABCDEFG" for row in range(1, 6)}


def order(oid, user, product, adults, children, go_in_days, state, stage):
    out = {"OrderID": str(oid), "UserID": user, "ProductID": product, "Person": adults, "Child": children,
           "goInDays": go_in_days, "state": state, "createdDaysAgo": 10 if go_in_days > 0 else 120,
           "OrderUserName": "张悦", "OrderPhone": "13800138000"}
    if stage:
        out["stage"] = stage
    return out


def write(name, data):
    path = os.path.join(ROOT, name)
    with open(path, "w", encoding="utf-8") as f:
        json.dump(data, f, ensure_ascii=False, indent=1, sort_keys=True)
        f.write("\n")


def write_products(products):
    # One product a line keeps the file small and its diffs readable. "common" holds what every
    # product shares: the general notices, discount rules, booking notes and cost explanation.
    common = {"notices": COMMON_NOTICES, "discounts": discounts(), "costs": costs(), "explanations": costs()[:2]}
    lines = [json.dumps(p, ensure_ascii=False, sort_keys=True, separators=(",", ":")) for p in products]
    with open(os.path.join(ROOT, "products.json"), "w", encoding="utf-8") as f:
        f.write('{"common":' + json.dumps(common, ensure_ascii=False, sort_keys=True) + ',\n"products":[\n' +
                ",\n".join(lines) + "\n]}\n")


def extend_by_areas(data):
    folder = os.path.join(os.path.dirname(os.path.abspath(__file__)), "fixture_areas")
    if not os.path.isdir(folder):
        return
    for name in sorted(os.listdir(folder)):
        if not name.endswith(".py"):
            continue
        loader_spec = importlib.util.spec_from_file_location("fixture_area_" + name[:-3], os.path.join(folder, name))
        area = importlib.util.module_from_spec(loader_spec)
        loader_spec.loader.exec_module(area)
        area.extend(data, sys.modules[__name__])


def main():
    os.makedirs(ROOT, exist_ok=True)
    data = {"products": build_products(), "destinations": build_destinations(), "users": build_users()}
    extend_by_areas(data)
    write_products(data["products"])
    write("destinations.json", data["destinations"])
    write("users.json", data["users"])


if __name__ == "__main__":
    main()
