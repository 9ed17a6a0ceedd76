#pragma once

#include "sys/KeychainFiles.h"

namespace sys {

// The store of a run in which no keyring answers: items in files (KeychainFiles). A stand-in is kept
// as one (addStandIn), and read where there is no item proper, so that the next launch with a
// keyring gives it up for the item the keyring holds (KeychainWithFallback).
class KeychainFilesOnly : public KeychainStore {
public:
    // DuplicateItem also when a stand-in is kept: it is the item until a keyring settles it.
    KeychainStatus add(const KeychainQuery& query, const std::string& data) override;
    // Removes the item and its stand-in.
    KeychainStatus remove(const KeychainQuery& query) override;
    std::optional<std::string> copyData(const KeychainQuery& query) override;

private:
    KeychainFiles files_;
};

}  // namespace sys
