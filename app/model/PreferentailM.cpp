/*
 * Copies one discount rule into plain strings, reading keys that lack the members' "pre" prefix.
 * No field is optional, so a reader can't tell an absent value by an empty optional.
 */
#include "model/PreferentailM.h"

#include "foundation/JsonRead.h"

namespace ravo {

PreferentailM PreferentailM::preWithDetail(const nlohmann::json& dict) {
    PreferentailM model;
    model.preDesc = formattedField(dict, "Desc");
    model.preTagBody = formattedField(dict, "TagBody");
    model.preTagBodyColour = formattedField(dict, "TagBodyColour");
    model.preTagTop = formattedField(dict, "TagTop");
    model.preType = formattedField(dict, "Type");
    return model;
}

}  // namespace ravo
