/*
 * Carries out the requests of the product, special-sale and payment screens by adding what the
 * caller leaves out and passing them on. Product requests go through oldInterface(), special-sale
 * ones through newInterface() and payment ones through network. The session's user id and token
 * and the service's own productId and product fill the gaps, so those fields must be set before
 * the calls that read them. Replies go straight to the caller's blocks, except the special-sale
 * detail, which is stored in the service first. Payment requests also carry a token computed over
 * their time stamp and values.
 */
#include "api/RVProductDetailService.h"

#include <nlohmann/json.hpp>

#include "api/DesEncrypt.h"
#include "api/RVNetWorkUils.h"
#include "foundation/Conversion.h"
#include "foundation/DateTexts.h"
#include "foundation/JsonRead.h"
#include "foundation/Settings.h"
#include "sys/Bundle.h"
#include "sys/Device.h"
#include "sys/Text.h"

namespace ravo {
namespace {

// The pay token the payment host checks: the time stamp, the device and app values, then the
// request's own values, each "(null)" when absent, lower-cased and enciphered with the pay key.
std::string payToken(const std::string& timestamp, std::initializer_list<std::string> payValues) {
    // The order of the pieces is part of the token. On an iPhone before system 7 with no device id
    // and app version "1.0", the time stamp is followed by "0(null)(null)11.02" and then the
    // request's values; "PhoneIdfa" is absent there because getParamsList() writes "PhoneMac"
    // instead.
    const nlohmann::json common = RVNetWorkUils::getParamsList();
    std::string plain = timestamp + formatted(jsonField(common, "ClientSource")) +
                        formatted(RVNetWorkUils::getDevicephoneId()) +
                        formatted(jsonField(common, "PhoneIdfa")) + (sys::Device::isPad() ? "3" : "1") +
                        sys::Bundle::shortVersionString() + formatted(jsonField(common, "StartCity"));
    // Nothing separates the values, so the caller's order decides the text: {"1", "0"} adds "10",
    // {"0", "1"} adds "01".
    for (const auto& value : payValues) plain += value;
    // Lower-casing covers the whole text, device id and order code included. When enciphering
    // yields nothing the token is empty, and the callers still send their request with it.
    return DesEncrypt::TripleDES(sys::lowercase(plain), DesOperation::Encrypt, Settings::current().desKeyPay)
        .value_or("");
}

}  // namespace

// Uses only the caller's values: productId and product are neither read nor changed, so keeping
// the reply in product is up to the success block.
void RVProductDetailService::ProductWithProductID(const std::string& ProductID,
                                                  const std::string& RavoTravelClassID,
                                                  const std::string& ProductPicWidth,
                                                  const std::string& OtherPicWidth, const std::string& UserID,
                                                  ValuesBlock<ProductDetail> success, FailedBlock failed) {
    oldInterface().getProductWithProductID(ProductID, RavoTravelClassID, ProductPicWidth, OtherPicWidth,
                                           UserID, std::move(success), std::move(failed));
}

void RVProductDetailService::guanzhuWithProductID(const std::string& ProductID, SuccessBlock success,
                                                  FailedBlock failed) {
    // The product comes from the argument, not from productId, while the user is whoever the
    // session holds at the time of the call.
    oldInterface().guanzhuWithProductID(ProductID, sessionUserID(), sessionToken(), std::move(success),
                                        std::move(failed));
}

void RVProductDetailService::CancelGuanzhuWithProductID(const std::string& ProductID, SuccessBlock success,
                                                        FailedBlock failed) {
    oldInterface().cancelguanzhuWithProductID(ProductID, sessionUserID(), sessionToken(), std::move(success),
                                              std::move(failed));
}

void RVProductDetailService::TravelLinesWithSuccessBlock(ValuesBlock<TravelLine> success,
                                                         FailedBlock failed) {
    // An unset productId turns into an empty string and the request is still made; the cost,
    // explanation, visa and special-sale detail requests treat it the same way.
    oldInterface().TravelLinesWithProductId(productId.value_or(""), sessionUserID(), sessionToken(),
                                            std::move(success), std::move(failed));
}

void RVProductDetailService::costWithSuccessBlock(ValuesBlock<std::vector<ProductCost>> success,
                                                  FailedBlock failed) {
    // The flag follows the class name inside the older detail, not the service's own
    // RavoTravelClassID. With no product, or with another class such as "自由行", it is "0", so a
    // group tour needs its product loaded before this call.
    const bool groupTour = product && product->RavoTravelClass == "跟团游";
    oldInterface().costWithProductID(productId.value_or(""), groupTour ? "1" : "0", std::move(success),
                                     std::move(failed));
}

void RVProductDetailService::ExplanationOfCostWithBlock(ValuesBlock<JsonValue> success, FailedBlock failed) {
    oldInterface().ExplanationOfCostWithProductID(productId.value_or(""), std::move(success),
                                                  std::move(failed));
}

void RVProductDetailService::PreferentialWithSuccessBlock(ValuesBlock<std::vector<PreferentailM>> success,
                                                          FailedBlock /*failed*/) {
    // Both ids are taken from product, so productId plays no part, and an unset product sends two
    // empty strings.
    const std::string tripId = product ? product->ProductID : "";
    const std::string classId = product ? product->RavoTravelClassID : "";
    oldInterface().PreferentialWithtripid(tripId, classId, std::move(success), nullptr);
}

void RVProductDetailService::TalkBackListWithStartIndex(std::uint64_t StartIndex,
                                                        const std::string& ProductID, std::uint64_t Count,
                                                        const std::string& UserCommentImgHeight,
                                                        const std::string& UserCommentImgWidth,
                                                        ValuesBlock<std::vector<UserReviewM>> success,
                                                        FailedBlock failed) {
    // StartIndex and Count pass through unchanged. The service keeps no paging position and does
    // not add the reply to UserReviewArrayList, so the caller has to do both.
    oldInterface().GetTalkBackListWithuserId(sessionUserID(), sessionToken(), StartIndex, ProductID, Count,
                                             UserCommentImgHeight, UserCommentImgWidth, std::move(success),
                                             std::move(failed));
}

// This request and the flight request after it leave hotelDataList and trfficList as they are;
// filling them is up to the caller's block.
void RVProductDetailService::getHotalWithTripId(const std::string& TripId, const std::string& goDate,
                                                std::uint64_t width, std::uint64_t DateType,
                                                ValuesBlock<std::vector<RVHotelList>> success,
                                                FailedBlock failed) {
    oldInterface().getHotalWithTripId(TripId, goDate, width, DateType, std::move(success), std::move(failed));
}

void RVProductDetailService::GetFlightWithTripId(const std::string& TripId, const std::string& goDate,
                                                 std::uint64_t presonnum, std::uint64_t childnum,
                                                 ValuesBlock<std::vector<RVTraffic5_3>> success,
                                                 FailedBlock failed) {
    oldInterface().GetFlightWithTripId(TripId, goDate, presonnum, childnum, std::move(success),
                                       std::move(failed));
}

void RVProductDetailService::visDetailSuccessBlock(ValuesBlock<std::vector<JsonValue>> success,
                                                   FailedBlock failed) {
    oldInterface().visDetailProductID(productId.value_or(""), std::move(success), std::move(failed));
}

void RVProductDetailService::TemaiProductWithImageWidth(const std::string& ImageWidth,
                                                        const std::string& ImageHeight, SuccessBlock success,
                                                        FailedBlock failed) {
    // A service owned by a shared pointer is held until the reply has been stored; any other is
    // written to while it lives.
    auto hold = weak_from_this().lock();
    // The block owns `hold`, so a shared service lives at least as long as the block does. For a
    // service without a shared owner `hold` is null, and only the weak reference to alive_ tells
    // the block whether `this` may still be used.
    newInterface().getTemaiProductWithProductID(
        productId.value_or(""), ImageWidth, ImageHeight, sessionUserID(), sessionToken(),
        [this, hold = std::move(hold), alive = std::weak_ptr<bool>(alive_),
         success = std::move(success)](const RVTemaiProductDetail5_3& detail) {
            // The test has to come before the assignment, because the captured `this` may point to
            // a destroyed service.
            if (!alive.expired()) tProductDetail = detail;
            // Runs after the store, so the block can read the new tProductDetail. It also runs
            // when the service is gone and nothing was stored, so it must not count on the service
            // itself.
            if (success) success();
        },
        std::move(failed));
}

void RVProductDetailService::TemaiCutNumWithGoDate(const std::string& GoDate, const std::string& ProductID,
                                                   ValuesBlock<JsonValue> success, FailedBlock failed) {
    newInterface().getTemaiCutNumWithGoDate(GoDate, ProductID, sessionUserID(), sessionToken(),
                                            std::move(success), std::move(failed));
}

void RVProductDetailService::SubmitOrderWithGoDate(const std::string& GoDate, const std::string& ProductID,
                                                   const std::string& StartCity, const std::string& BuyNum,
                                                   const nlohmann::json& Tourist,
                                                   const std::string& ConnectName,
                                                   const std::string& ConnectMobile,
                                                   const std::string& UserID, ValuesBlock<JsonValue> success,
                                                   FailedBlock failed) {
    // The user id is the caller's but the token is the session's, so the two match only when the
    // caller passes the signed-in user's id.
    newInterface().submitTemaiOrderWithGoDate(GoDate, ProductID, StartCity, BuyNum, Tourist, ConnectName,
                                              ConnectMobile, UserID, sessionToken(), std::move(success),
                                              std::move(failed));
}

void RVProductDetailService::payInfos(const std::string& IsOrvex, const std::string& PayType,
                                      const std::string& isSSL, SuccessBlock success, FailedBlock failed) {
    const std::string timestamp = dateFormatToNSStringCategory();
    // One time stamp goes into both the token and the request; asking for the time twice could
    // give two different texts, and the token would no longer match the stamp sent with it. The
    // token takes PayType before IsOrvex, the reverse of the parameter order, and isSSL stays out
    // of it.
    network.getPayInfos(IsOrvex, PayType, payToken(timestamp, {PayType, IsOrvex}), timestamp, isSSL,
                        std::move(success), std::move(failed));
}

void RVProductDetailService::payUnionpay(const std::string& IsOrvex, const std::string& PayType,
                                         const std::string& isSSL, const std::string& OutOrderCode,
                                         ValuesBlock<JsonValue> success, FailedBlock failed) {
    const std::string timestamp = dateFormatToNSStringCategory();
    // OutOrderCode comes last in the token text, which ties the token to this one order, so a
    // token made for payInfos() does not fit here even with the same time stamp.
    network.payUnionpay(IsOrvex, PayType, payToken(timestamp, {PayType, IsOrvex, OutOrderCode}), timestamp,
                        isSSL, OutOrderCode, std::move(success), std::move(failed));
}

}  // namespace ravo
