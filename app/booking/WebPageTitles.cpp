/*
 * Finds a page's title by searching its address for fixed markers, row by row, and tries the bank
 * page only when no row fits. The table is constant and each call builds its own result, so calls
 * share no changing state.
 */
#include "booking/WebPageTitles.h"

#include <initializer_list>

#include "sys/Text.h"

namespace ravo {

namespace {

// The markers are alternatives, and one of them is enough. A null step marks a page that adds no
// breadcrumb.
struct Row {
    std::initializer_list<const char*> markers;
    const char* title;
    const char* step;
};

// In this order; the first row whose marker the address contains wins.
const Row kRows[] = {
    {{"touch_one", "/proc_one/"}, "填写订单", "订单第一步"},
    {{"touch_two", "/proc_two/"}, "填写游客信息", "订单第二步"},
    {{"touch_three", "/proc_three/"}, "核对订单", "订单第三步"},
    {{"/TripAirHotel"}, "产品信息", "产品信息"},
    {{"/visa/appvisa"}, "签证须知", "签证须知"},
    {{"/tourImprotant", "/TripImprotant"}, "预订须知", "预订须知"},
    {{"/tourJouney"}, "参考行程", "参考行程"},
    {{"/tourCostHelp", "/TripCostHelp"}, "费用说明", "费用说明"},
    {{"/TourComment", "/TripComment"}, "出游点评", "出游点评"},
    {{"/tourConsultations"}, "购买咨询", "购买咨询"},
    {{"/wapproc_one"}, "创建订单", nullptr},
    {{"/Success"}, "确认成功", nullptr},
    {{"/waptour", "/trip"}, "线路详情", nullptr},
};

constexpr const char* kBankTitle = "建行手机支付";

}  // namespace

std::optional<WebPageTitle> webPageTitle(const std::string& address, bool bankAnyCase) {
    for (const Row& row : kRows) {
        for (const char* marker : row.markers) {
            // An address with both "/waptour" and "touch_two" gets the traveller title, because
            // that row stands higher. Put a broad marker below the narrower ones.
            if (!sys::contains(address, marker)) continue;
            WebPageTitle found{row.title, std::nullopt};
            // A std::string must not be built from a null pointer, so a row without a step leaves
            // the optional empty.
            if (row.step) found.step = row.step;
            return found;
        }
    }
    if (sys::contains(address, "CcbPayBank") || (bankAnyCase && sys::contains(address, "ccbpaybank")))
        return WebPageTitle{kBankTitle, std::nullopt};
    return std::nullopt;
}

}  // namespace ravo
