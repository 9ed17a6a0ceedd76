#pragma once

#include <optional>
#include <string>

// Texts of the product list page that follow from its query: the travel-class names, the
// destination button's title and the departure date as the product search takes it.
namespace ravo {

// The class name by the id's integer value: 0 "搜索", 1 "出境游", 2 "国内游", 3 "周边游", 4 "当地游",
// 238 "邮轮"; none for any other class.
std::optional<std::string> travelClassName(const std::optional<std::string>& travelClassID);

// The destination button's title by the exact id text ("1" "出境目的地", "238" "邮轮航线", ...);
// none where the button keeps its own title.
std::optional<std::string> destinationButtonTitle(const std::optional<std::string>& travelClassID);

// The departure-date text of the filter sheet as the search takes it: a day ("2015年6月18日   星期四")
// as "2015-06-18", a month ("2015年6月") as "2015-06"; none for "不限", no text or anything else.
std::optional<std::string> listPageDateFormat(const std::optional<std::string>& goDateCondition);

}  // namespace ravo
