/*
 * Turns a query's travel class and departure date into texts through fixed tables and date
 * patterns, keeping no state that changes between calls. One lookup reads the class id as a number
 * and the other compares its exact text, and their tables differ: "5" has a button title but no
 * class name.
 */
#include "home/ListPageTexts.h"

#include <utility>

#include "sys/DateFormatter.h"
#include "sys/NumberScan.h"

namespace ravo {

std::optional<std::string> travelClassName(const std::optional<std::string>& travelClassID) {
    // An absent id takes the same path as an empty text.
    switch (sys::intValue(travelClassID.value_or(""))) {
        case 0:
            return "搜索";
        case 1:
            return "出境游";
        case 2:
            return "国内游";
        case 3:
            return "周边游";
        case 4:
            return "当地游";
        case 238:
            return "邮轮";
        default:
            return std::nullopt;
    }
}

std::optional<std::string> destinationButtonTitle(const std::optional<std::string>& travelClassID) {
    static const std::pair<const char*, const char*> kTitles[] = {
        {"1", "出境目的地"}, {"2", "国内目的地"}, {"3", "周边目的地"}, {"4", "当地目的地"},
        {"5", "免签目的地"}, {"6", "周末目的地"}, {"238", "邮轮航线"}, {"9896", "海岛目的地"},
    };
    if (!travelClassID) return std::nullopt;
    for (const auto& [id, title] : kTitles) {
        if (*travelClassID == id) return title;
    }
    return std::nullopt;
}

std::optional<std::string> listPageDateFormat(const std::optional<std::string>& goDateCondition) {
    if (!goDateCondition) return std::nullopt;
    // Without a space, find gives npos and substr keeps the whole text.
    const std::string date = goDateCondition->substr(0, goDateCondition->find(' '));
    // The fuller pattern is tried first, so a text that names a day keeps it.
    if (auto day = sys::DateFormatter::parse(date, "yyyy年MM月dd日")) {
        return sys::DateFormatter::format(*day, "yyyy-MM-dd");
    }
    if (auto month = sys::DateFormatter::parse(date, "yyyy年MM月")) {
        return sys::DateFormatter::format(*month, "yyyy-MM");
    }
    return std::nullopt;
}

}  // namespace ravo
