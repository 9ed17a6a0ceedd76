/*
 * Finds a header by walking the list from the front and returns a copy of its value.
 */
#include "devserver/RecordedRequest.h"

#include "devserver/core/Text.h"

namespace devserver {

std::optional<std::string> RecordedRequest::header(std::string_view name) const {
    for (const auto& [key, value] : headers) {
        if (equalsIgnoringCase(key, name)) return value;
    }
    return std::nullopt;
}

}  // namespace devserver
