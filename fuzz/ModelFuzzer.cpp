// Feeds arbitrary JSON to every reply-model factory and to the value conversions: none
// may crash or throw, whatever the shape of the reply.
#include <cstddef>
#include <cstdint>
#include <nlohmann/json.hpp>
#include <span>

#include "FuzzHome.h"
#include "foundation/Conversion.h"
#include "foundation/JsonRead.h"
#include "model/DayFlight.h"
#include "model/PreferentailM.h"
#include "model/ProductCost.h"
#include "model/ProductDetail.h"
#include "model/RVActivity.h"
#include "model/RVChannelSecondProductModel.h"
#include "model/RVCity.h"
#include "model/RVDestination.h"
#include "model/RVDestinationClass.h"
#include "model/RVDestinationDTO.h"
#include "model/RVDiYongQuan.h"
#include "model/RVEntityRecordModel.h"
#include "model/RVFTProduct.h"
#include "model/RVFTProductDetail.h"
#include "model/RVFlight.h"
#include "model/RVHotPoint5_3.h"
#include "model/RVHotWithCheapProduct5_3.h"
#include "model/RVHotelList.h"
#include "model/RVHotelModel.h"
#include "model/RVListPgeModel.h"
#include "model/RVMyMessage.h"
#include "model/RVNavLinkModel.h"
#include "model/RVNoticeModel.h"
#include "model/RVOrderDetail.h"
#include "model/RVOrderList.h"
#include "model/RVOtherProduct.h"
#include "model/RVPhoneWhereGo5_3.h"
#include "model/RVPreDestination.h"
#include "model/RVProduct.h"
#include "model/RVProductDetailList.h"
#include "model/RVProductList.h"
#include "model/RVProductSimpleTrip.h"
#include "model/RVRavocoinYearModel.h"
#include "model/RVSSOrder.h"
#include "model/RVScoreYearModel.h"
#include "model/RVTemaiProductDetail5_3.h"
#include "model/RVTouristList5_3.h"
#include "model/RVTraffic5_3.h"
#include "model/RVUsableRavoCoin.h"
#include "model/TravelLine.h"
#include "model/Travels.h"
#include "model/UserReviewM.h"
#include "sys/Log.h"

