"""Orders, comments and travellers: orders in every state of every product family (split orders of
two and three parts, free-tour and special-sale orders, travelled orders to comment, a stored
comment with photos), more than a page of orders for the demo user, and a second user with 200
orders and twelve domestic travellers."""

# Domestic document codes 0, 2, 4, 6, 7 and outbound 0, 1, 2, 3, with the odd records the
# traveller list must cope with: an empty and a null list code, a traveller without a phone.
DEMO_TRAVELLERS = [
    # (id, name, phone, paper, paper id, sex, person, birth, national, list code)
    (504, "王军", "13700137000", "2", "军字第2015001号", "1", "0", "1979-08-01", "中国", "1"),
    (505, "赵护", "13700137001", "4", "G12345678", "0", "0", "1985-02-14", "中国", "1"),
    (506, "陈台", "13700137002", "6", "T0123456", "1", "0", "1970-10-10", "中国", "1"),
    (507, "黄乡", "13700137003", "7", "H1234567801", "0", "3", "2010-05-20", "中国", "1"),
    (508, "LIN/GANGAO", "13700137004", "1", "C12345678", "0", "0", "1992-07-07", "中国", "0"),
    (509, "HUANG/HUIXIANG", "13700137005", "2", "H87654321", "1", "0", "1966-01-30", "中国", "0"),
    (510, "CHEN/TAIBAO", "13700137006", "3", "T7654321", "0", "0", "1988-12-12", "中国", "0"),
    (511, "WU/KONGBAI", "13700137007", "0", "E23456789", "1", "0", "1991-04-04", "中国", ""),
]


def demo_orders(base):
    order = base.order
    rows = [
        # A group tour paid in three parts, the first paid: a part that is not the last, then the last.
        dict(order(700009, "10086", "10006", 2, 0, 45, "unpaid", "split"), parts=3, paidParts=1),
        # A special-sale order in two parts: its parts come before the channel sheet.
        order(700010, "10086", "9002", 2, 0, 35, "unpaid", "split"),
        # Free tours: one whose travellers are still to be completed, one awaiting payment, one split.
        order(700011, "10086", "20002", 2, 0, 40, "unpaid", "intent"),
        order(700012, "10086", "20004", 2, 0, 28, "unpaid", "confirmed"),
        order(700013, "10086", "20005", 2, 0, 32, "unpaid", "split"),
        # Travelled orders of a group tour and a special sale, to comment (20001 is a free tour).
        order(700014, "10086", "10022", 2, 0, -30, "travelled", None),
        order(700015, "10086", "9003", 2, 0, -45, "travelled", None),
        # A stored comment: two photos (one without a description), the overall, transport and
        # guide scores only, the transport score as text.
        dict(order(700016, "10086", "10023", 2, 0, -100, "commented", None), comment={
            "UsrComment": "法瑞意十二天走下来很充实，少女峰的雪景和罗马的古迹都令人难忘，导游讲解细致。",
            "UsrSatisfactionLevelStar": 4, "TrafficScore": "5", "GuideScore": 3,
            "CommentImageList": [{"ImageUrl": "scene03.png", "ImageRemark": "少女峰上的雪"},
                                 {"ImageUrl": "scene07.png"}]}),
    ]
    fillers = [("10024", "paid", 15), ("10029", "cancelled", 20), ("10031", "paid", -10),
               ("20006", "cancelled", 25), ("10033", "paid", 60), ("9004", "cancelled", 18)]
    for i, (product, state, go) in enumerate(fillers):
        rows.append(order(700017 + i, "10086", product, 1, 0, go, state, None))
    # Older orders sort below the newer ones on the list.
    for i, row in enumerate(rows):
        row["createdDaysAgo"] = 11 + i if row["goInDays"] > 0 else 121 + i
    return rows


def busy_user(base):
    user = {
        "UserID": "10088", "UserName": "zhao_busy", "Mobile": "13600136000", "Email": "zhao@ravo.example",
        "Password": "zhao2015", "UnionCode": "", "UserCard": "", "TemplateID": "1",
        "UserInfo": {"Bday": "1980-09-09", "CanCommentCount": "0", "HeadImg": "avatar3.png",
                     "IsBindUserCard": "0", "RealName": "赵多", "Score": "9000", "Sex": "1", "UserFrom": "app",
                     "UserLevel": "钻石会员", "UserLevelNum": "4", "UserName": "zhao_busy",
                     "RavoAccount": "zhao_busy", "RavoMoney": "0.00"},
        "favourites": [], "history": [], "vouchers": [], "messages": [],
        "travellers": [base.traveller(600 + i, "赵旅客%02d" % (i + 1), "1360013%04d" % i, "0",
                                      "1101011980010100%02d" % i, str(i % 2), "0", "1980-01-01", "中国", "1")
                       for i in range(12)],
        "ravoCodes": {"ListUseableRavoCode": [], "ListUseLogYear": [], "TotleRavoCodeCount": "0"},
        "scores": {"ListScoreYear": [], "TotleUserScore": "9000"},
        "saveCard": None,
    }
    products = ["10001", "10021", "20001", "10029", "9001", "10035", "20007", "10040"]
    states = ["paid", "travelled", "commented", "cancelled", "paid"]
    orders = []
    for i in range(200):
        row = base.order(710001 + i, "10088", products[i % len(products)], 1 + i % 3, i % 2, -20 - i,
                         states[i % len(states)], None)
        row["createdDaysAgo"] = 130 + i
        orders.append(row)
    return user, orders


def extend(data, base):
    users = data["users"]
    demo = next(u for u in users["users"] if u["UserID"] == "10086")
    demo["travellers"] += [base.traveller(*t) for t in DEMO_TRAVELLERS]
    null_list = base.traveller(512, "NULL/LIEBIAO", "13700137008", "0", "E34567890", "0", "0", "1993-03-03",
                               "中国", None)
    no_phone = base.traveller(513, "ZHOU/WUDIANHUA", "", "0", "E45678901", "1", "0", "1987-06-06", "中国", "0")
    del no_phone["UserPhone"]
    demo["travellers"] += [null_list, no_phone]
    users["orders"] += demo_orders(base)
    user, orders = busy_user(base)
    users["users"].append(user)
    users["orders"] += orders
