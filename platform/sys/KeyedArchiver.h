#pragma once

#include <optional>
#include <string>

namespace sys {

// Turns a text into archive bytes and back, as values are kept in the keychain. The format is
// this layer's own: a magic prefix, the byte count and the bytes, so any text (even one that
// is not UTF-8) comes back exactly.
class KeyedArchiver {
public:
    static std::string archiveText(const std::string& text);

    // The archived text, or none with the reason in `reason`.
    static std::optional<std::string> unarchiveText(const std::string& data, std::string& reason);
};

}  // namespace sys