namespace {

using nlohmann::json;

// The factories that take one dictionary; list and tree builders reach the rest.
void buildFromDictionary(const json& dict) {
    // The value is passed on without a type check, so despite the parameter's name it may be an
    // array, a string, a number or null. Results are dropped; the test is only that each factory
    // returns.
    ravo::RVProductDetailList::productListWithDict(dict);
    ravo::RVProductList::prodcutListWithDict(dict);
    ravo::RVHotPoint5_3::hotWithDict(dict);
    ravo::RVHotWithCheapProduct5_3::productWithDict(dict);
    ravo::RVPreDestination::destinationWithDict(dict);
    ravo::RVDestination::destinationWithDict(dict);
    ravo::RVDestinationClass::destinationClassWithDic(dict);
    ravo::RVFTProductDetail::productDetailWithDict(dict);
    ravo::RVFTProduct::productListWithContent(dict);
    ravo::RVProductSimpleTrip::dayListsWithContent(dict);
    ravo::PreferentailM::preWithDetail(dict);
    ravo::ProductCost::productCostWithDict(dict);
    ravo::UserReviewM::productUserReviewWithDict(dict);
    ravo::TravelLine::travelWithDict(dict);
    ravo::RVHotelModel::getModelWithDic(dict);
    ravo::RVHotelList::hotellistWithDict(dict);
    // This factory is handed an address, unlike its neighbours. It runs twice: on the whole value,
    // and on whatever jsonField finds under "OtherProduct".
    ravo::RVOtherProduct::getOtherProductWithDic(&dict);
    ravo::RVOtherProduct::getOtherProductWithDic(ravo::jsonField(dict, "OtherProduct"));
    ravo::RVTraffic5_3::trafficeWithDict(dict);
    ravo::ProductDetail::productDetailWithDict(dict);
    ravo::RVOrderList::orderListWithDict(dict);
    ravo::RVOrderDetail::orderDetailWithDict(dict);
    ravo::RVSSOrder::orderWithDict(dict);
    ravo::RVDiYongQuan::dyqWithDict(dict);
    ravo::RVMyMessage::myMessageWithDict(dict);
    ravo::RVEntityRecordModel::getModelWithDic(dict);
    ravo::RVActivity::activityWithDict(dict);
    ravo::RVProduct::productWithDict(dict);
    // RVProduct has two dictionary factories, and both get the same value.
    ravo::RVProduct::productWithDict1(dict);
    ravo::RVPhoneWhereGo5_3::phoneWhereGOWithDict(dict);
    ravo::RVTemaiProductDetail5_3::productDetail(dict);
    ravo::RVCity::cityListWithDict(dict);
}

// The builders that take an array (or a reply content that is one).
void buildFromArray(const json& array) {
    // Here too the type is unchecked: objects and plain values reach these builders as well as
    // arrays.
    ravo::RVNoticeModel::arrNoticeWithArr(array);
    ravo::RVFlight::getFlightListWithArr(array);
    ravo::RVTouristList5_3::tourListWithContent(array, 0);
    ravo::RVUsableRavoCoin::getModelListWithArr(array);
    ravo::RVRavocoinYearModel::getModelListWithArr(array);
    ravo::RVScoreYearModel::getModelListWithArr(array);
    ravo::RVEntityRecordModel::getModelListWithArr(array);
    ravo::RVNavLinkModel::getModelListWithArray(array);
    ravo::RVChannelSecondProductModel::getModelListWithArray(array);
    // Builds its list through the general helper, which is given the dictionary factory to use,
    // instead of a list builder of the class's own.
    ravo::listOf(&array, ravo::RVProductDetailList::productListWithDict);
}

// The conversions take a pointer. It always points at a parsed value here, so a JSON null is
// covered but a null pointer is not.
void convert(const json& value) {
    ravo::toString(&value);
    ravo::formatted(&value);
    ravo::toData(&value);
    ravo::toNumber(&value);
    ravo::integerValue(&value);
}

// Fills four text fields from members of the same names and leaves the rest of the query at its
// defaults.
void composeQuery(const json& value) {
    ravo::RVListPgeModel query;
    query.preDestination = ravo::textField(value, "preDestination");
    query.destination = ravo::textField(value, "destination");
    query.searchStr = ravo::textField(value, "searchStr");
    query.searchKeyword = ravo::textField(value, "searchKeyword");
    // Comes last because it works on the fields set above; the text it makes is not looked at.
    query.searchContent();
}

}  // namespace

// Needs neither run loop nor transport, since the target calls the factories directly.
extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::useTemporaryHome();
    sys::Log::setHook([](sys::LogStream, const std::string&) {});  // conversion failures are expected
    return 0;
}

// Each input is used twice: first as raw bytes, then, if it parses as JSON, as a value for the
// builders and conversions.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // Stands before the parse so that inputs that are not JSON reach this conversion too.
    ravo::toString(std::span<const std::uint8_t>(data, size));
    // With exceptions off, a syntax error yields a discarded value instead of a throw, which would
    // look like a failure of the code under test.
    const json value = json::parse(data, data + size, nullptr, /*allow_exceptions=*/false);
    if (value.is_discarded()) return 0;
    // Both builder groups get every parsed value, whatever its type, so that each also meets
    // shapes it does not expect.
    buildFromDictionary(value);
    buildFromArray(value);
    convert(value);
    composeQuery(value);
    // Replies nest their dictionaries in arrays and members: one level down as well.
    if (value.is_structured()) {
        // For an object this visits the member values, not the keys. With [{"a":1},2] the builders
        // run on the whole array, then on {"a":1} and on 2, but this loop does not go down to the
        // 1. The check for a structured value matters because iterating over a plain number or
        // string yields that value itself, which would repeat the work above.
        for (const json& inner : value) {
            buildFromDictionary(inner);
            buildFromArray(inner);
        }
    }
    return 0;
}
