#pragma once

#include <string>

#include "foundation/JsonValue.h"

namespace ravo {

// One review of a product.
struct UserReviewM {
    // List of photo dictionaries with "Url".
    JsonValue CommentImages;
    std::string Satisfaction;
    std::string SatisfactionDetail;
    std::string TalkBackContent;
    std::string TalkBackTime;
    std::string UserName;

    static UserReviewM productUserReviewWithDict(const nlohmann::json& dict);
};

}  // namespace ravo
