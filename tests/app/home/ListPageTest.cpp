/*
 * Builds the stage for product list tests and opens list pages on it. The window and navigation
 * stack come from one ScreenStage, and a single service is shared by the pages a test opens. A
 * query builder only fills in a model; openList puts that model into the service, pushes a page on
 * top of it, and returns once the requests and the loading overlay are done.
 */
#include "ListPageTest.h"

#include "api/RVHomeService.h"
#include "home/RVListPageVC.h"
#include "kit/Animation.h"
#include "kit/Application.h"
#include "kit/NavigationController.h"
#include "kit/Window.h"
#include "support/app/ScreenStage.h"
#include "sys/RunLoop.h"

namespace ravo::test {

void ListPageTest::SetUp() {
    AppTest::SetUp();
    // Rows ask for their pictures; none is fetched here.
    const auto stage = ScreenStage::open();
    window = stage.window;
    navigation = stage.navigation;
    service = std::make_shared<RVHomeService>();
    settle();
}

void ListPageTest::TearDown() {
    // The fixture's own references to the stack and window go before the application is reset.
    navigation.reset();
    window.reset();
    kit::Application::shared().reset();
    AppTest::TearDown();
    sys::RunLoop::main().reset();
}

std::shared_ptr<RVListPageVC> ListPageTest::openList(const RVListPgeModel& query,
                                                     const std::string& breadcrumb) {
    // Replaces the whole model, so no criterion of an earlier list in the same test survives into
    // this one.
    service->listPageModel = query;
    auto page = std::make_shared<RVListPageVC>(service);
    page->GAStr = breadcrumb;
    navigation->pushViewController(page, false);
    settleRequests();
    // The loading overlay leaves at the end of its animation cycle.
    advance(kOverlayCycle);
    settle();
    return page;
}

std::vector<nlohmann::json> ListPageTest::searches() {
    return requestsTo(kSearchAction);
}

RVListPgeModel ListPageTest::cruiseQuery() {
    RVListPgeModel query;
    query.travelClassID = "238";
    query.preDestination = "邮轮公司";
    query.destination = "歌诗达邮轮";
    return query;
}

RVListPgeModel ListPageTest::outboundQuery(const std::string& group, const std::string& destination) {
    RVListPgeModel query;
    query.travelClassID = "1";
    query.preDestination = group;
    query.destination = destination;
    return query;
}

RVListPgeModel ListPageTest::searchQuery(const std::string& text) {
    RVListPgeModel query;
    query.travelClassID = "0";
    query.searchStr = text;
    query.isSearch = true;
    return query;
}

}  // namespace ravo::test
