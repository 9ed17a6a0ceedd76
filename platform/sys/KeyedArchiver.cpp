/*
 * Frames a text as the magic, its length in eight bytes and the bytes themselves, and takes it
 * apart again only when prefix and length both fit.
 */
#include "sys/KeyedArchiver.h"

#include <cstdint>

namespace sys {

namespace {

const std::string kMagic = "rvarchive1:";

}  // namespace

std::string KeyedArchiver::archiveText(const std::string& text) {
    std::string data = kMagic;
    auto size = static_cast<std::uint64_t>(text.size());
    // High byte first, so a 300-byte text gives six zero bytes, then 0x01 and 0x2C.
    for (int shift = 56; shift >= 0; shift -= 8) data.push_back(static_cast<char>((size >> shift) & 0xFF));
    return data + text;
}

std::optional<std::string> KeyedArchiver::unarchiveText(const std::string& data, std::string& reason) {
    if (data.compare(0, kMagic.size(), kMagic) != 0 || data.size() < kMagic.size() + 8) {
        reason = "incomprehensible archive";
        return std::nullopt;
    }
    std::uint64_t size = 0;
    for (std::size_t i = 0; i < 8; ++i)
        size = (size << 8) | static_cast<unsigned char>(data[kMagic.size() + i]);
    std::size_t start = kMagic.size() + 8;
    // The size check above keeps this subtraction from wrapping below zero.
    if (size != data.size() - start) {
        reason = "truncated or overlong archive";
        return std::nullopt;
    }
    return data.substr(start);
}

}  // namespace sys
