#pragma once

#include <string>

#include "kit/WebEngineBackend.h"

// The app's own scripts in the pages it shows, and the messages they send it.
namespace webengine {

// A world of its own for the app's scripts: the page's scripts neither see nor call them.
constexpr const char* kAppWorld = "app";
constexpr const char* kFieldFocused = "fieldFocused";
constexpr const char* kTapLanded = "tapLanded";
constexpr const char* kFrameShown = "frameShown";
constexpr const char* kNavigationStarts = "navigationStarts";

// The document's size and the viewport's place in it in points, at the zoom `zoom`, whether a field
// has the focus and whether the page has a phone's viewport, as six numbers.
std::string viewportScript(const std::string& zoom);
// The focused element's input mode and type, lower case, as "mode type", when it takes typing;
// false when it does not.
std::string focusedFieldScript();
// A field from that script's "mode type".
kit::WebEngineBackend::Field fieldFrom(const std::string& modeAndType);

// Scripts run in every page (the focus watch in the whole view's only), each telling the app through
// the message handler of its name.
std::string focusWatchScript();
std::string tapWatchScript();
std::string frameWatchScript();
std::string startWatchScript();

}  // namespace webengine
