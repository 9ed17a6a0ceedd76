// Information pages of the web hosts: terms, product and share pages, itinerary, visa, the
// special sale's module pages, the mobile site's cruise list, an index for people walking the
// roads in a browser, a test page carrying every address marker the app intercepts, and test
// pages of what a page does by itself (a list its script fills after the load, an address that
// redirects without end).
#include <algorithm>
#include <cstdlib>

#include "devserver/actions/ProductReplies.h"
#include "devserver/core/Router.h"
#include "devserver/core/Text.h"
#include "devserver/web/Html.h"

namespace devserver {

namespace {

// Digits of the last path piece: "/trip/wap/10001.html" -> "10001".
std::string idIn(const std::string& path) {
    std::string last = path.substr(path.rfind('/') + 1);
    const std::size_t start = last.find_first_of("0123456789");
    if (start == std::string::npos) return {};
    const std::size_t end = last.find_first_not_of("0123456789", start);
    return last.substr(start, end == std::string::npos ? std::string::npos : end - start);
}

// The booking address of a product's first departure, as the departure screen builds it.
std::string bookingAddress(const Context& context, const Product& product) {
    const auto departures = context.state.catalog.departures(product, context.state.today());
    if (departures.empty()) return {};
    const auto& first = departures.front();
    const std::string base = context.addresses.web + "/";
    if (product.type == "跟团游") {
        return base + "touch_cookie?url=" + base + "touch_one/" + first.date.text() + "/2/0/" +
               priceText(first.adultPrice) + "/" + priceText(first.childPrice) + "/" + product.id + "/0.html";
    }
    return base + "trip/wapproc_oneNew/" + product.id + "?goDate=" + first.date.text() +
           "&personNum=2&childNum=0";
}

void productPage(PageCall& call, HttpResponse& response) {
    const Product* product = call.state().catalog.product(idIn(call.request.path));
    if (!product) {
        response.status = 404;
        response.setHtml(Html("线路详情").paragraph("产品不存在或已下线").text());
        return;
    }
    Html page("线路详情");
    page.heading(product->name)
        .paragraph(product->type + "  " + product->startCity + "出发  " + std::to_string(product->days) +
                   "天")
        .paragraph("价格：￥" + priceText(product->price) + "起")
        .paragraph(product->raw.value("reason", nlohmann::json::object()).value("Desc", ""));
    if (const std::string booking = bookingAddress(call.context, *product); !booking.empty()) {
        page.link(booking, "立即预订");
    }
    response.setHtml(page.text());
}

void itinerary(PageCall& call, HttpResponse& response) {
    const Product* product = call.state().catalog.product(idIn(call.request.path));
    Html page("参考行程");
    if (product) {
        for (const auto& trip : product->raw.value("trips", nlohmann::json::array())) {
            page.heading(trip.value("TripName", ""));
            for (const auto& day : trip.value("SimpleTrip", nlohmann::json::array())) {
                page.paragraph("第" + day.value("Day", "") + "天：" + day.value("SpotTitle", ""));
            }
        }
    }
    response.setHtml(page.text());
}

void visa(PageCall& call, HttpResponse& response) {
    const Product* product = call.state().catalog.product(idIn(call.request.path));
    Html page("签证须知");
    page.raw(product ? product->raw.value("visa", "") : std::string("<p>请携带有效护照。</p>"));
    response.setHtml(page.text());
}

void module(PageCall& call, HttpResponse& response) {
    // "/ProductModule/<RavoProductID>-<ModuleID>" (".html" on the share form)
    std::string last = call.request.path.substr(call.request.path.rfind('/') + 1);
    if (last.ends_with(".html")) last.resize(last.size() - 5);
    const auto parts = split(last, '-');
    const Product* product = parts.size() == 2 ? call.state().catalog.product(parts[0]) : nullptr;
    if (!product || !product->isSpecialSale()) {
        response.status = 404;
        response.setHtml(Html("特卖会").paragraph("页面不存在").text());
        return;
    }
    std::string title = "特卖会";
    for (const auto& entry : product->raw.at("sale").value("modules", nlohmann::json::array())) {
        if (entry.value("ModuleID", "") == parts[1]) title = entry.value("ModuleName", title);
    }
    Html page(title);
    page.heading(product->name).raw(product->raw.at("sale").value("reason", ""));
    response.setHtml(page.text());
}

void terms(PageCall&, HttpResponse& response) {
    Html page("使用条款和隐私政策");
    page.paragraph("欢迎使用本旅行服务。使用本应用即表示您同意以下条款。")
        .paragraph("我们仅为提供预订服务收集必要的个人信息，并依法保护您的隐私。");
    response.setHtml(page.text());
}

void index(PageCall& call, HttpResponse& response) {
    Html page("旅游预订演示站");
    const auto& catalog = call.state().catalog;
    for (const char* id : {"10001", "10021", "20001", "9001"}) {
        if (const Product* product = catalog.product(id)) {
            page.link(call.context.webUrl("/trip/wap/" + product->id + ".html"), product->name);
        }
    }
    page.link(call.context.webUrl("/test/links.html"), "地址标记测试页")
        .link(call.context.webUrl("/test/long.html"), "长页面测试页")
        .link(call.context.webUrl("/test/later.html"), "载入后更新的页面")
        .link(call.context.webUrl("/yinshi.htm"), "使用条款");
    response.setHtml(page.text());
}

void markers(PageCall& call, HttpResponse& response) {
    const std::string web = call.context.addresses.web;
    Html page("测试页");
    page.link(web + "/AppDetail/10001/3", "跟团游产品（AppDetail 3）")
        .link(web + "/AppDetail/20001/4", "自由行产品（AppDetail 4）")
        .link(web + "/familymart/index.html", "familymart")
        .link(web + "/visa/appvisadetail/10001?source=m", "签证详情（source=m）")
        .link(web + "/trip/wap/10001.html?tpye=share", "分享页（tpye=share）")
        .link(web + "/trip/wap/10002.html?rd=@", "随机参数（rd=@）")
        .link(web + "/trip/wap/10003.html?para=def", "不加参数（para=def）")
        .link(web + "/trip/wap/10004.html?para=end", "原样加载（para=end）")
        .link("about:blank", "空白页");
    response.setHtml(page.text());
}

// "/test/long.html": a page as long as the agency's longest, with a first section one screen high
// and a booking bar fixed at the screen's bottom, as product pages have.
void longPage(PageCall& call, HttpResponse& response) {
    Html page("长页面");
    page.style(
        "body{margin:0;padding-bottom:50px;font-family:sans-serif}"
        "#hero{height:100vh;background:#e8f1fb;display:flex;align-items:center;justify-content:center;font-size:20px}"
        "p{margin:8px 12px}"
        "#bar{position:fixed;left:0;right:0;bottom:0;height:50px;background:#f60;color:#fff;font-size:18px;"
        "display:flex;align-items:center;justify-content:center}");
    page.raw("<div id=\"hero\">满屏的首图</div>");
    for (int i = 1; i <= 119; ++i) page.paragraph("第" + std::to_string(i) + "段：行程安排与费用说明。");
    page.link(call.context.webUrl("/"), "最后一个链接：回到首页").raw("<div id=\"bar\">立即预订</div>");
    response.setHtml(page.text());
}

// "/test/later.html": prices the page's script adds after the load, one row at a time, as the
// agency's pages fill their price lists and calendars.
void laterPage(PageCall&, HttpResponse& response) {
    Html page("今日特价");
    page.style(".row{color:#f60}");
    page.raw("<p id=\"status\">特价线路加载中……</p>");
    page.script(
        "var rows=['三亚五日游 ￥2999','丽江四日游 ￥1899','厦门三日游 ￥1299','桂林四日游 ￥1599',"
        "'青岛三日游 ￥999','成都五日游 ￥2399'];"
        "function next(i){if(i==rows.length){"
        "document.getElementById('status').textContent='已加载全部特价线路';return;}"
        "var p=document.createElement('p');p.className='row';p.textContent=rows[i];"
        "document.body.appendChild(p);setTimeout(function(){next(i+1);},30);}"
        "addEventListener('load',function(){setTimeout(function(){next(0);},50);});");
    response.setHtml(page.text());
}

// "/test/endless/N": a redirect to "/test/endless/N+1", for ever.
void endless(PageCall& call, HttpResponse& response) {
    response.redirect("/test/endless/" + std::to_string(std::atoi(idIn(call.request.path).c_str()) + 1));
}

// "/m/list": the mobile site's cruise list, the first 15 rows the app's search for 邮轮 shows (the
// catalogue's first cruises: picture, name, price, saving, travellers), for comparing the app with
// a browser showing the same list.
void cruiseList(PageCall& call, HttpResponse& response) {
    constexpr std::size_t kRows = 15;
    constexpr const char* kCruiseClass = "238";
    Html page("邮轮");
    page.style(
        "body{margin:0;font-family:sans-serif}h1{font-size:17px;text-align:center}"
        ".row{display:flex;padding:10px;border-bottom:1px solid #ddd}"
        ".row img{width:120px;height:90px;object-fit:cover;margin-right:10px}"
        ".name{font-size:14px;margin:0 0 6px}.price{color:#f60;font-size:16px}"
        ".note{color:#999;font-size:12px}");
    std::size_t rows = 0;
    for (const Product& product : call.state().catalog.products()) {
        if (rows == kRows) break;
        const auto& classes = product.travelClasses;
        if (std::find(classes.begin(), classes.end(), kCruiseClass) == classes.end()) continue;
        const auto row = searchRow(product, call.context);
        auto field = [&row](const char* key) { return Html::escape(row.at(key).get<std::string>()); };
        page.raw("<a class=\"row\" href=\"" + field("ProductURL") + "\"><img src=\"" + field("ImgUrl") +
                 "\" alt=\"\"><div><p class=\"name\">" + field("ProductName") +
                 "</p><p><span class=\"price\">￥" + field("Price") + "</span>起 <span class=\"note\">" +
                 field("SavePrice") + "</span></p><p class=\"note\">" + field("GoTravelNum") +
                 "</p></div></a>");
        ++rows;
    }
    response.setHtml(page.text());
}

void familymart(PageCall&, HttpResponse& response) {
    response.setHtml(Html("便利店支付").paragraph("请到便利店完成付款。").text());
}

}  // namespace

void addInfoPages(Router& router) {
    router.page(Role::Web, "/", index);
    router.page(Role::Web, "/yinshi.htm", terms);
    router.page(Role::Web, "/test/links.html", markers);
    router.page(Role::Web, "/test/long.html", longPage);
    router.page(Role::Web, "/test/later.html", laterPage);
    router.page(Role::Web, "/test/endless/*", endless);
    router.page(Role::Web, "/familymart*", familymart);
    router.page(Role::Web, "/m/list", cruiseList);
    router.page(Role::Web, "/ProductModule/*", module);
    router.page(Role::Web, "/trip/wap/*", productPage);
    router.page(Role::Web, "/AppDetail/*", productPage);
    router.page(Role::Web, "/temaihui-*", productPage);
    router.page(Role::Web, "/waptour-*", productPage);
    router.page(Role::Web, "/tourJouney/*", itinerary);
    router.page(Role::Web, "/visa/*", visa);
}

}  // namespace devserver
