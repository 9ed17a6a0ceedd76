/*
 * Passes the detail screen's requests on to `network`, newInterface() or oldInterface(), together
 * with the caller's callbacks. Replies travel only through those callbacks: no request here writes
 * a reply into the service's fields, so keeping one is up to the caller. The group-tour trips and
 * the discounts take the product from `productId` instead of an argument, so it has to be set
 * before they are requested.
 */
#include "api/RVProductService.h"

#include "model/RVFTProduct.h"
#include "model/RVFlight.h"
#include "model/RVHotelModel.h"
#include "model/RVNoticeModel.h"
#include "model/RVOtherProduct.h"
#include "model/RVProductSimpleTrip.h"
#include "model/UserReviewM.h"

namespace ravo {

// Both lists are replaced together and get the same length, so an index valid in one is valid in
// the other: a count of 3 gives three "no" in each. Earlier marks are lost. A count of 0 leaves
// the lists present but empty, unlike the absent state before the first call.
void RVProductService::initBoolList(std::uint64_t count) {
    spreadList = std::vector<std::string>(count, "no");
    loadList = std::vector<std::string>(count, "no");
}

void RVProductService::ProductWithProductID(const std::string& ProductID,
                                            const std::string& RavoTravelClassID,
                                            const std::string& ProductPicWidth,
                                            const std::string& OtherPicWidth, const std::string& UserID,
                                            ValuesBlock<RVFTProductDetail> success, FailedBlock failed) {
    network.getProductWithProductID1(ProductID, RavoTravelClassID, ProductPicWidth, OtherPicWidth, UserID,
                                     std::move(success), std::move(failed));
}

void RVProductService::ProductDateGenTuanTrip(
    const std::string& ImageWH,
    ValuesBlock<std::vector<RVFTProduct>, std::vector<std::vector<RVProductSimpleTrip>>> success,
    FailedBlock failed) {
    // An unset `productId` doesn't stop the request; the fallback text is sent in its place and
    // the outcome still arrives through the callbacks.
    network.getProductDateGenTuanTrip(productId.value_or(""), ImageWH, std::move(success), std::move(failed));
}

void RVProductService::ProductZiYouTrip(
    const std::string& ProductID, const std::string& ImageWH,
    ValuesBlock<std::vector<std::vector<RVFlight>>, std::vector<RVHotelModel>, std::optional<RVOtherProduct>>
        success,
    FailedBlock failed) {
    network.getProductZiYouTrip(ProductID, ImageWH, std::move(success), std::move(failed));
}

void RVProductService::GetNoticeWithProductID(const std::string& ProductID, const std::string& ProductType,
                                              ValuesBlock<std::vector<RVNoticeModel>> success,
                                              FailedBlock failed) {
    newInterface().GetNoticeWithProductID(
        ProductID, ProductType,
        [success = std::move(success)](const JsonValue& list) {
            // A reply without a list reaches the caller as an empty vector, not through `failed`.
            // The check allows an empty `success`.
            if (success)
                success(list ? RVNoticeModel::arrNoticeWithArr(*list) : std::vector<RVNoticeModel>{});
        },
        std::move(failed));
}

void RVProductService::TalkBackListWithStartIndex(std::uint64_t StartIndex, const std::string& ProductID,
                                                  std::uint64_t Count,
                                                  const std::string& UserCommentImgHeight,
                                                  const std::string& UserCommentImgWidth,
                                                  ValuesBlock<std::vector<UserReviewM>> success,
                                                  FailedBlock failed) {
    // User id and token are read from the session at the moment of the call, so a page requested
    // after a change of login goes out under the new user.
    oldInterface().GetTalkBackListWithuserId(sessionUserID(), sessionToken(), StartIndex, ProductID, Count,
                                             UserCommentImgHeight, UserCommentImgWidth, std::move(success),
                                             std::move(failed));
}

void RVProductService::guanzhuWithProductID(const std::string& ProductID, SuccessBlock success,
                                            FailedBlock failed) {
    oldInterface().guanzhuWithProductID(ProductID, sessionUserID(), sessionToken(), std::move(success),
                                        std::move(failed));
}

void RVProductService::CancelGuanzhuWithProductID(const std::string& ProductID, SuccessBlock success,
                                                  FailedBlock failed) {
    oldInterface().cancelguanzhuWithProductID(ProductID, sessionUserID(), sessionToken(), std::move(success),
                                              std::move(failed));
}

void RVProductService::PreferentialWithravoProductClassId(const std::string& /*classId*/,
                                                          ValuesBlock<std::vector<PreferentailM>> success,
                                                          FailedBlock failed) {
    // Both values come from the service's fields, so a caller that passes another class id still
    // gets the discounts for `ravoProductClassId`.
    oldInterface().PreferentialWithtripid(productId.value_or(""), ravoProductClassId.value_or(""),
                                          std::move(success), std::move(failed));
}

}  // namespace ravo
