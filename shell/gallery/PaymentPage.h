#pragma once

#include "sdk/UPPayPluginDelegate.h"
#include "sdk/WXApiDelegate.h"
#include "shell/gallery/GalleryPage.h"

namespace ravo::shell {

// The three payment stand-ins, each started by a button: each shows its own outcome sheet, and
// the result the payer receives comes back as a toast.
class PaymentPage : public GalleryPage, public sdk::UPPayPluginDelegate, public sdk::WXApiDelegate {
public:
    PaymentPage() : GalleryPage("支付") {}

    void UPPayPluginResult(const std::string& result) override;
    void onResp(const sdk::PayResp& response) override;

protected:
    void build() override;

private:
    void report(const std::string& text);
};

}  // namespace ravo::shell
