/*
 * Passes each call on to the sdk::EventHooks function of the same name with its arguments
 * unchanged, so callers need to include only this module's header and not the sdk one.
 */
#include "foundation/EventHooks.h"

#include "sdk/EventHooks.h"

namespace ravo {

void sendEventWithName(const std::optional<std::string>& name, const std::optional<std::string>& screenName) {
    sdk::EventHooks::sendEventWithName(name, screenName);
}

void sendViewNameWithName(const std::optional<std::string>& name) {
    sdk::EventHooks::sendViewNameWithName(name);
}

void shareWithText(const std::optional<std::string>& text, const gfx::ImagePtr& image,
                   const std::optional<std::string>& url) {
    sdk::EventHooks::shareWithText(text, image, url);
}

}  // namespace ravo
