// Product search and product-page actions of RVBusinessNetwork.

#include "api/ActionBody.h"
#include "foundation/JsonRead.h"
#include "model/PreferentailM.h"
#include "model/ProductCost.h"
#include "model/ProductDetail.h"
#include "model/RVDestinationClass.h"
#include "model/RVHotelList.h"
#include "model/RVProductDetailList.h"
#include "model/RVTraffic5_3.h"
#include "model/TravelLine.h"
#include "model/UserReviewM.h"

namespace ravo {
// Searches products and loads the parts of a product page: details, travel lines, costs, offers,
// reviews, hotels, flights and visa notes, and it also adds or removes a favourite. Each action
// fills an ActionBody, posts it to one path, and lets completion choose between the success and
// failed blocks. The two search actions test for MC1000 and read data(); the others test for ID
// and read the old reply. These two choices have to change together, because the test and the
// place of the values follow the same reply format. Identity, where needed, comes from the
// caller's arguments.
void RVBusinessNetwork::getproductListWithSubjectCondition(
    const std::string& SubjectCondition, std::uint64_t Count, const std::string& Keyword,
    const std::string& ProductTypeCondition, const std::string& SearchContent, std::uint64_t OrderBy,
    std::uint64_t PriceRangeID, const std::string& GoDateCondition, std::uint64_t QueryType,
    std::uint64_t TravelClassID, std::uint64_t Days, std::uint64_t DayRangeID, std::uint64_t StartIndex,
    const std::vector<std::string>& ReqImageSize, const std::string& StartCity,
    ValuesBlock<std::vector<RVProductDetailList>> success, FailedBlock failed) {
    ActionBody body;
    // StartCity goes through text, while the other text conditions go through always. The setter
    // is chosen field by field, so keep the pairing when adding a condition.
    body.text("StartCity", StartCity).always("SubjectCondition", SubjectCondition).always("Keyword", Keyword);
    body.always("ProductTypeCondition", ProductTypeCondition).always("SearchContent", SearchContent);
    // The sizes are already a list here and become a JSON array directly: "200" and "400" give
    // ["200","400"]. The favourites and order lists take a single string and have to wrap it
    // first.
    body.always("GoDateCondition", GoDateCondition).value("ReqImageSize", ReqImageSize);
    // This search sends its whole numbers through integerText, whereas GetTalkBackListWithuserId
    // sends the same Count and StartIndex through number. The form belongs to the action and not
    // to the field name, so the calls are not interchangeable.
    body.integerText("Count", Count)
        .integerText("OrderBy", OrderBy)
        .integerText("PriceRangeID", PriceRangeID);
    body.integerText("QueryType", QueryType).integerText("TravelClassID", TravelClassID);
    body.integerText("Days", Days)
        .integerText("DayRangeID", DayRangeID)
        .integerText("StartIndex", StartIndex);
    postWithAction("/Api/MobileProduct520/SearchProductByCondition", body.params(),
                   completion(
                       SuccessTest::MC1000,
                       [success](const RVHttpResponse& response) {
                           // The block is checked before the list is built, so no models are made
                           // when nobody wants them. It is captured by value and therefore does
                           // not depend on this method's parameters still existing when the reply
                           // is handled.
                           if (success)
                               success(listOf(jsonField(response.data(), "ProductList"),
                                              RVProductDetailList::productListWithDict));
                       },
                       std::move(failed)));
}

// Fetches the destinations offered for a travel class and a search text. The reply is handled as
// in the product search, but the rows come from "DestinationClass".
void RVBusinessNetwork::getSearchCityWithTravelClassType(const std::string& TravelClassType,
                                                         const std::string& SearchContent,
                                                         ValuesBlock<std::vector<RVDestinationClass>> success,
                                                         FailedBlock failed) {
    ActionBody body;
    body.text("TravelClassType", TravelClassType).always("SearchContent", SearchContent);
    postWithAction("/Api/MobileProduct520/GetExtendSearchList", body.params(),
                   completion(
                       SuccessTest::MC1000,
                       [success](const RVHttpResponse& response) {
                           if (success)
                               success(listOf(jsonField(response.data(), "DestinationClass"),
                                              RVDestinationClass::destinationClassWithDic));
                       },
                       std::move(failed)));
}

// Loads the main record of a product page. The argument RavoTravelClassID is sent under the
// shorter key "RavoTravelClass", and the two picture widths are separate fields for the product's
// own pictures and the others.
void RVBusinessNetwork::getProductWithProductID(const std::string& ProductID,
                                                const std::string& RavoTravelClassID,
                                                const std::string& ProductPicWidth,
                                                const std::string& OtherPicWidth, const std::string& UserID,
                                                ValuesBlock<ProductDetail> success, FailedBlock failed) {
    ActionBody body;
    body.text("ProductID", ProductID).text("RavoTravelClass", RavoTravelClassID);
    body.text("ProductPicWidth", ProductPicWidth).text("OtherPicWidth", OtherPicWidth).text("UserID", UserID);
    postWithAction("/Api/MobileProduct501/GetProductDetailByID", body.params(),
                   completion(
                       SuccessTest::ID,
                       [success](const RVHttpResponse& response) {
                           // The product's fields sit at the top level of the old reply, so the
                           // parser receives the reply as a whole instead of a named list.
                           if (success) success(ProductDetail::productDetailWithDict(response.oldReply()));
                       },
                       std::move(failed)));
}

// Adds one product to the user's favourites. Success carries no data, so the caller has to update
// its own display.
void RVBusinessNetwork::guanzhuWithProductID(const std::string& ProductID, const std::string& UserID,
                                             const std::string& RavoToken, SuccessBlock success,
                                             FailedBlock failed) {
    ActionBody body;
    body.text("ProductID", ProductID).text("UserID", UserID).text("RavoToken", RavoToken);
    postWithAction("/Api/MobileUser450/AddFavoriteProduct", body.params(),
                   completion(SuccessTest::ID, noPayload(std::move(success)), std::move(failed)));
}

// Sends the same three fields as guanzhuWithProductID, so only the path decides whether the
// favourite is added or removed. It removes one product; cancelguanzhuAllUserID uses a separate
// path to clear them all.
void RVBusinessNetwork::cancelguanzhuWithProductID(const std::string& ProductID, const std::string& UserID,
                                                   const std::string& RavoToken, SuccessBlock success,
                                                   FailedBlock failed) {
    ActionBody body;
    body.text("ProductID", ProductID).text("UserID", UserID).text("RavoToken", RavoToken);
    postWithAction("/Api/MobileUser450/DeleteFavoriteProduct", body.params(),
                   completion(SuccessTest::ID, noPayload(std::move(success)), std::move(failed)));
}

// Gives one TravelLine built from the whole old reply, not a vector, even though the path speaks
// of lines.
void RVBusinessNetwork::TravelLinesWithProductId(const std::string& ProductId, const std::string& userId,
                                                 const std::string& RavoToken,
                                                 ValuesBlock<TravelLine> success, FailedBlock failed) {
    ActionBody body;
    body.text("ProductID", ProductId).text("UserID", userId).text("RavoToken", RavoToken);
    postWithAction("/Api/MobileProduct501/GetTravelLines", body.params(),
                   completion(
                       SuccessTest::ID,
                       [success](const RVHttpResponse& response) {
                           if (success) success(TravelLine::travelWithDict(response.oldReply()));
                       },
                       std::move(failed)));
}

// Reads the booking notes of a product as ProductCost rows. The rows come from the field "List", a
// name that other replies here also use for different content, so the path and the row parser must
// match.
void RVBusinessNetwork::costWithProductID(const std::string& ProductID, const std::string& Tclassid,
                                          ValuesBlock<std::vector<ProductCost>> success, FailedBlock failed) {
    ActionBody body;
    body.text("ProductID", ProductID).text("Tclassid", Tclassid);
    postWithAction(
        "/Api/MobileProduct501/GetNeedToKnowOfBook", body.params(),
        completion(SuccessTest::ID, oldRows("List", &ProductCost::productCostWithDict, std::move(success)),
                   std::move(failed)));
}

// Also reads "List", but passes it on as plain JSON where costWithProductID converts each row, so
// the caller must check the shape before using it.
void RVBusinessNetwork::ExplanationOfCostWithProductID(const std::string& ProductID,
                                                       ValuesBlock<JsonValue> success, FailedBlock failed) {
    ActionBody body;
    body.text("ProductID", ProductID);
    postWithAction("/Api/MobileProduct501/GetExplanationOfCost", body.params(),
                   completion(
                       SuccessTest::ID,
                       [success](const RVHttpResponse& response) {
                           if (success) success(keepJson(jsonField(response.oldReply(), "List")));
                       },
                       std::move(failed)));
}

// Looks up offers by trip and class, not by ProductID. A caller must therefore know the trip ID
// first.
void RVBusinessNetwork::PreferentialWithtripid(const std::string& tripid, const std::string& Tclassid,
                                               ValuesBlock<std::vector<PreferentailM>> success,
                                               FailedBlock failed) {
    ActionBody body;
    body.text("tripid", tripid).text("Tclassid", Tclassid);
    postWithAction(
        "/Api/MobileProduct501/GetYouHuiInfo", body.params(),
        completion(SuccessTest::ID, oldRows("ListYouHui", &PreferentailM::preWithDetail, std::move(success)),
                   std::move(failed)));
}

// Fetches one stretch of a product's reviews. The image height and width are sent as text, while
// the paging values are numbers passed on unchanged: StartIndex 20 with Count 10 goes out as
// exactly those values.
void RVBusinessNetwork::GetTalkBackListWithuserId(const std::string& userId, const std::string& RavoToken,
                                                  std::uint64_t StartIndex, const std::string& ProductID,
                                                  std::uint64_t Count,
                                                  const std::string& UserCommentImgHeight,
                                                  const std::string& UserCommentImgWidth,
                                                  ValuesBlock<std::vector<UserReviewM>> success,
                                                  FailedBlock failed) {
    ActionBody body;
    body.text("UserID", userId)
        .text("RavoToken", RavoToken)
        .text("UserCommentImgHeight", UserCommentImgHeight);
    body.text("UserCommentImgWidth", UserCommentImgWidth).text("ProductID", ProductID);
    body.number("StartIndex", StartIndex).number("Count", Count);
    postWithAction(
        "/Api/MobileProduct501/GetTalkBackList", body.params(),
        completion(SuccessTest::ID,
                   oldRows("TalkBacks", &UserReviewM::productUserReviewWithDict, std::move(success)),
                   std::move(failed)));
}

// Lists the hotels of a trip for a departure date. The unnamed number after width is accepted but
// not read, so only the width affects the request.
void RVBusinessNetwork::getHotalWithTripId(const std::string& TripId, const std::string& goDate,
                                           std::uint64_t width, std::uint64_t,
                                           ValuesBlock<std::vector<RVHotelList>> success,
                                           FailedBlock failed) {
    ActionBody body;
    // The keys "tripid" and "godate" are lower case although the parameters are not. They are
    // plain strings, so the compiler would not notice a changed spelling.
    body.text("tripid", TripId).text("godate", goDate).number("Width", width);
    postWithAction(
        "/Api/MobileProduct501/GetHotelInfo", body.params(),
        completion(SuccessTest::ID, oldRows("Rhif", &RVHotelList::hotellistWithDict, std::move(success)),
                   std::move(failed)));
}

// Lists the transport for a trip and date, which may depend on the size of the party.
void RVBusinessNetwork::GetFlightWithTripId(const std::string& TripId, const std::string& goDate,
                                            std::uint64_t presonnum, std::uint64_t childnum,
                                            ValuesBlock<std::vector<RVTraffic5_3>> success,
                                            FailedBlock failed) {
    ActionBody body;
    // The two head counts are sent side by side and never added together: 2 and 1 go out as
    // presonnum 2 and childnum 1. A caller has to decide beforehand whether children are part of
    // the first number.
    body.text("tripid", TripId)
        .text("godate", goDate)
        .number("presonnum", presonnum)
        .number("childnum", childnum);
    postWithAction(
        "/Api/MobileProduct501/GetFlight", body.params(),
        completion(SuccessTest::ID, oldRows("List", &RVTraffic5_3::trafficeWithDict, std::move(success)),
                   std::move(failed)));
}

// Delivers the visa notes as a vector although the reply is read for a single "Msg" field, so the
// caller gets one element at most.
void RVBusinessNetwork::visDetailProductID(const std::string& ProductID,
                                           ValuesBlock<std::vector<JsonValue>> success, FailedBlock failed) {
    ActionBody body;
    body.text("ProductID", ProductID);
    postWithAction("/Api/MobileProduct501/GetNeedToKnowOfVisa", body.params(),
                   completion(
                       SuccessTest::ID,
                       [success](const RVHttpResponse& response) {
                           if (!success) return;
                           std::vector<JsonValue> notes;
                           // jsonField returns a null pointer when it finds no field, and then
                           // nothing is added. A reply with Msg gives a vector of one element, and
                           // a reply without it gives an empty vector.
                           if (const auto* msg = jsonField(response.oldReply(), "Msg"))
                               notes.push_back(keepJson(msg));
                           // Success is called in both cases, so an empty vector means that the
                           // request worked but brought no notes. It is not a failure.
                           success(notes);
                       },
                       std::move(failed)));
}

}  // namespace ravo
