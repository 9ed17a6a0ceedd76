#pragma once

#include <memory>
#include <nlohmann/json.hpp>
#include <string>

#include "support/app/AppTest.h"

namespace kit {
class NavigationController;
}

namespace ravo {
class AppDelegate;
class RVHomeVC;
class RVListPageVC;
class RVSearchVC;
}  // namespace ravo

namespace ravo::test {

// The app launched as the program launches it, on the fixture servers: the tab bar with the
// home and search screens and their services. Pictures of list rows are never fetched.
class HomeSearchTest : public AppTest {
protected:
    void SetUp() override;
    void TearDown() override;

    // A new launch in the same home (what the old process held in memory is gone), waiting for
    // the home screen's first reply.
    void launch();
    // Lets transitions end, then waits for the requests as AppTest::settleRequests does.
    void settleRequests();

    std::shared_ptr<RVHomeVC> home() const;
    std::shared_ptr<RVSearchVC> search() const;
    std::shared_ptr<kit::NavigationController> navigationOfTab(int index) const;
    // The list page on top of the tab's stack, if any.
    std::shared_ptr<RVListPageVC> listOnTab(int index) const;
    void selectTab(int index);
    void goBack(int tab);
    // The one alert up is the offline alert "温馨提示" / "当前暂无网络" / "确定"; answers it.
    void expectOfflineAlert();

    static constexpr const char* kDestinationAction = "/Api/MobileProduct520/GetDestinationClass";
    static constexpr const char* kSearchAction = "/Api/MobileProduct520/SearchProductByCondition";

    std::shared_ptr<AppDelegate> app;
};

}  // namespace ravo::test
