#pragma once

#include <string_view>

// Internal to kit: the two style values of a page's body that the web view's layout uses,
// read from CSS text without a style engine.
namespace kit::detail {

struct WebBodyStyle {
    double fontSize = 16;
    double marginTop = 8, marginRight = 8, marginBottom = 8, marginLeft = 8;

    // Applies the declarations of every rule whose selector list names "body".
    void applyStyleSheet(std::string_view css);
    // Applies "name: value; ..." declarations (a style attribute). "font-size" takes a number
    // with no unit, "px" or "pt" (Decision: up to 500; other values are ignored); "margin" one to
    // four such lengths or "auto" (as 0). Anything else is ignored.
    void applyDeclarations(std::string_view declarations);
};

}  // namespace kit::detail
