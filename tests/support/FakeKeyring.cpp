#include "support/FakeKeyring.h"

namespace ravo::test {

sys::KeychainStatus FakeKeyring::add(const sys::KeychainQuery& query, const std::string& data) {
    state_.callsWhileLocked += state_.locked;
    if (state_.refuses || state_.locked) return sys::KeychainStatus::WriteFailed;
    return state_.items.emplace(key(query), data).second ? sys::KeychainStatus::Success
                                                         : sys::KeychainStatus::DuplicateItem;
}

sys::KeychainStatus FakeKeyring::remove(const sys::KeychainQuery& query) {
    state_.callsWhileLocked += state_.locked;
    if (state_.refuses || state_.locked) return sys::KeychainStatus::WriteFailed;
    return state_.items.erase(key(query)) ? sys::KeychainStatus::Success : sys::KeychainStatus::ItemNotFound;
}

std::optional<std::string> FakeKeyring::copyData(const sys::KeychainQuery& query) {
    state_.callsWhileLocked += state_.locked;
    if (state_.locked) return std::nullopt;
    const auto found = state_.items.find(key(query));
    return found == state_.items.end() ? std::nullopt : std::optional<std::string>(found->second);
}

void FakeKeyring::requestUnlock(std::function<void(bool)> done) {
    ++state_.unlockRequests;
    state_.unlockAnswer = std::move(done);
}

}  // namespace ravo::test
