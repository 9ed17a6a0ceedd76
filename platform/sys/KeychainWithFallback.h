#pragma once

#include <memory>

#include "sys/KeychainStore.h"

namespace sys {

// A store that may refuse writes (a Secret Service whose keyring has no default collection, is
// locked, or whose unlock was dismissed) backed by one that keeps what it refuses. An item the
// first refuses goes to the second, saying so in the log once (never the item); reads look in
// the second, then the first; a removal removes from both. An item read from the second moves
// back to the first once the first stores again: tried at most once until the first has stored
// something, so a keyring that still refuses is not asked (nor prompts) at every read.
class KeychainWithFallback : public KeychainStore {
public:
    KeychainWithFallback(std::unique_ptr<KeychainStore> first, std::unique_ptr<KeychainStore> fallback);

    KeychainStatus add(const KeychainQuery& query, const std::string& data) override;
    KeychainStatus remove(const KeychainQuery& query) override;
    std::optional<std::string> copyData(const KeychainQuery& query) override;

private:
    void moveToFirst(const KeychainQuery& query, const std::string& data);

    std::unique_ptr<KeychainStore> first_;
    std::unique_ptr<KeychainStore> fallback_;
    bool told_ = false;
    bool firstRefuses_ = false;
};

}  // namespace sys
