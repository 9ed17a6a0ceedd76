/*
 * Parses saved travellers from JSON. tourListWithContent decides by request type whether the
 * content is read at all, and tourListWithDict builds each record.
 */
#include "model/RVTouristList5_3.h"

#include "foundation/JsonRead.h"

namespace ravo {

RVTouristList5_3 RVTouristList5_3::tourListWithDict(const nlohmann::json& dict) {
    // isSelected is not taken from the reply, so a freshly parsed traveller starts unticked.
    RVTouristList5_3 model;
    model.Id = textField(dict, "Id");
    model.PersonType = textField(dict, "PersonType");
    model.Type = textField(dict, "Type");
    model.UserBirthTime = textField(dict, "UserBirthTime");
    model.UserID = textField(dict, "UserID");
    model.UserPaper = textField(dict, "UserPaper");
    model.UserPaperID = textField(dict, "UserPaperID");
    model.UserPhone = textField(dict, "UserPhone");
    model.UserName = textField(dict, "UserName");
    model.UserSex = textField(dict, "UserSex");
    model.IsChina = textField(dict, "IsChina");
    model.UserNational = textField(dict, "UserNational");
    model.UserPaperUseTime = textField(dict, "UserPaperUseTime");
    return model;
}

std::vector<RVTouristList5_3> RVTouristList5_3::tourListWithContent(const nlohmann::json& content,
                                                                    std::uint64_t type) {
    // Tested before content is touched, so the reply to an add, change or delete is never parsed
    // as a traveller list.
    if (type != 0) return {};
    return listOf(&content, tourListWithDict);
}

}  // namespace ravo
