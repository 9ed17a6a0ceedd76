#pragma once

#include <vector>

#include "foundation/JsonValue.h"
#include "model/RVDestinationDTO.h"

namespace ravo {

// A search-extension class with its entries.
struct RVDestinationClass {
    std::vector<RVDestinationDTO> destinationDTO;
    JsonValue ID;
    JsonValue NavLinkName;

    static RVDestinationClass destinationClassWithDic(const nlohmann::json& dict);
};

}  // namespace ravo
