#include "sale/ContactName.h"

#include "api/RVClient.h"

namespace ravo {

std::string sessionContactName() {
    const auto& profile = RVClient::shareInstance()->userInfo;
    return profile ? profile->realName().value_or("") : std::string();
}

void setSessionContactName(const std::string& name) {
    // Set on the profile row in memory; nothing here saves the store.
    if (auto& profile = RVClient::shareInstance()->userInfo) profile->setValue("realName", name);
}

}  // namespace ravo
