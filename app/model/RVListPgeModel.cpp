#include "model/RVListPgeModel.h"

namespace ravo {
namespace {

bool hasText(const std::optional<std::string>& text) {
    return text && !text->empty();
}

}  // namespace

std::string RVListPgeModel::searchContent() const {
    if (hasText(searchKeyword)) return *searchKeyword;
    const std::optional<std::string>& fallback = destination == "全部" ? preDestination : destination;
    const std::optional<std::string>& base = hasText(searchStr) ? searchStr : fallback;
    // An empty search goes out as a single space, never as an empty text.
    return hasText(base) ? *base : " ";
}

}  // namespace ravo
