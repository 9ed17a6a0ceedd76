#pragma once

#include <memory>
#include <nlohmann/json_fwd.hpp>

namespace ravo {

// A reply value kept unconverted (a list stays a list, a number a number, JSON null the
// null value). A null pointer means the key was missing.
using JsonValue = std::shared_ptr<const nlohmann::json>;

}  // namespace ravo
