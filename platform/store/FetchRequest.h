#pragma once

#include <optional>
#include <string>
#include <vector>

#include "store/Predicate.h"

namespace store {

struct SortKey {
    std::string key;
    bool ascending = true;
};

// Which objects of one entity to fetch, and in which order. Sort keys apply first key first and
// compare the bytes of the UTF-8 text, absent values first when ascending and last when
// descending; objects equal on every key keep the order in which they were inserted. Offset and
// limit apply only when greater than 0.
struct FetchRequest {
    std::string entity{};
    std::optional<Predicate> predicate{};
    std::vector<SortKey> sortKeys{};
    int offset = 0;
    int limit = 0;
};

}  // namespace store
