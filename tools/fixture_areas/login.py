"""Account pages of the demo user (vouchers, favourites, messages) and the store invite codes
that registration accepts."""

DEMO = "ravo_demo"

INVITE_CODES = ["8001", "8002", "6688"]

# Favourites after the four the base data gives, newest first; the odd rows come first so that
# the first page shows them.
EXTRA_FAVOURITES = ["9003", "10032", "10005", "9006", "20004", "10033", "10022", "20009", "10031", "9004",
                    "10010", "20006", "10024", "10035", "20008", "10013", "9005", "10040", "20010", "10017",
                    "10027", "20011", "10044", "10008"]

# Products whose favourites row reads differently: a special sale without pictures, a group tour
# without a class description, a product whose price cut is empty.
FAVOURITE_QUIRKS = {
    "9003": {"ImageUrls": []},
    "10032": {"ProductTypeDesc": ""},
    "10005": {"ReducePrice": ""},
}

USAGE_RECORD = ("%s 于订单 RV2015%04d 抵扣 %d 元，订单产品：%s，出发日期 2015-08-%02d，"
                "如有疑问请联系客服。")
PRODUCT_NAMES = ["歌诗达大西洋号日韩5日游", "海南三亚双飞5日游", "东京自由行5日", "云南昆大丽7日游"]


def voucher(vid, code, price, desc, area, enable, record, kind="3"):
    return {"Desc": desc, "EnableDate": enable, "ID": str(vid), "IsRead": "1", "Price": str(price),
            "QuanCode": code, "QuanRecode": record, "Type": kind, "UseArea": area}


def vouchers():
    out = []
    for i in range(24):
        vid = 803 + i
        code = "DY2015%03d" % (vid - 800)
        price = [50, 100, 200, 300][i % 4]
        state = i % 3
        if state == 0:  # unused
            out.append(voucher(vid, code, price, "新会员专享券", "全部产品", "2030-12-31", None))
        elif state == 1:  # used, with a record that wraps
            record = USAGE_RECORD % ("2015-06-%02d" % (i + 1), vid, price, PRODUCT_NAMES[i % 4], i + 1)
            out.append(voucher(vid, code, price, "暑期出游券", "跟团游产品", "2030-06-30", record))
        else:  # expired
            out.append(voucher(vid, code, price, "春季特惠券", "邮轮产品", "2015-03-31", "已过期，未使用"))
    out[3]["EnableDate"] = "2025"
    out[6]["EnableDate"] = None
    return out


def message(mid, jump, title, content, icon="avatar1.png", day=1):
    return {"ActivityType": "1", "ActivityTypeIconUrl": icon, "ID": str(mid), "JumpType": str(jump),
            "NoticeBoardContent": content, "NoticeBoardTitle": title, "ReadFlag": "0",
            "WinningTime": "2015-07-%02d 10:00:00" % day}


def messages():
    out = [
        message(9104, 3, "限时特价：三亚双飞", "/AppDetail/%31%30%30%30%35/3", "avatar2.png", 1),
        message(9105, 3, "邮轮新航线上线", "/AppDetail/10006", "avatar3.png", 2),
        message(9106, 3, "周末去哪儿", "/AppDetail/10007/x", "avatar1.png", 3),
        message(9107, 3, "会员日活动", "会员日活动火热进行中，详情请咨询客服。", "avatar2.png", 4),
        message(9108, 2, "积分到账提醒", "您的订单已完成，获得积分120分。", "avatar3.png", 5),
    ]
    for i in range(18):
        jump = [1, 2, 3][i % 3]
        content = "/AppDetail/%d/%d" % (20001 + i % 10, 4) if jump == 3 else "感谢您对我们的支持，祝您旅途愉快！"
        out.append(message(9110 + i, jump, "旅游资讯第%d期" % (i + 1), content, "avatar%d.png" % (i % 3 + 1),
                           6 + i))
    return out


def extend(data, base):
    users = data["users"]
    users["inviteCodes"] = INVITE_CODES
    demo = next(user for user in users["users"] if user["UserName"] == DEMO)
    demo["favourites"] = demo["favourites"] + [pid for pid in EXTRA_FAVOURITES if pid not in demo["favourites"]]
    demo["vouchers"] = demo["vouchers"] + vouchers()
    demo["messages"] = demo["messages"] + messages()
    for product in data["products"]:
        if product["id"] in FAVOURITE_QUIRKS:
            product["favouriteRow"] = FAVOURITE_QUIRKS[product["id"]]
