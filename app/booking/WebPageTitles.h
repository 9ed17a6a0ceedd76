#pragma once

#include <optional>
#include <string>

namespace ravo {

// The navigation title of an agency page, by what its address contains, and the breadcrumb step
// the booking steps add.
struct WebPageTitle {
    std::string title;
    std::optional<std::string> step;
};

// The first matching row; none leaves the title as it was. `bankAnyCase` also titles a bank page
// written "ccbpaybank".
std::optional<WebPageTitle> webPageTitle(const std::string& address, bool bankAnyCase);

}  // namespace ravo
