#pragma once

#include <string>

namespace kit {

// The page an address shows, whatever its query or fragment: the same page reloaded with another
// query, or at another anchor, is still this one.
inline std::string pageAddress(const std::string& address) {
    return address.substr(0, address.find_first_of("?#"));
}

}  // namespace kit
