#include "sys/Keychain.h"

#include <atomic>
#include <filesystem>
#include <mutex>
#include <sstream>

#include "sys/AppDirectories.h"
#include "sys/FileManager.h"
#include "sys/KeyedArchiver.h"
#include "sys/Log.h"

namespace sys {

namespace fs = std::filesystem;

namespace {

constexpr std::size_t kMaxNameBytes = 100;
const char* const kHeader = "ravo-keychain-item 1";

std::atomic<bool> gFailWrites{false};
std::mutex gMutex;  // one writer at a time, so delete-then-add stays whole

std::string toHex(const std::string& bytes) {
    static const char* digits = "0123456789abcdef";
    std::string hex;
    hex.reserve(bytes.size() * 2);
    for (unsigned char c : bytes) {
        hex.push_back(digits[c >> 4]);
        hex.push_back(digits[c & 0xF]);
    }
    return hex;
}

std::optional<std::string> fromHex(const std::string& hex) {
    auto value = [](char c) -> int {
        if (c >= '0' && c <= '9') return c - '0';
        if (c >= 'a' && c <= 'f') return c - 'a' + 10;
        return -1;
    };
    if (hex.size() % 2 != 0) return std::nullopt;
    std::string bytes;
    for (std::size_t i = 0; i < hex.size(); i += 2) {
        int hi = value(hex[i]), lo = value(hex[i + 1]);
        if (hi < 0 || lo < 0) return std::nullopt;
        bytes.push_back(static_cast<char>(hi * 16 + lo));
    }
    return bytes;
}

const char* accessibilityName(KeychainAccessibility accessible) {
    switch (accessible) {
        case KeychainAccessibility::WhenUnlocked:
            return "whenUnlocked";
        case KeychainAccessibility::Always:
            return "always";
        case KeychainAccessibility::AfterFirstUnlock:
            break;
    }
    return "afterFirstUnlock";
}

bool validQuery(const KeychainQuery& query) {
    return query.service.size() <= kMaxNameBytes && query.account.size() <= kMaxNameBytes;
}

// Service and account are spelled in hexadecimal, so no name can reach outside the folder.
fs::path itemPath(const KeychainQuery& query) {
    return AppDirectories::keychain() / (toHex(query.service) + "." + toHex(query.account) + ".item");
}

std::string encodeItem(const KeychainQuery& query, const std::string& data) {
    std::ostringstream out;
    out << kHeader << "\n"
        << "class genp\n"
        << "service " << toHex(query.service) << "\n"
        << "account " << toHex(query.account) << "\n"
        << "accessible " << accessibilityName(query.accessible) << "\n"
        << "data " << toHex(data) << "\n";
    return out.str();
}

// The item's data, or none when the file does not hold an item for this query.
std::optional<std::string> decodeItem(const KeychainQuery& query, const std::string& content) {
    std::istringstream in(content);
    std::string header, line;
    if (!std::getline(in, header) || header != kHeader) return std::nullopt;
    std::optional<std::string> service, account, data;
    while (std::getline(in, line)) {
        auto space = line.find(' ');
        if (space == std::string::npos) return std::nullopt;
        std::string key = line.substr(0, space), value = line.substr(space + 1);
        if (key == "service")
            service = fromHex(value);
        else if (key == "account")
            account = fromHex(value);
        else if (key == "data")
            data = fromHex(value);
    }
    if (service != query.service || account != query.account || !data) return std::nullopt;
    return data;
}

std::optional<std::string> readItem(const KeychainQuery& query) {
    fs::path path = itemPath(query);
    if (!FileManager::fileExists(path)) return std::nullopt;
    auto content = FileManager::readFile(path);
    std::optional<std::string> data = content ? decodeItem(query, *content) : std::nullopt;
    if (!data) {
        Log::system("Keychain: damaged item " + path.filename().string() + " removed");
        FileManager::removeFile(path);
    }
    return data;
}

}  // namespace

KeychainStatus Keychain::add(const KeychainQuery& query, const std::string& data) {
    if (!validQuery(query)) return KeychainStatus::BadParameter;
    std::lock_guard lock(gMutex);
    if (gFailWrites) return KeychainStatus::WriteFailed;
    if (readItem(query)) return KeychainStatus::DuplicateItem;
    if (!FileManager::writeAtomically(itemPath(query), encodeItem(query, data), fs::perms(0600))) {
        return KeychainStatus::WriteFailed;
    }
    return KeychainStatus::Success;
}

KeychainStatus Keychain::remove(const KeychainQuery& query) {
    if (!validQuery(query)) return KeychainStatus::BadParameter;
    std::lock_guard lock(gMutex);
    if (gFailWrites) return KeychainStatus::WriteFailed;
    fs::path path = itemPath(query);
    if (!FileManager::fileExists(path)) return KeychainStatus::ItemNotFound;
    return FileManager::removeFile(path) ? KeychainStatus::Success : KeychainStatus::WriteFailed;
}

std::optional<std::string> Keychain::copyData(const KeychainQuery& query) {
    if (!validQuery(query)) return std::nullopt;
    std::lock_guard lock(gMutex);
    return readItem(query);
}

void Keychain::saveText(const KeychainQuery& query, const std::string& text) {
    remove(query);
    add(query, KeyedArchiver::archiveText(text));
}

std::optional<std::string> Keychain::loadText(const KeychainQuery& query) {
    auto data = copyData(query);
    if (!data) return std::nullopt;
    std::string reason;
    auto text = KeyedArchiver::unarchiveText(*data, reason);
    if (!text) Log::system("Unarchive of " + query.service + " failed: " + reason);
    return text;
}

void Keychain::setFailWrites(bool fail) {
    gFailWrites = fail;
}

}  // namespace sys
