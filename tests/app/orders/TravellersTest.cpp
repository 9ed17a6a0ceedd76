#include "TravellersTest.h"

#include "api/RVMyHomeService.h"
#include "kit/NavigationController.h"
#include "kit/TableView.h"
#include "orders/RVAddNewHotelVC.h"
#include "orders/RVHotelCommonVC.h"

namespace ravo::test {

std::shared_ptr<RVHotelCommonVC> TravellersTest::openManage() {
    auto list = std::make_shared<RVHotelCommonVC>(std::make_shared<RVMyHomeService>());
    navigation->pushViewController(list, false);
    finish();
    return list;
}

std::shared_ptr<RVHotelCommonVC> TravellersTest::openSelect(const std::shared_ptr<RVMyHomeService>& service,
                                                            bool domestic, std::uint64_t toursOfNum) {
    // The order form stands between the root and the chooser.
    if (navigation->viewControllers().size() < 2)
        navigation->pushViewController(std::make_shared<kit::ViewController>(), false);
    service->toursOfNum = toursOfNum;
    auto list = std::make_shared<RVHotelCommonVC>(service);
    list->setIsGuoNei(domestic);
    navigation->pushViewController(list, false);
    finish();
    return list;
}

std::shared_ptr<RVAddNewHotelVC> TravellersTest::form() {
    return std::dynamic_pointer_cast<RVAddNewHotelVC>(top());
}

void TravellersTest::tapRow(RVHotelCommonVC& list, int row) {
    list.didSelectRowAtIndexPath(*list.tableView, kit::IndexPath{0, row});
    finish();
}

std::vector<std::string> TravellersTest::ids(const RVTouristRecords& list) {
    std::vector<std::string> out;
    for (const auto& record : list) out.push_back(record->Id.value_or(""));
    return out;
}

void TravellersTest::listOnce(const nlohmann::json& travellers) {
    server().inject(kTouristAction, devserver::Fault::replacePayload(travellers.dump()));
}

}  // namespace ravo::test
