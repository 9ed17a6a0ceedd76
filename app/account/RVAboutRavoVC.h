#pragma once

#include <memory>

#include "account/RVAnalyticsPageVC.h"

namespace kit {
class Button;
class Label;
}  // namespace kit

namespace ravo {

// The about page, laid out by the interface file "RVAboutRavoVC": the app's version and three
// links, the agency's web site (tag 100), the customer-service hotline (tag 101) and its Sina
// Weibo page (any other tag).
class RVAboutRavoVC : public RVAnalyticsPageVC {
public:
    static void registerNib();

    void onclickAll(const kit::Button& sender);

    void viewDidLoad() override;

    std::shared_ptr<kit::Label> versionLabel;

    static constexpr long kWebSiteTag = 100;
    static constexpr long kHotlineTag = 101;
    static constexpr long kWeiboTag = 102;
};

}  // namespace ravo
