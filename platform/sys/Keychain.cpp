/*
 * Passes keychain calls to one shared store, which is chosen and built on first use. Writes go
 * through write(), which checks the query, takes gMutex and honours the failure switch before it
 * touches the store; reads check and lock in the same way. The text methods add archiving on top
 * of these calls. Choosing another backend drops the store, and the next call that needs one
 * builds it.
 */
#include "sys/Keychain.h"

#include <atomic>
#include <functional>
#include <memory>
#include <mutex>
#include <utility>

#include "sys/KeychainFiles.h"
#include "sys/KeychainFilesOnly.h"
#include "sys/KeychainWithFallback.h"
#include "sys/KeyedArchiver.h"
#include "sys/Log.h"
#include "sys/SecretServiceStore.h"

namespace sys {

namespace {

constexpr std::size_t kMaxNameBytes = 100;

// Atomic because setFailWrites changes it without taking gMutex.
std::atomic<bool> gFailWrites{false};
std::mutex gMutex;  // one caller at a time, so delete-then-add stays whole
// gChosen is what was asked for and may stay Automatic; gInUse is what store() made of it.
KeychainBackend gChosen = KeychainBackend::Automatic;
KeychainBackend gInUse = KeychainBackend::Automatic;
std::shared_ptr<KeychainStore> gStore;
bool gStoreGiven = false;  // by a test

bool validQuery(const KeychainQuery& query) {
    return query.service.size() <= kMaxNameBytes && query.account.size() <= kMaxNameBytes;
}

// The store of the chosen backend, made on first use; an automatic choice is named in the log.
// Call under gMutex.
KeychainStore& store() {
    if (gStore) return *gStore;
    gInUse = gChosen;
    auto presence = SecretServiceStore::Presence::Answering;  // one chosen by name is not asked first
    if (gInUse == KeychainBackend::Automatic) {
        presence = SecretServiceStore::presence();
        // Only a definite None leads to files. A service that is present but silent still gets the
        // Secret Service store, with files as its fallback.
        gInUse = presence == SecretServiceStore::Presence::None ? KeychainBackend::Files
                                                                : KeychainBackend::SecretService;
        Log::system(gInUse == KeychainBackend::SecretService
                        ? "Keychain: items are kept in the session's Secret Service"
                        : "Keychain: no Secret Service answers; items are kept unencrypted in files of mode "
                          "0600 under the app home");
    }
    if (gInUse == KeychainBackend::SecretService) {
        auto items = std::make_shared<KeychainWithFallback>(std::make_unique<SecretServiceStore>(),
                                                            std::make_unique<KeychainFiles>());
        // Asking whether one is there was this run's wait for it: a silent one is not waited for again.
        if (presence == SecretServiceStore::Presence::Silent) items->firstGaveNoAnswer();
        gStore = std::move(items);
    } else {
        gStore = std::make_shared<KeychainFilesOnly>();
    }
    return *gStore;
}

// One write of the store, unless the query is bad or writes are made to fail.
KeychainStatus write(const KeychainQuery& query,
                     const std::function<KeychainStatus(KeychainStore&)>& change) {
    // A bad query is reported as such even while writes are made to fail, and neither case builds
    // a store.
    if (!validQuery(query)) return KeychainStatus::BadParameter;
    std::lock_guard lock(gMutex);
    if (gFailWrites) return KeychainStatus::WriteFailed;
    // The change runs with gMutex held, and that mutex is not recursive, so it must not call back
    // into Keychain.
    return change(store());
}

}  // namespace

KeychainStatus Keychain::add(const KeychainQuery& query, const std::string& data) {
    return write(query, [&](KeychainStore& items) { return items.add(query, data); });
}

KeychainStatus Keychain::remove(const KeychainQuery& query) {
    return write(query, [&](KeychainStore& items) { return items.remove(query); });
}

std::optional<std::string> Keychain::copyData(const KeychainQuery& query) {
    if (!validQuery(query)) return std::nullopt;
    std::lock_guard lock(gMutex);
    return store().copyData(query);
}

void Keychain::saveText(const KeychainQuery& query, const std::string& text) {
    // add refuses an existing item with DuplicateItem, so the old one has to go first.
    remove(query);
    add(query, KeyedArchiver::archiveText(text));
}

void Keychain::saveStandInText(const KeychainQuery& query, const std::string& text) {
    // Archived before write() takes the lock, so other callers do not wait for it.
    const std::string data = KeyedArchiver::archiveText(text);
    write(query, [&](KeychainStore& items) { return items.addStandIn(query, data); });
}

std::optional<std::string> Keychain::loadText(const KeychainQuery& query) {
    auto data = copyData(query);
    if (!data) return std::nullopt;
    std::string reason;
    auto text = KeyedArchiver::unarchiveText(*data, reason);
    // The log gets the service and the reason, not the data.
    if (!text) Log::system("Unarchive of " + query.service + " failed: " + reason);
    return text;
}

void Keychain::setFailWrites(bool fail) {
    gFailWrites = fail;
}

void Keychain::setStore(std::shared_ptr<KeychainStore> store) {
    std::lock_guard lock(gMutex);
    gStore = std::move(store);
    gStoreGiven = true;
    // backend() reports a given store as the Secret Service, whatever gChosen says.
    gInUse = KeychainBackend::SecretService;
}

void Keychain::setBackend(KeychainBackend backend) {
    std::lock_guard lock(gMutex);
    // Choosing the same backend again keeps the store and what it holds in memory. A store given
    // by a test is the exception: the exchange clears its mark and the store is dropped.
    if (backend == gChosen && gStore && !std::exchange(gStoreGiven, false)) return;
    gChosen = backend;
    gStore.reset();
}

KeychainBackend Keychain::backend() {
    std::lock_guard lock(gMutex);
    // Called for its effect: it resolves Automatic, so gInUse is settled before it is returned.
    store();
    return gInUse;
}

}  // namespace sys
