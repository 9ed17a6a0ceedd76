#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "api/RVBSService.h"
#include "gfx/Geometry.h"
#include "model/PreferentailM.h"
#include "model/RVFTProductDetail.h"

namespace ravo {

struct RVFTProduct;
struct RVFlight;
struct RVHotelModel;
struct RVNoticeModel;
struct RVOtherProduct;
struct RVProductSimpleTrip;
struct UserReviewM;

// State and requests of one product shown in the group-tour or free-tour detail screen, shared
// by the screen, its cells and its discount panel for as long as the screen lives.
class RVProductService : public RVBSService {
public:
    std::optional<std::string> productId;
    // "跟团游" or "自由行", as the opener routed the product.
    std::optional<std::string> ravoProductClassId;
    std::optional<RVFTProductDetail> prodcut;
    // Which trip of the trip list the group-tour itinerary shows.
    std::uint64_t selectIndex = 0;
    // Per day of the shown trip, "yes" when expanded; absent until initBoolList().
    std::optional<std::vector<std::string>> spreadList;
    std::optional<std::vector<std::string>> loadList;
    // Frames of the itinerary's trip-variant buttons, as its cell measured them.
    std::optional<std::vector<gfx::Rect>> rectArray;
    // The discount rows, loaded once per service.
    std::vector<PreferentailM> costArray;
    // Height caches of the expanded and the collapsed day cells.
    std::map<std::string, std::string> heightDict;
    std::map<std::string, std::string> heightNoSpredDict;

    // New lists of `count` "no" each (every day collapsed).
    void initBoolList(std::uint64_t count);

    // New generation, arguments unchanged.
    void ProductWithProductID(const std::string& ProductID, const std::string& RavoTravelClassID,
                              const std::string& ProductPicWidth, const std::string& OtherPicWidth,
                              const std::string& UserID, ValuesBlock<RVFTProductDetail> success,
                              FailedBlock failed);
    // The trips and the short itinerary of `productId`.
    void ProductDateGenTuanTrip(
        const std::string& ImageWH,
        ValuesBlock<std::vector<RVFTProduct>, std::vector<std::vector<RVProductSimpleTrip>>> success,
        FailedBlock failed);
    void ProductZiYouTrip(const std::string& ProductID, const std::string& ImageWH,
                          ValuesBlock<std::vector<std::vector<RVFlight>>, std::vector<RVHotelModel>,
                                      std::optional<RVOtherProduct>>
                              success,
                          FailedBlock failed);
    // Marked new explicitly; the notices arrive as models, in reply order.
    void GetNoticeWithProductID(const std::string& ProductID, const std::string& ProductType,
                                ValuesBlock<std::vector<RVNoticeModel>> success, FailedBlock failed);
    // Old generation from here on, with the session's user id and token.
    void TalkBackListWithStartIndex(std::uint64_t StartIndex, const std::string& ProductID,
                                    std::uint64_t Count, const std::string& UserCommentImgHeight,
                                    const std::string& UserCommentImgWidth,
                                    ValuesBlock<std::vector<UserReviewM>> success, FailedBlock failed);
    void guanzhuWithProductID(const std::string& ProductID, SuccessBlock success, FailedBlock failed);
    void CancelGuanzhuWithProductID(const std::string& ProductID, SuccessBlock success, FailedBlock failed);
    // Sends `productId` and `ravoProductClassId`; the argument is not used.
    void PreferentialWithravoProductClassId(const std::string& classId,
                                            ValuesBlock<std::vector<PreferentailM>> success,
                                            FailedBlock failed);
};

}  // namespace ravo
