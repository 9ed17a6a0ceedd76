/*
 * Both functions read the hotline from the current settings each time they run, so a changed
 * number shows at the next call. The sheet only picks the action: index 0 leads to callHotline,
 * which tests the device and then dials or explains.
 */
#include "parts/CallAction.h"

#include <memory>
#include <string>
#include <vector>

#include "foundation/Settings.h"
#include "kit/AlertView.h"
#include "kit/URLOpener.h"
#include "net/URL.h"
#include "parts/RVPhotoActionSheet.h"
#include "sys/Device.h"

namespace ravo {

namespace {

// Keeps the ASCII digits in their order, so "400-123 4567" becomes "4001234567"; a text without
// digits gives "".
std::string digitsOf(const std::string& text) {
    std::string digits;
    for (char c : text) {
        if (c >= '0' && c <= '9') digits += c;
    }
    return digits;
}

}  // namespace

void callHotline() {
    const std::string hotline = Settings::current().hotline;
    if (sys::Device::facts().model.find("iPhone") == std::string::npos) {
        std::make_shared<kit::AlertView>("客服电话为: " + hotline, "本设备不支持电话功能",
                                         std::weak_ptr<kit::AlertViewDelegate>(), "我知道了",
                                         std::vector<std::string>{})
            ->show();
        return;
    }
    if (auto url = net::URL::fromString("tel://" + digitsOf(hotline))) kit::URLOpener::shared().openURL(*url);
}

void showCallSheet() {
    auto sheet = RVPhotoActionSheet::initIndexBlock([](long index) {
        if (index == 0) callHotline();
    });
    sheet->showWithDataList({"拨打电话（" + Settings::current().hotline + "）"});
}

}  // namespace ravo
