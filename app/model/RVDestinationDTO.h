#pragma once

#include <string>

#include "foundation/JsonValue.h"

namespace ravo {

// An entry of a search-extension class: the keyword the filter sheet offers.
struct RVDestinationDTO {
    JsonValue ID;
    std::string LastEditTime;
    std::string MobileNavIconURL;
    std::string MobileSearchKeyWord;
    std::string NavLinkName;
    std::string NavPicUrl;
    std::string NavTypeName;
    std::string ParentNavLinkID;

    static RVDestinationDTO DestinationDTOWithDict(const nlohmann::json& dict);
};

}  // namespace ravo
