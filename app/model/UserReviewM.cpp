/*
 * Builds one product review. The photo list stays JsonValue because it holds dictionaries, while
 * the other five fields become plain strings, so Satisfaction needs parsing before use as a
 * number.
 */
#include "model/UserReviewM.h"

#include "foundation/JsonRead.h"

namespace ravo {

UserReviewM UserReviewM::productUserReviewWithDict(const nlohmann::json& dict) {
    UserReviewM model;
    model.CommentImages = asIsField(dict, "CommentImages");
    model.Satisfaction = formattedField(dict, "Satisfaction");
    model.SatisfactionDetail = formattedField(dict, "SatisfactionDetail");
    model.TalkBackContent = formattedField(dict, "TalkBackContent");
    model.TalkBackTime = formattedField(dict, "TalkBackTime");
    model.UserName = formattedField(dict, "UserName");
    return model;
}

}  // namespace ravo
