/*
 * Forwards the home and search screens' requests to the network object and answers their local
 * questions without a request. The three request methods add no logic: arguments and blocks go
 * straight through, and replies reach the caller's blocks directly. History matching compares text
 * as typed or through pinyin, depending on which side contains Chinese. The travel-class numbers
 * come from one constant table that both number lookups share, so a class is added or changed in a
 * single place.
 */
#include "api/RVHomeService.h"

#include <algorithm>
#include <array>

#include "model/RVDestinationClass.h"
#include "model/RVProductDetailList.h"
#include "sys/Pinyin.h"
#include "sys/Text.h"

namespace ravo {
namespace {

struct TravelClassNumbers {
    const char* name;
    std::uint64_t imageIndex;
    std::uint64_t classType;
};

// The two numbers are independent and must not be swapped: "周边游" has image 1 and class 3, "出境游"
// image 3 and class 1, while the other rows happen to hold equal pairs. Rows are found by name, so
// their order is free, but a repeated name would hide the later row.
constexpr std::array<TravelClassNumbers, 8> kTravelClasses{{
    {"周边游", 1, 3},
    {"出境游", 3, 1},
    {"国内游", 2, 2},
    {"定制游", 7, 7},
    {"邮轮游", 4, 4},
    {"当地游", 5, 5},
    {"签证", 8, 8},
    {"特卖会", 6, 6},
}};

// Compares the whole name exactly. The pointer returned leads into the constant table and stays
// valid for the whole run; null means an unknown name, which both callers turn into 0.
const TravelClassNumbers* travelClassNamed(const std::string& text) {
    const auto found = std::find_if(kTravelClasses.begin(), kTravelClasses.end(),
                                    [&](const TravelClassNumbers& entry) { return text == entry.name; });
    return found == kTravelClasses.end() ? nullptr : &*found;
}

// A Chinese entry is found by a Latin text through its full pinyin, or failing that its initials.
bool pinyinMatches(const std::string& entry, const std::string& text) {
    // The initials are worked out only when the full pinyin fails. For "北京", "bei" is found in the
    // full form, while "bj" needs the initials.
    return sys::containsIgnoringCase(sys::Pinyin::full(entry), text) ||
           sys::containsIgnoringCase(sys::Pinyin::initials(entry), text);
}

}  // namespace

void RVHomeService::productListWithSubjectCondition(
    const std::string& SubjectCondition, std::uint64_t Count, const std::string& Keyword,
    const std::string& ProductTypeCondition, const std::string& SearchContent, std::uint64_t OrderBy,
    std::uint64_t PriceRangeID, const std::string& GoDateCondition, std::uint64_t QueryType,
    std::uint64_t TravelClassID, std::uint64_t Days, std::uint64_t DayRangeID, std::uint64_t StartIndex,
    const std::vector<std::string>& ReqImageSize, const std::string& StartCity,
    ValuesBlock<std::vector<RVProductDetailList>> success, FailedBlock failed) {
    // Many neighbouring arguments share a type, such as the numbers from TravelClassID to
    // StartIndex, so the compiler will not notice two of them changing places. Keep this order in
    // step with the network method.
    network.getproductListWithSubjectCondition(
        SubjectCondition, Count, Keyword, ProductTypeCondition, SearchContent, OrderBy, PriceRangeID,
        GoDateCondition, QueryType, TravelClassID, Days, DayRangeID, StartIndex, ReqImageSize, StartCity,
        std::move(success), std::move(failed));
}

void RVHomeService::searchCityWithTravelClassType(const std::string& TravelClassType,
                                                  const std::string& SearchContent,
                                                  ValuesBlock<std::vector<RVDestinationClass>> success,
                                                  FailedBlock failed) {
    network.getSearchCityWithTravelClassType(TravelClassType, SearchContent, std::move(success),
                                             std::move(failed));
}

// Width, NavLinkID, RavoTravelClassID and SavDate are all strings, so their order is the only
// thing that tells them apart.
void RVHomeService::DestinationWithWidth(const std::string& Width, const std::string& NavLinkID,
                                         const std::string& RavoTravelClassID, const std::string& SavDate,
                                         ValuesBlock<std::vector<RVPreDestination>> success,
                                         FailedBlock failed) {
    network.getDestinationWithWidth(Width, NavLinkID, RavoTravelClassID, SavDate, std::move(success),
                                    std::move(failed));
}

std::vector<std::string> RVHomeService::searchDataList(const std::string& text,
                                                       const std::vector<std::string>& dataList) {
    // Depends on the typed text alone, so it is worked out once before the loop.
    const bool chineseText = sys::containsChinese(text);
    std::vector<std::string> found;
    for (const auto& entry : dataList) {
        // Pinyin is used only for a Latin text against an entry with Chinese. With the history
        // "上海" and "Shanghai", the text "shang" finds the first through pinyin and the second
        // directly, while "上" finds only the first. An entry mixing both scripts also takes the
        // pinyin way.
        const bool matches = !chineseText && sys::containsChinese(entry)
                                 ? pinyinMatches(entry, text)
                                 : sys::containsIgnoringCase(entry, text);
        // Entries are copied as they stand, so a duplicate in the history appears twice in the
        // result.
        if (matches) found.push_back(entry);
    }
    return found;
}

// Unlike searchDataList this uses neither case folding nor pinyin: "paris" is not found in a list
// holding "Paris". An empty text is found only if the list holds an empty entry.
bool RVHomeService::isContentDatas(const std::string& text, const std::vector<std::string>& dataList) {
    return std::find(dataList.begin(), dataList.end(), text) != dataList.end();
}

// 0 can mean "unknown" because the table's numbers start at 1. A new row must not use 0.
std::uint64_t RVHomeService::getImageIndex(const std::string& text) {
    const auto* entry = travelClassNamed(text);
    return entry ? entry->imageIndex : 0;
}

// Reads the other column of the same row: "国内游" gives 2 here as well as in getImageIndex, but
// "出境游" gives 1 here and 3 there.
std::uint64_t RVHomeService::getclassType(const std::string& text) {
    const auto* entry = travelClassNamed(text);
    return entry ? entry->classType : 0;
}

}  // namespace ravo
