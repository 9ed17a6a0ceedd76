/*
 * Keeps each keychain item in its own file, named after the hexadecimal service and account. An
 * item is written as a header line followed by five length-prefixed fields in fixed order, and
 * reading accepts exactly that layout. add and copyData both go through readItem, which removes a
 * file it cannot decode, so a damaged file does not block a later add. remove works on the file
 * alone, without decoding it.
 */
#include "sys/KeychainFiles.h"

#include <filesystem>
#include <map>
#include <string_view>

#include "sys/AppDirectories.h"
#include "sys/FileManager.h"
#include "sys/Log.h"

namespace sys {

namespace fs = std::filesystem;

namespace {

// decodeItem demands this exact line, so changing it makes every stored item count as damaged, and
// readItem then removes it.
const char* const kHeader = "ravo-keychain-item 2\n";

// Only the file name spells service and account in hexadecimal, so no name can reach outside the
// folder; the file itself holds them as they are.
std::string toHex(const std::string& bytes) {
    static const char* digits = "0123456789abcdef";
    std::string hex;
    hex.reserve(bytes.size() * 2);
    // Unsigned, because a negative char would index outside the digits. The letter "a", byte 0x61,
    // becomes "61".
    for (unsigned char c : bytes) {
        hex.push_back(digits[c >> 4]);
        hex.push_back(digits[c & 0xF]);
    }
    return hex;
}

// Service "ab" with account "x" gives "6162.78.item". The dot is no hexadecimal digit, so two
// different pairs cannot share a name.
fs::path itemPath(const KeychainQuery& query) {
    return AppDirectories::keychain() / (toHex(query.service) + "." + toHex(query.account) + ".item");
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

// "name length\n" then the bytes and a line end, so any byte may appear in a value.
std::string field(const std::string& name, const std::string& value) {
    return name + " " + std::to_string(value.size()) + "\n" + value + "\n";
}

// The fields must stay in the order that decodeItem reads them.
std::string encodeItem(const KeychainQuery& query, const std::string& data) {
    return kHeader + field("class", "genp") + field("service", query.service) +
           field("account", query.account) + field("accessible", accessibilityName(query.accessible)) +
           field("data", data);
}

// Reads the field at `offset` when it is named `name`, moving `offset` past it.
std::optional<std::string> readField(const std::string& content, std::size_t& offset,
                                     const std::string& name) {
    // The space belongs to the prefix, so a longer name with the same beginning does not match.
    const std::string prefix = name + " ";
    if (content.compare(offset, prefix.size(), prefix) != 0) return std::nullopt;
    const std::size_t lineEnd = content.find('\n', offset);
    if (lineEnd == std::string::npos) return std::nullopt;
    const std::string digits = content.substr(offset + prefix.size(), lineEnd - offset - prefix.size());
    // Nine digits at most keep the number below one billion, so stoul cannot throw and the sums
    // below cannot overflow.
    if (digits.empty() || digits.size() > 9 || digits.find_first_not_of("0123456789") != std::string::npos)
        return std::nullopt;
    const std::size_t length = std::stoul(digits);
    const std::size_t start = lineEnd + 1;
    // The value must be followed by its line end inside the content, which also catches a file cut
    // short. For "class 4\ngenp\n" at offset 0, start is 8, the line end is at 12 and the next
    // offset is 13.
    if (start + length >= content.size() || content[start + length] != '\n') return std::nullopt;
    offset = start + length + 1;
    return content.substr(start, length);
}

// The item's data, or none when the file does not hold an item for this query.
std::optional<std::string> decodeItem(const KeychainQuery& query, const std::string& content) {
    if (!content.starts_with(kHeader)) return std::nullopt;
    std::size_t offset = std::string_view(kHeader).size();
    std::map<std::string, std::string> fields;
    for (const char* name : {"class", "service", "account", "accessible", "data"}) {
        auto value = readField(content, offset, name);
        if (!value) return std::nullopt;
        fields[name] = std::move(*value);
    }
    // Bytes left over after the last field make the file invalid. The service and account must
    // match the query, while the class and accessibility are read but not compared.
    if (offset != content.size() || fields["service"] != query.service || fields["account"] != query.account)
        return std::nullopt;
    return fields["data"];
}

std::optional<std::string> readItem(const KeychainQuery& query) {
    fs::path path = itemPath(query);
    // A missing item is normal, so it returns here without being logged as damaged.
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

KeychainStatus KeychainFiles::add(const KeychainQuery& query, const std::string& data) {
    if (readItem(query)) return KeychainStatus::DuplicateItem;
    if (FileManager::writeAtomically(itemPath(query), encodeItem(query, data), fs::perms(0600)))
        return KeychainStatus::Success;
    // Told once per store object; later failures only return the status.
    if (!toldWriteFailed_) {
        toldWriteFailed_ = true;
        Log::system("Keychain: items cannot be written under " + AppDirectories::keychain().string() +
                    "; the login and the device id are kept for this run only");
    }
    return KeychainStatus::WriteFailed;
}

KeychainStatus KeychainFiles::remove(const KeychainQuery& query) {
    fs::path path = itemPath(query);
    // The file is looked for first because removeFile also reports success when there was nothing
    // to remove.
    if (!FileManager::fileExists(path)) return KeychainStatus::ItemNotFound;
    return FileManager::removeFile(path) ? KeychainStatus::Success : KeychainStatus::WriteFailed;
}

std::optional<std::string> KeychainFiles::copyData(const KeychainQuery& query) {
    return readItem(query);
}

}  // namespace sys
