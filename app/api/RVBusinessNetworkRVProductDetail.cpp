// Product-detail actions of the new generation of RVBusinessNetwork.

#include "api/ActionBody.h"
#include "foundation/JsonRead.h"
#include "foundation/Tool.h"
#include "model/RVFTProduct.h"
#include "model/RVFTProductDetail.h"
#include "model/RVFlight.h"
#include "model/RVHotelModel.h"
#include "model/RVOtherProduct.h"
#include "model/RVProductSimpleTrip.h"

namespace ravo {

// Posts one form and turns the reply into an RVFTProductDetail. ProductID1 goes out under the key
// "ProductID" and RavoTravelClassID under "RavoTravelClass", so parameter names and form keys must
// not be taken for each other. The lambda keeps its own copy of `success`, since it runs after
// this method has returned.
void RVBusinessNetwork::getProductWithProductID1(const std::string& ProductID1,
                                                 const std::string& RavoTravelClassID,
                                                 const std::string& ProductPicWidth,
                                                 const std::string& OtherPicWidth, const std::string& UserID,
                                                 ValuesBlock<RVFTProductDetail> success, FailedBlock failed) {
    ActionBody body;
    body.text("ProductID", ProductID1).text("RavoTravelClass", RavoTravelClassID);
    body.text("ProductPicWidth", ProductPicWidth).text("OtherPicWidth", OtherPicWidth).text("UserID", UserID);
    postWithAction("/Api/MobileProduct530/GetProductDetailById", body.params(),
                   completion(
                       SuccessTest::MC1000,
                       [success](const RVHttpResponse& response) {
                           // An empty success block is allowed. The test comes before the model is
                           // built, so without a listener the content is not converted at all.
                           if (success) success(RVFTProductDetail::productDetailWithDict(response.data()));
                       },
                       std::move(failed)));
}

// One request feeds two results: the same content is read once as a product list and once as lists
// of trip entries, one list per day. Both reach the caller in a single call of `success`, so a
// screen never holds one without the other.
void RVBusinessNetwork::getProductDateGenTuanTrip(
    const std::string& ProductID, const std::string& ImageWH,
    ValuesBlock<std::vector<RVFTProduct>, std::vector<std::vector<RVProductSimpleTrip>>> success,
    FailedBlock failed) {
    ActionBody body;
    body.text("ProductID", ProductID).text("ImageWH", ImageWH);
    postWithAction("/Api/MobileProduct530/GetGenTuanTrip", body.params(),
                   completion(
                       SuccessTest::MC1000,
                       [success](const RVHttpResponse& response) {
                           // Leaves before either list is built when nobody listens.
                           if (!success) return;
                           success(RVFTProduct::productListWithContent(response.data()),
                                   RVProductSimpleTrip::dayListsWithContent(response.data()));
                       },
                       std::move(failed)));
}

// Fetches flights, hotels and one optional other product in a single reply, then hands them over
// in that order. The caller passes no travel date, because the method fills it in itself.
void RVBusinessNetwork::getProductZiYouTrip(
    const std::string& ProductID, const std::string& ImageWH,
    ValuesBlock<std::vector<std::vector<RVFlight>>, std::vector<RVHotelModel>, std::optional<RVOtherProduct>>
        success,
    FailedBlock failed) {
    ActionBody body;
    // The date comes from Tool at the moment of the call, so the same product can be answered
    // differently on another day.
    body.text("ProductID", ProductID).text("GoDate", Tool::getCuttentDate());
    // ImageWH travels as "Width" here but as "ImageWH" in getProductDateGenTuanTrip; the key
    // belongs to the action, not to the parameter.
    body.text("Width", ImageWH);
    postWithAction("/Api/MobileProduct530/GetFreeTrafficAndHotle", body.params(),
                   completion(
                       SuccessTest::MC1000,
                       [success](const RVHttpResponse& response) {
                           if (!success) return;
                           // This reference points into the response, or at the shared JSON null
                           // when no content was opened. It must not be kept beyond this callback.
                           const auto& data = response.data();
                           // Each field is looked up by its exact key, "ListHotelS" with its
                           // capital S included. The flight reader gets a JSON value through
                           // valueOrNull, while the other two take the lookup result itself.
                           success(
                               RVFlight::getFlightListWithArr(valueOrNull(jsonField(data, "ListFlights"))),
                               listOf(jsonField(data, "ListHotelS"), RVHotelModel::getModelWithDic),
                               RVOtherProduct::getOtherProductWithDic(jsonField(data, "OtherProduct")));
                       },
                       std::move(failed)));
}

// Hands over raw JSON instead of a model, so the caller has to know the shape of the notice list.
// The form key is "ProductId" here, where the other actions above send "ProductID".
void RVBusinessNetwork::GetNoticeWithProductID(const std::string& ProductID, const std::string& ProductType,
                                               ValuesBlock<JsonValue> success, FailedBlock failed) {
    ActionBody body;
    body.text("ProductId", ProductID).text("ProductType", ProductType);
    postWithAction("/Api/MobileProduct530/GetNotice", body.params(),
                   completion(
                       SuccessTest::MC1000,
                       [success](const RVHttpResponse& response) {
                           // Only the "List" part of the content is passed on. keepJson turns the
                           // lookup result into the JsonValue that the block takes.
                           if (success) success(keepJson(jsonField(response.data(), "List")));
                       },
                       std::move(failed)));
}

}  // namespace ravo
