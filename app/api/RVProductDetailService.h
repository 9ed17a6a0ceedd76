#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <optional>
#include <string>
#include <vector>

#include "api/RVBSService.h"
#include "api/RVMyHomeService.h"
#include "foundation/JsonValue.h"
#include "model/PreferentailM.h"
#include "model/ProductCost.h"
#include "model/ProductDetail.h"
#include "model/RVHotelList.h"
#include "model/RVTemaiProductDetail5_3.h"
#include "model/RVTraffic5_3.h"
#include "model/TravelLine.h"
#include "model/Travels.h"
#include "model/UserReviewM.h"

namespace ravo {

// The service that travels with a product once the user leaves the list: the state the
// departure, booking, payment, special-sale and info screens hand to one another, the product
// requests of the old generation (session fields or the service's own product added), the
// special-sale requests, the payment-host requests with their pay token, and the parameters the
// app adds to the agency's web-page addresses. A special-sale detail reply is stored in its service
// whatever owns it (one made with std::make_shared is kept alive until then), unless the service
// is gone by then.
class RVProductDetailService : public RVBSService,
                               public std::enable_shared_from_this<RVProductDetailService> {
public:
    // Whether the recommendation-reason row of the older product screens is expanded.
    bool ClickMoreCell = false;
    // Set when every booking-note row has been measured, just before the reload that applies it.
    bool endReload = false;
    // Carried along for the order screens; read by nothing here.
    std::shared_ptr<RVMyHomeService> homeService;
    std::optional<std::string> productId;
    // "跟团游" or "自由行" where the detail screens set it.
    std::optional<std::string> RavoTravelClassID;
    // The older product detail.
    std::optional<ProductDetail> product;
    std::optional<TravelLine> traveLines;
    // The cost explanation's rows as the reply holds them.
    std::optional<std::vector<JsonValue>> CostArrayList;
    std::optional<std::vector<ProductCost>> BookingArrayList = std::vector<ProductCost>{};
    // Measured height of each booking-note row: row number "%ld" -> height "%lf".
    std::optional<std::map<std::string, std::string>> bookHightList;
    std::vector<UserReviewM> UserReviewArrayList;
    std::vector<PreferentailM> PrefernentialArrayList;
    std::optional<std::vector<RVHotelList>> hotelDataList;
    std::optional<std::vector<RVTraffic5_3>> trfficList;
    std::optional<RVTemaiProductDetail5_3> tProductDetail;
    // The chosen special-sale departure.
    std::optional<Travels> travels;
    // Address of the page the next web-page host opens (after getWebParamsString()).
    std::optional<std::string> infoStr;

    // --- Product requests: old generation ---
    void ProductWithProductID(const std::string& ProductID, const std::string& RavoTravelClassID,
                              const std::string& ProductPicWidth, const std::string& OtherPicWidth,
                              const std::string& UserID, ValuesBlock<ProductDetail> success,
                              FailedBlock failed);
    void guanzhuWithProductID(const std::string& ProductID, SuccessBlock success, FailedBlock failed);
    void CancelGuanzhuWithProductID(const std::string& ProductID, SuccessBlock success, FailedBlock failed);
    // The departures of `productId`.
    void TravelLinesWithSuccessBlock(ValuesBlock<TravelLine> success, FailedBlock failed);
    // The booking notes of `productId`; the class flag is "1" for a group-tour `product`.
    void costWithSuccessBlock(ValuesBlock<std::vector<ProductCost>> success, FailedBlock failed);
    void ExplanationOfCostWithBlock(ValuesBlock<JsonValue> success, FailedBlock failed);
    // The discount rules of `product`. A failure calls neither block: `failed` is never called.
    void PreferentialWithSuccessBlock(ValuesBlock<std::vector<PreferentailM>> success, FailedBlock failed);
    void TalkBackListWithStartIndex(std::uint64_t StartIndex, const std::string& ProductID,
                                    std::uint64_t Count, const std::string& UserCommentImgHeight,
                                    const std::string& UserCommentImgWidth,
                                    ValuesBlock<std::vector<UserReviewM>> success, FailedBlock failed);
    void getHotalWithTripId(const std::string& TripId, const std::string& goDate, std::uint64_t width,
                            std::uint64_t DateType, ValuesBlock<std::vector<RVHotelList>> success,
                            FailedBlock failed);
    void GetFlightWithTripId(const std::string& TripId, const std::string& goDate, std::uint64_t presonnum,
                             std::uint64_t childnum, ValuesBlock<std::vector<RVTraffic5_3>> success,
                             FailedBlock failed);
    // A list holding the visa notes of `productId`.
    void visDetailSuccessBlock(ValuesBlock<std::vector<JsonValue>> success, FailedBlock failed);

    // --- Special sale: new generation, with the session's user id and token ---
    // Stores the special-sale product of `productId` in `tProductDetail`, then calls `success`.
    void TemaiProductWithImageWidth(const std::string& ImageWidth, const std::string& ImageHeight,
                                    SuccessBlock success, FailedBlock failed);
    // Success hands on a list whose first element holds "CutNum", "PersonNum", "TravelTypeName".
    void TemaiCutNumWithGoDate(const std::string& GoDate, const std::string& ProductID,
                               ValuesBlock<JsonValue> success, FailedBlock failed);
    // `Tourist` is a list of traveller objects. Success hands on the new order's object
    // ("OrderId", "orderCode", "ProductName", "prepayMent").
    void SubmitOrderWithGoDate(const std::string& GoDate, const std::string& ProductID,
                               const std::string& StartCity, const std::string& BuyNum,
                               const nlohmann::json& Tourist, const std::string& ConnectName,
                               const std::string& ConnectMobile, const std::string& UserID,
                               ValuesBlock<JsonValue> success, FailedBlock failed);

    // --- Payment host, each request with a fresh time stamp and pay token ---
    // The WeChat Pay and Alipay configurations, placed on the session before `success`.
    void payInfos(const std::string& IsOrvex, const std::string& PayType, const std::string& isSSL,
                  SuccessBlock success, FailedBlock failed);
    // UnionPay's payment data.
    void payUnionpay(const std::string& IsOrvex, const std::string& PayType, const std::string& isSSL,
                     const std::string& OutOrderCode, ValuesBlock<JsonValue> success, FailedBlock failed);

    // --- Web-page addresses (plain text: nothing is percent-encoded or decoded) ---
    // The address a web-page host loads for `url`: the app and user parameters merged in,
    // "rd=@" given a random value, "para=def" handled as the pages expect.
    static std::string getWebParamsString(const std::string& url);
    // Whether an address counts as already carrying the app's parameters.
    static bool getURLPatamsState(const std::string& url);
    // Product id, type number and any further pieces of an address containing "/AppDetail";
    // an empty list when the address does not have that shape.
    static std::vector<std::string> subStringWithUrl(const std::string& url);
    // The address with the app web parameters and "userid" and "t" merged into its query.
    static std::string getParamsListString(const std::string& url);
    // The address with "&t=" and the enciphered user id appended unless it holds "t=" already.
    static std::string checkH5tStr(const std::string& url);
    // The name=value pairs of a query; pieces without exactly one "=" are skipped, a later
    // name replaces an earlier one.
    static std::map<std::string, std::string> dictionaryWithUrlStr(const std::string& query);
    // Whether the query names one of "version", "source", "channel", "phoneid", "city",
    // "userid", "t" (ignoring case).
    static bool isExist(const std::string& url);

private:
    // Expires with the service, so a reply never writes into a service that is gone.
    const std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

}  // namespace ravo
