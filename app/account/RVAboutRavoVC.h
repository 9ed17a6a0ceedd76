#pragma once

#include <memory>

#include "foundation/RVBaseVC.h"

namespace kit {
class Button;
class Label;
}  // namespace kit

namespace ravo {

// The about page, laid out by the interface file "RVAboutRavoVC": the app's version and three
// links, the agency's web site (tag 100), the customer-service hotline (tag 101) and its Sina
// Weibo page (any other tag).
class RVAboutRavoVC : public RVBaseVC {
public:
    static void registerNib();

    void onclickAll(const kit::Button& sender);

    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void viewDidAppear(bool animated) override;
    void viewDidDisappear(bool animated) override;

    std::shared_ptr<kit::Label> versionLabel;

    static constexpr long kWebSiteTag = 100;
    static constexpr long kHotlineTag = 101;
    static constexpr long kWeiboTag = 102;
};

}  // namespace ravo
