#pragma once

#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "model/RVListPgeModel.h"
#include "support/app/AppTest.h"

namespace kit {
class NavigationController;
class Window;
}  // namespace kit

namespace ravo {
class RVHomeService;
class RVListPageVC;
}  // namespace ravo

namespace ravo::test {

// The product list against the fixture servers: a visible window with a navigation stack, the
// app's interface files registered, pictures never fetched, and a helper to open a list.
class ListPageTest : public AppTest {
protected:
    void SetUp() override;
    void TearDown() override;

    // Pushes a list page for the query, as the home and search screens do, and waits for its
    // requests.
    std::shared_ptr<RVListPageVC> openList(const RVListPgeModel& query,
                                           const std::string& breadcrumb = "首页");
    static constexpr double kOverlayCycle = 5;

    // The parameters of every product search received, oldest first.
    std::vector<nlohmann::json> searches();

    static RVListPgeModel cruiseQuery();
    // An outbound list of one destination: both product types, the price comparison offered.
    static RVListPgeModel outboundQuery(const std::string& group = "日韩",
                                        const std::string& destination = "东京");
    static RVListPgeModel searchQuery(const std::string& text);

    static constexpr const char* kSearchAction = "/Api/MobileProduct520/SearchProductByCondition";
    static constexpr const char* kDestinationAction = "/Api/MobileProduct520/GetDestinationClass";
    static constexpr const char* kExtensionAction = "/Api/MobileProduct520/GetExtendSearchList";

    std::shared_ptr<RVHomeService> service;
    std::shared_ptr<kit::Window> window;
    std::shared_ptr<kit::NavigationController> navigation;
};

}  // namespace ravo::test
