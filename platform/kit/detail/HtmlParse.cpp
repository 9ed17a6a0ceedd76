/*
 * Parses HTML bytes into a document that frees itself, first in the given charset and then, if
 * that gives none, as UTF-8.
 */
#include "kit/detail/HtmlParse.h"

#include <algorithm>
#include <climits>
#include <mutex>

namespace kit::detail {

namespace {

xmlParserInputPtr refuseExternalEntity(const char*, const char*, xmlParserCtxtPtr) {
    return nullptr;
}

}  // namespace

HtmlDocPtr parseHtml(std::string_view html, const std::string& charset) {
    static std::once_flag setUp;
    // The entity loader is one setting for the whole process, so it is installed once, before the
    // first parse.
    std::call_once(setUp, [] {
        xmlInitParser();
        xmlSetExternalEntityLoader(refuseExternalEntity);
    });
    const int options = HTML_PARSE_RECOVER | HTML_PARSE_NOERROR | HTML_PARSE_NOWARNING | HTML_PARSE_NONET;
    // libxml2 takes the length as an int, so input beyond INT_MAX bytes is cut there.
    const int size = static_cast<int>(std::min<std::size_t>(html.size(), INT_MAX));
    HtmlDocPtr document(htmlReadMemory(html.data(), size, nullptr, charset.c_str(), options));
    if (!document && charset != "UTF-8") {
        document.reset(htmlReadMemory(html.data(), size, nullptr, "UTF-8", options));
    }
    return document;
}

}  // namespace kit::detail
