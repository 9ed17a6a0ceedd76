// The bridge of the web hosts: every navigation of their web view passes these rules, in order;
// the first that holds decides whether the page loads, is answered natively or is rewritten.
#include <nlohmann/json.hpp>

#include "api/RVClient.h"
#include "api/RVNetWorkUils.h"
#include "api/RVProductDetailService.h"
#include "booking/MarkerAddress.h"
#include "booking/RVPactVC.h"
#include "booking/WebPageHost.h"
#include "detail/DetailScreen.h"
#include "foundation/ColorHelpers.h"
#include "foundation/Conversion.h"
#include "foundation/Settings.h"
#include "kit/NavigationBar.h"
#include "kit/PeoplePickerNavigationController.h"
#include "kit/WebView.h"
#include "parts/RVPhotoActionSheet.h"
#include "parts/WebSession.h"
#include "sys/Bundle.h"
#include "sys/Device.h"
#include "sys/Log.h"
#include "sys/NumberScan.h"
#include "sys/Text.h"

namespace ravo {

namespace {

using sys::contains;

std::string deviceId() {
    return formatted(RVNetWorkUils::getDevicephoneId());
}

std::string version() {
    return sys::Bundle::shortVersionString();
}

}  // namespace

bool WebPageHost::shouldStartLoadWithRequest(kit::WebView&, const net::Request& request,
                                             kit::WebViewNavigationType navigationType) {
    const std::string address = request.url.absoluteString();
    setCookie(address);
    if (!dataDic) dataDic.emplace();
    const BridgeRules rules = bridgeRules();
    if (rules.refusesBlankPage && address == "about:blank") return false;
    if (contains(address, "/AppLogin")) {
        signInHandOff(address);
        return false;
    }
    if (rules.loadsSharedPages && contains(address, "tpye=share")) return true;
    if (contains(address, "paytype")) return openBankPage(address);
    if (contains(address, "new_mobile_four?type=zheng")) {
        showPaySheet(address);
        return false;
    }
    if (contains(address, "new_mobile_four?type=yi")) {
        openPendingOrders();
        return false;
    }
    if (contains(address, "mobile_four/close") || contains(address, "frontNotify_CCB_Mobile")) {
        paySuccess();
        return false;
    }
    if (contains(address, "/PhoneList?sid")) {
        requestContact(address);
        return false;
    }
    if (contains(address, "?source=m") && contains(address, "/visa/appvisadetail")) return reloadVisaPage(address);
    if (contains(address, "/AppDetail")) {
        openProduct(address);
        return false;
    }
    if (contains(address, "touch_contract")) {
        RVPactVC::showWithController(kit::sharedOf(this), [] {}, address);
        return false;
    }
    if (contains(address, "para=end")) return true;
    // The address just prepared is not prepared again, whatever its parameters look like, and
    // another site's page never receives the user's. Only a new load of the page is prepared: a back
    // or forward shows its entry as the engine keeps it, and a frame keeps its own document.
    const bool prepared = address == urlStr || RVProductDetailService::getURLPatamsState(address);
    const bool newPage = navigationType != kit::WebViewNavigationType::FormSubmitted &&
                         navigationType != kit::WebViewNavigationType::BackForward &&
                         !request.mainDocumentURL;
    if (!prepared && newPage && isAgencyAddress(address)) {
        if (reissuedHops_ < kMostReissuedHops) {
            ++reissuedHops_;
            loadWithParameters(address);
        } else {
            sys::Log::system("web page: " + std::to_string(kMostReissuedHops) +
                             " hops without a page, stopped");
            // The chain ends here: the page kept shown follows its links again.
            reissuedHops_ = 0;
        }
        return false;
    }
    return true;
}

void WebPageHost::storeMarker(const Pairs& pairs) {
    // A marker stands for one order: nothing of an earlier marker's order may complete it.
    for (const char* key : kPayMarkerKeys) dataDic->erase(key);
    for (const auto& [key, value] : pairs) (*dataDic)[key] = value;
    nlohmann::json dump = nlohmann::json::object();
    for (const auto& [key, value] : *dataDic) {
        const std::string lower = sys::lowercase(key);
        dump[key] = lower == "t" || lower == "userid" ? "******" : value;
    }
    sys::Log::system(description(dump));
}

bool WebPageHost::openBankPage(const std::string& address) {
    const auto query = markerQuery(address);
    // A bank link without its marker pairs names no order: it loads as it is.
    if (!query) return true;
    sys::Log::system(maskedQuery(*query));
    storeMarker(markerPairs(*query));
    // The bank page needs the order's id alone.
    const auto id = dataDic->find("orderid");
    if (id == dataDic->end() || id->second.empty()) {
        showParameterError();
        return false;
    }
    const std::string bank = "http://" + Settings::current().mainWebHost + "/CcbPayBank/" + dataDic->at("orderid") +
                             "-" +
                             formatted(RVClient::shareInstance()->UserID) + "?source=iphone&version=" + version() +
                             "&channel=0&phoneid=" + deviceId();
    if (!webView) return true;
    webView->setScalesPageToFit(true);
    webView->setDelegate(std::weak_ptr<kit::WebViewDelegate>(kit::sharedOf(this)));
    webView->loadRequest(net::URL::fromString(bank));
    return true;
}

void WebPageHost::showPaySheet(const std::string& address) {
    const auto query = markerQuery(address);
    storeMarker(query ? markerPairs(*query) : Pairs{});
    // Every channel of the sheet sends the order's id, code and amount.
    if (!isPayableOrder(payOrder(), 0)) {
        showParameterError();
        return;
    }
    paymentStarted_ = true;
    const auto orvex = dataDic->find("IsOrvex");
    const bool parentFirm = orvex != dataDic->end() && sys::intValue(orvex->second) == 1;
    std::weak_ptr<WebPageHost> weak = kit::weakOf(this);
    auto sheet = RVPhotoActionSheet::initIndexBlock([weak, parentFirm](long row) {
        auto self = weak.lock();
        if (!self) return;
        if (parentFirm) {
            self->ClickIndex1(static_cast<std::uint64_t>(row));
        } else {
            self->ClickIndex(static_cast<std::uint64_t>(row));
        }
    });
    if (parentFirm) {
        sheet->showWithDataList({"微信支付"});
    } else {
        sheet->showWithDataList({"银联支付", "支付宝支付", "微信支付", "代金卡支付"});
    }
}

bool WebPageHost::showsAgencyPage() const {
    return webView && webView->request() && isAgencyAddress(webView->request()->url.absoluteString());
}

void WebPageHost::requestContact(const std::string& address) {
    sid = contactRequestId(address);
    // Only the agency's own pages may read the address book.
    if (!showsAgencyPage()) return;
    auto picker = std::make_shared<kit::PeoplePickerNavigationController>();
    picker->setPeoplePickerDelegate(
        std::weak_ptr<kit::PeoplePickerNavigationControllerDelegate>(kit::sharedOf(this)));
    picker->navigationBar()->setTintColor(ColorRGBWithString("#3ba5cc"));
    picker->setDisplayedProperties({kit::PersonProperty::Phone});
    if (sys::Device::majorVersion() >= 8) picker->setPredicateForSelectionOfPerson([](const kit::Person&) {
            return false;
        });
    presentViewController(picker, true);
}

void WebPageHost::didSelectPerson(kit::PeoplePickerNavigationController& picker, const kit::Person& person,
                                  kit::PersonProperty property, int identifier) {
    if (property == kit::PersonProperty::Phone && webView) {
        const std::string name = person.lastName.value_or("") + person.firstName.value_or("");
        const std::string phone = sys::replaceAll(person.phoneWithIdentifier(identifier).value_or(""), "-", "");
        webView->stringByEvaluatingJavaScriptFromString(setPhoneListScript(sid, phone, name));
    }
    picker.dismissViewController(true);
}

bool WebPageHost::shouldContinueAfterSelectingPerson(kit::PeoplePickerNavigationController& picker,
                                                     const kit::Person& person, kit::PersonProperty property,
                                                     int identifier) {
    didSelectPerson(picker, person, property, identifier);
    return false;
}

void WebPageHost::peoplePickerNavigationControllerDidCancel(kit::PeoplePickerNavigationController& picker) {
    picker.dismissViewController(true);
    if (auto navigation = navigationController()) navigation->setNavigationBarHidden(false);
}

bool WebPageHost::reloadVisaPage(const std::string& address) {
    if (!isAgencyAddress(address)) return true;
    const std::string visa = sys::replaceAll(address, "?source=m", "") + "?source=iphone&version=" + version() +
                             "&channel=0&phoneid=" + deviceId();
    if (webView) webView->loadRequest(net::URL::fromString(visa));
    return false;
}

void WebPageHost::openProduct(const std::string& address) {
    const auto items = RVProductDetailService::subStringWithUrl(address);
    // A product link without a product id names nothing to open.
    if (items.empty() || items[0].empty()) return;
    const bool groupTour = sys::intValue(items.size() > 1 ? items[1] : std::string()) <= 3;
    std::optional<std::string> breadcrumb;
    if (bridgeRules().breadcrumbOnProducts) breadcrumb = GAStr + "->产品页";
    DetailScreen::open(kit::sharedOf(this), items[0], groupTour, breadcrumb);
}

}  // namespace ravo
