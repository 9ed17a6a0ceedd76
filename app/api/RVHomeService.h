#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "api/RVBSService.h"
#include "model/RVListPgeModel.h"
#include "model/RVPreDestination.h"

namespace ravo {

struct RVDestinationClass;
struct RVProductDetailList;

// Service of the home, search and product-list screens: the product-list query they share, the
// destination groups of the destination sheet, three product requests (all new generation) and
// the search screen's history matching. One instance per tab lives for the whole run.
class RVHomeService : public RVBSService {
public:
    // The current product-list query; screens replace it with a fresh one before opening a list.
    RVListPgeModel listPageModel;
    // Absent until the list page first loads its destination groups.
    std::optional<std::vector<RVPreDestination>> listPageCityList;

    // SearchProductByCondition with the arguments unchanged.
    void productListWithSubjectCondition(
        const std::string& SubjectCondition, std::uint64_t Count, const std::string& Keyword,
        const std::string& ProductTypeCondition, const std::string& SearchContent, std::uint64_t OrderBy,
        std::uint64_t PriceRangeID, const std::string& GoDateCondition, std::uint64_t QueryType,
        std::uint64_t TravelClassID, std::uint64_t Days, std::uint64_t DayRangeID, std::uint64_t StartIndex,
        const std::vector<std::string>& ReqImageSize, const std::string& StartCity,
        ValuesBlock<std::vector<RVProductDetailList>> success, FailedBlock failed);
    // GetExtendSearchList.
    void searchCityWithTravelClassType(const std::string& TravelClassType, const std::string& SearchContent,
                                       ValuesBlock<std::vector<RVDestinationClass>> success,
                                       FailedBlock failed);
    // GetDestinationClass.
    void DestinationWithWidth(const std::string& Width, const std::string& NavLinkID,
                              const std::string& RavoTravelClassID, const std::string& SavDate,
                              ValuesBlock<std::vector<RVPreDestination>> success, FailedBlock failed);

    // The search suggestions for `text` among the history `dataList`, in history order. A text
    // without Chinese matches an entry ignoring case: a Chinese entry through its full pinyin or
    // else its pinyin initials, any other entry directly; a text with Chinese matches entries
    // that contain it. An empty text matches nothing.
    static std::vector<std::string> searchDataList(const std::string& text,
                                                   const std::vector<std::string>& dataList);
    // Whether some entry equals the text exactly (case-sensitive).
    static bool isContentDatas(const std::string& text, const std::vector<std::string>& dataList);
    // Numbers of the travel-class names ("出境游" 3 and 1); 0 for any other text.
    static std::uint64_t getImageIndex(const std::string& text);
    static std::uint64_t getclassType(const std::string& text);
};

}  // namespace ravo
