#pragma once

#include <string>

namespace ravo {

// The HTML page that reply text shown in a web view is wrapped in: eight lines, no margin, the
// font size written with "%f" and no unit ("12.000000"). Loaded as a string without a base.
std::string htmlNotePage(const std::string& body, double fontSize);

// The same page with a line break ("<br/>") before the text, as the visa notes show it.
std::string visaNotePage(const std::string& body, double fontSize);

}  // namespace ravo
