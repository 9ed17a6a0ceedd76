#pragma once

#include <compare>
#include <cstdint>
#include <string>

namespace store {

// Names one stored object across contexts and threads. Keys are unique within a store file
// and never reused while it is open.
struct ObjectId {
    std::string entity;
    std::int64_t key = 0;

    auto operator<=>(const ObjectId&) const = default;
};

}  // namespace store
