#pragma once

#include <memory>
#include <string>
#include <vector>

#include "OrdersTest.h"
#include "model/RVTouristList5_3.h"

namespace ravo {
class RVAddNewHotelVC;
class RVHotelCommonVC;
}  // namespace ravo

namespace ravo::test {

// The frequent-traveller list and form against the fixture servers.
class TravellersTest : public OrdersTest {
protected:
    // The list opened from the "My" page: the second screen of its stack.
    std::shared_ptr<RVHotelCommonVC> openManage();
    // The chooser opened by an order form deeper in the stack, on `service`.
    std::shared_ptr<RVHotelCommonVC> openSelect(const std::shared_ptr<RVMyHomeService>& service,
                                                bool domestic, std::uint64_t toursOfNum);
    // The form the list's add row (or a traveller's edit button) pushed.
    std::shared_ptr<RVAddNewHotelVC> form();
    // Taps the row of the list's table (row 0 is the add row).
    void tapRow(RVHotelCommonVC& list, int row);
    // Ids of a list, in order.
    static std::vector<std::string> ids(const RVTouristRecords& list);
    // A TouristUpdate reply holding exactly these travellers, for the next listing.
    void listOnce(const nlohmann::json& travellers);
    std::vector<nlohmann::json> touristRequests() { return requestsTo(kTouristAction); }

    static constexpr const char* kTouristAction = "/Api/MobileUser530/TouristUpdate";
};

}  // namespace ravo::test
