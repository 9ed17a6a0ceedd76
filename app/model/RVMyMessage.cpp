/*
 * Copies one message object into a model without converting its values, which leaves any
 * difference between numbers and texts in the reply to the code that reads the fields.
 */
#include "model/RVMyMessage.h"

#include "foundation/JsonRead.h"

namespace ravo {

RVMyMessage RVMyMessage::myMessageWithDict(const nlohmann::json& dict) {
    RVMyMessage model;
    model.ActivityType = asIsField(dict, "ActivityType");
    model.ActivityTypeIconUrl = asIsField(dict, "ActivityTypeIconUrl");
    model.ID = asIsField(dict, "ID");
    // No number conversion happens here, so code that compares the value with 3 has to convert it
    // first.
    model.JumpType = asIsField(dict, "JumpType");
    model.NoticeBoardContent = asIsField(dict, "NoticeBoardContent");
    model.NoticeBoardTitle = asIsField(dict, "NoticeBoardTitle");
    model.ReadFlag = asIsField(dict, "ReadFlag");
    model.WinningTime = asIsField(dict, "WinningTime");
    return model;
}

}  // namespace ravo
