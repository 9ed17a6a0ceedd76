#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>

#include "kit/AlertViewDelegate.h"
#include "kit/PeoplePickerNavigationControllerDelegate.h"
#include "kit/WebViewDelegate.h"
#include "parts/PaymentChannels.h"
#include "parts/RVBaseVC.h"
#include "sys/NotificationCenter.h"

namespace kit {
class AlertView;
class WebView;
}  // namespace kit

namespace ravo {

class RVProductDetailService;

// What the two hosts of the agency's web pages share (the product host RVProdcutWebVC and the
// pay host RVPayVC): the session cookies, the bridge that answers the pages' marker addresses
// (sign-in, bank page, pay sheet, pending and paid orders, a contact's number, the visa page, a
// product screen, the contract, the app's page parameters), the page titles with their
// breadcrumb steps, the loading overlay, the contact picker and the pay sheet's dispatch. Each
// host supplies what differs: its sign-in hand-off, its routing of a finished payment, a few
// bridge rules, its back control and its own alerts.
class WebPageHost : public RVBaseVC,
                    public kit::WebViewDelegate,
                    public kit::PeoplePickerNavigationControllerDelegate,
                    public kit::AlertViewDelegate {
public:
    using Pairs = std::map<std::string, std::string>;

    explicit WebPageHost(std::shared_ptr<RVProductDetailService> service);
    ~WebPageHost() override;

    // The service given at creation; its `infoStr` is the start address.
    std::shared_ptr<RVProductDetailService> pdservice;
    std::shared_ptr<kit::WebView> webView;
    // Pairs of the pay and bank markers; made on the first navigation. A later marker replaces the
    // pay keys (kPayMarkerKeys) and overwrites other equal keys.
    std::optional<Pairs> dataDic;
    // Absolute address of the page that finished loading last.
    std::string paramsString;
    // Id of the page's last contact request.
    std::string sid;
    // The address last prepared with the app's page parameters and loaded.
    std::string urlStr;
    // Pay-sheet row remembered for the retry alert.
    std::uint64_t buttonIndex = 0;

    // Empties the URL cache and stores the session cookies for an agency address.
    void setCookie(const std::string& address);

    // Back from a payment the page started (the gift-card screen shown again, or the app back from
    // a channel's app): the page is loaded again, so it shows the order as the server has it now.
    void viewWillAppear(bool animated) override;
    void viewDidLoad() override;

    // The bridge: decides every navigation of the web view.
    bool shouldStartLoadWithRequest(kit::WebView& view, const net::Request& request,
                                    kit::WebViewNavigationType navigationType) override;
    void webViewDidStartLoad(kit::WebView& view) override;
    void webViewDidFinishLoad(kit::WebView& view) override;
    void didFailLoadWithError(kit::WebView& view, const net::Error& error) override;

    // The contact picker: a chosen number answers the page's request.
    void didSelectPerson(kit::PeoplePickerNavigationController& picker, const kit::Person& person,
                         kit::PersonProperty property, int identifier) override;
    bool shouldContinueAfterSelectingPerson(kit::PeoplePickerNavigationController& picker,
                                            const kit::Person& person, kit::PersonProperty property,
                                            int identifier) override;
    void peoplePickerNavigationControllerDidCancel(kit::PeoplePickerNavigationController& picker) override;

    // The pay sheet's rows: four-row sheet ("银联支付", "支付宝支付", "微信支付", "代金卡支付") and the
    // one-row sheet ("微信支付"); the dispatch to the payment channels.
    void ClickIndex(std::uint64_t row);
    void ClickIndex1(std::uint64_t row);
    void commitOrders(std::uint64_t row);
    void commitPay(std::uint64_t row);

    // A finished payment, from the pay-success notification, a channel or the bank's closing page.
    virtual void paySuccess() = 0;

    // Retry alerts of the dispatch; other tags go to answerAlert.
    void clickedButtonAtIndex(kit::AlertView& alertView, int buttonIndex) override;

    static constexpr long kConfigurationRetryTag = 111110;
    static constexpr long kWeChatRetryTag = 111111;
    // Addresses the host loads again with its parameters while no page finishes: each is a new
    // load, which the engine's limit on redirects never sees, so an address that redirects
    // without end stops here, as a failed load.
    static constexpr int kMostReissuedHops = 20;

protected:
    // Where the two hosts' bridges differ.
    struct BridgeRules {
        bool refusesBlankPage = true;
        bool loadsSharedPages = false;
        bool bankTitleAnyCase = false;
        bool breadcrumbOnProducts = true;
    };
    virtual BridgeRules bridgeRules() const = 0;
    // The page's "/AppLogin" address `address` asks for the user to sign in.
    virtual void signInHandOff(const std::string& address) = 0;
    // The breadcrumb of the pending-payment order list the page asks for, none to leave it empty.
    virtual std::optional<std::string> pendingOrdersBreadcrumb() const { return std::nullopt; }
    // Alerts of the host's own.
    virtual void answerAlert(kit::AlertView& alertView, int buttonIndex) {}
    // The gift-card row: the card screen for the whole order of the marker.
    virtual void openGiftCard();
    // Pushes the gift-card screen for an order (or sub-order) and the marker's amount.
    void pushGiftCard(const std::string& orderId, const std::string& orderSonId, bool direct);

    // The marker's pairs as an order to pay, its parent-firm flag ("true" / "false") and IsSSL.
    PayOrder payOrder() const;
    std::string parentFirmFlag() const;
    std::string payHostSsl() const;

    // Loads `address` in the web view after giving it the app's page parameters (kept as `urlStr`).
    void loadWithParameters(const std::string& address);
    // Pushes the list of orders awaiting payment, whose back returns to the root.
    void openPendingOrders();
    // Asks "提示框" / `message` with "取消" and "确定" before an unfinished booking is left.
    void askBeforeLeaving(const std::string& message, long tag);
    // Goes back one page in the web view, or leaves the host when there is none.
    void goBackOrLeave();
    // Whether the marker's order is known paid: leaving needs no question then.
    bool orderReadPaid() const { return orderPaid_; }
    // The pay-success notification of the pay state held now, observed while the host lives.
    void observePaySuccess();

private:
    // Opens the bank page of a bank marker's order; whether the marker's own address loads.
    bool openBankPage(const std::string& address);
    void showPaySheet(const std::string& address);
    void requestContact(const std::string& address);
    bool reloadVisaPage(const std::string& address);
    void openProduct(const std::string& address);
    // Stores a marker's pairs in place of the last marker's pay keys.
    void storeMarker(const Pairs& pairs);
    bool showsAgencyPage() const;
    void payByUnionPay();
    // A configuration failure: the host's message as a toast, then the retry alert of `tag`.
    PayFailed retryOnFailure(long tag);

    // Loads the page again when a payment it started has come back.
    void reloadAfterPayment();
    // WeChat tells the app nothing: back from it, the order is read, and when nothing is due on
    // it the payment is said and routed as any paid order.
    void readOrderAfterWeChat();
    PayStarted markWeChatStarted();

    struct Observation;
    std::unique_ptr<Observation> observation_;
    sys::ObserverToken returnObserver_;
    bool paymentStarted_ = false;
    bool weChatStarted_ = false;
    // The marker's order is known paid: a channel said so, or its read found it paid.
    bool orderPaid_ = false;
    int reissuedHops_ = 0;  // of the chain followed now: since a page last finished or a chain was stopped
};

}  // namespace ravo
