#pragma once

#include <memory>
#include <optional>
#include <string>

namespace sys {

class KeychainStore;

enum class KeychainStatus { Success, ItemNotFound, DuplicateItem, BadParameter, WriteFailed };

enum class KeychainAccessibility { AfterFirstUnlock, WhenUnlocked, Always };

// A generic-password item is found by its service and account (each at most 100 bytes).
struct KeychainQuery {
    std::string service;
    std::string account;
    KeychainAccessibility accessible = KeychainAccessibility::AfterFirstUnlock;
    bool operator==(const KeychainQuery&) const = default;
};

// Where keychain items live. Automatic: the desktop session's Secret Service when one answers on
// the session bus, otherwise files of mode 0600 under the app home's Keychain/ folder (see
// KeychainFiles.h); the first use names the store it found in the log, once. What the Secret
// Service refuses to store goes to those files; while its keyring is locked, the user is asked to
// unlock it in the background and writes wait in memory; while it gives no answer, only stand-ins
// wait there, other writes go to the files (KeychainWithFallback.h).
enum class KeychainBackend { Automatic, Files, SecretService };

// Posted on the main run loop when a locked keyring has been unlocked: the items it holds can be
// read now.
inline constexpr const char* kKeychainUnlockedNotification = "KeychainUnlocked";

// The app's keychain: generic-password items found by service and account, kept across runs.
// No call waits for the user to answer a prompt.
class Keychain {
public:
    // Adds an item; DuplicateItem when one with the same service and account exists.
    static KeychainStatus add(const KeychainQuery& query, const std::string& data);
    // Deletes the matching item; ItemNotFound when there is none.
    static KeychainStatus remove(const KeychainQuery& query);
    // The matching item's data, or none.
    static std::optional<std::string> copyData(const KeychainQuery& query);

    // Archived texts: save deletes any matching item, then adds one holding the archived
    // text, ignoring both results. load gives the unarchived text; an item whose data is no
    // archive writes "Unarchive of <service> failed: <reason>" to the system log and gives none.
    static void saveText(const KeychainQuery& query, const std::string& text);
    static std::optional<std::string> loadText(const KeychainQuery& query);
    // saveText for a value that must not change once the keychain holds one (the device id), saved
    // after a load found none it could use, in place of what that load found. While no keyring can
    // be read (none answers, or it is locked, its unlock pending or dismissed) that load was blind,
    // so the text only stands in, in memory or in the files, and never replaces the keyring's item:
    // once a keyring answers, an item it holds stays and the text is dropped; where it holds none,
    // the text moves in. The files keep a copy of the keyring's item, read by a run without one.
    static void saveStandInText(const KeychainQuery& query, const std::string& text);

    // Test control: while set, every add and remove fails with WriteFailed.
    static void setFailWrites(bool fail);
    // Test control: items live in `store` (a keyring the test locks) until a backend is chosen.
    static void setStore(std::shared_ptr<KeychainStore> store);

    // Chooses the store (default Automatic). Tests and headless runs, whose homes are temporary,
    // keep their items in files so that nothing outlives the home.
    static void setBackend(KeychainBackend backend);
    // The store in use, Automatic resolved.
    static KeychainBackend backend();
};

}  // namespace sys
