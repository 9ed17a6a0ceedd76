// Parses arbitrary bytes as the HTML the product screens read their notices with: any page
// must come out of the query without a crash.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "kit/HtmlDocument.h"

namespace {

void walk(const kit::HtmlNode& node, int depth) {
    (void)node.name();
    (void)node.content();
    if (depth > 64) return;
    for (const auto& child : node.children()) walk(child, depth + 1);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view html(reinterpret_cast<const char*>(data), size);
    if (const auto document = kit::HtmlDocument::parse(html)) {
        for (const char* xpath : {"//body", "//font/text()", "count(//p)", "//*[@color]"})
            for (const auto& node : document->query(xpath)) walk(node, 0);
    }
    return 0;
}
