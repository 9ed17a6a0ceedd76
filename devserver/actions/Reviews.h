#pragma once

#include <nlohmann/json.hpp>

#include "devserver/core/Context.h"

namespace devserver {

// A product's reviews as the review list sends them: comments written through the app first
// (newest first), then the fixture's reviews; photos as addresses under "CommentImages"."Url".
nlohmann::json productReviews(const Product& product, const Context& context);

}  // namespace devserver
