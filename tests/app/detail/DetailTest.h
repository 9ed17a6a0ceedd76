#pragma once

#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "support/app/AppTest.h"

namespace kit {
class NavigationController;
class TableView;
class TableViewCell;
class View;
class Window;
}  // namespace kit

namespace ravo {
class DetailScreen;
class RVFTProductDetailVC;
class RVSTProductDetailVC;
}  // namespace ravo

namespace ravo::test {

// The detail screens against the fixture servers: a visible window with a navigation stack, the
// app's interface files registered, pictures never fetched, and helpers to open a product as the
// product list does and to look at its table.
class DetailTest : public AppTest {
protected:
    void SetUp() override;
    void TearDown() override;

    // Pushes the group-tour screen for the product and waits for its chain.
    std::shared_ptr<RVFTProductDetailVC> openGroupTour(const std::string& productId = kShowcase);
    // Pushes the free-tour screen for the product and waits for its chain.
    std::shared_ptr<RVSTProductDetailVC> openFreeTour(const std::string& productId = kFreeShowcase);
    // Pushes the scene and lets the loading overlay go, without waiting for requests.
    void push(const std::shared_ptr<DetailScreen>& screen, const std::string& productId, const std::string& travelClass);
    // Lets the loading overlay finish its cycle and the layout settle.
    void settleOverlay();

    // Taps the menu row's tab and settles.
    void selectTab(DetailScreen& screen, long tab);
    // The cell the table shows for the row, scrolled into view first.
    std::shared_ptr<kit::TableViewCell> cellAt(kit::TableView& table, int section, int row);
    // The rows per section the table holds now.
    static std::vector<int> rowCounts(kit::TableView& table);
    // Every shown text under a view, in drawing order.
    static std::vector<std::string> textsIn(const std::shared_ptr<kit::View>& root);

    std::size_t requestCount(const std::string& action) { return requestsTo(action).size(); }

    static constexpr const char* kShowcase = "30001";
    static constexpr const char* kSixVariants = "30002";
    static constexpr const char* kSparse = "30003";
    static constexpr const char* kFreeShowcase = "40001";
    static constexpr const char* kOneGroup = "40002";
    static constexpr const char* kNoItemKey = "40003";
    static constexpr const char* kPackageAction = "/Api/MobileProduct530/GetFreeTrafficAndHotle";
    static constexpr const char* kDetailAction = "/Api/MobileProduct530/GetProductDetailById";
    static constexpr const char* kTripAction = "/Api/MobileProduct530/GetGenTuanTrip";
    static constexpr const char* kNoticeAction = "/Api/MobileProduct530/GetNotice";
    static constexpr const char* kReviewAction = "/Api/MobileProduct501/GetTalkBackList";
    static constexpr const char* kDiscountAction = "/Api/MobileProduct501/GetYouHuiInfo";
    static constexpr const char* kAddFavourite = "/Api/MobileUser450/AddFavoriteProduct";
    static constexpr const char* kRemoveFavourite = "/Api/MobileUser450/DeleteFavoriteProduct";
    static constexpr double kOverlayCycle = 5;

    std::shared_ptr<kit::Window> window;
    std::shared_ptr<kit::NavigationController> navigation;
};

}  // namespace ravo::test
