#pragma once

#include <optional>
#include <string>

#include "gfx/Image.h"

// The hooks through which screens report a screen view or an event and share content. They
// take any arguments (absent ones included) and have no visible effect: calls are only handed
// to the analytics stand-in's recorder (sdk::EventHooks), so nothing leaves the device.
namespace ravo {

void sendEventWithName(const std::optional<std::string>& name, const std::optional<std::string>& screenName);
void sendViewNameWithName(const std::optional<std::string>& name);
void shareWithText(const std::optional<std::string>& text, const gfx::ImagePtr& image,
                   const std::optional<std::string>& url);

}  // namespace ravo
