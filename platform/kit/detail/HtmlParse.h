#pragma once

#include <libxml/HTMLparser.h>

#include <memory>
#include <string>
#include <string_view>

// Internal to kit: the one way the kit parses HTML, with libxml2's lenient HTML parser that
// never reads anything but the bytes it is given (no network, no external entities).
namespace kit::detail {

struct HtmlDocFree {
    void operator()(xmlDoc* document) const { xmlFreeDoc(document); }
};
using HtmlDocPtr = std::unique_ptr<xmlDoc, HtmlDocFree>;

// The parsed document, or none; a charset the converter does not know reads as UTF-8.
HtmlDocPtr parseHtml(std::string_view html, const std::string& charset);

}  // namespace kit::detail
