/*
 * Parses the held text on the first read and shares the result among all copies through one block
 * guarded by a once flag.
 */
#include "devserver/state/DeferredJson.h"

namespace devserver {

DeferredJson::DeferredJson(std::string text) : parsed_(std::make_shared<Parsed>()) {
    parsed_->text = std::move(text);
}

const nlohmann::json& DeferredJson::json() const {
    static const nlohmann::json null;
    if (!parsed_) return null;
    std::call_once(parsed_->once, [parsed = parsed_.get()] {
        parsed->value = nlohmann::json::parse(parsed->text);
        // Swapping with a temporary releases the text's memory, which clear() need not do.
        std::string().swap(parsed->text);
    });
    return parsed_->value;
}

}  // namespace devserver
