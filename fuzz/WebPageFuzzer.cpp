// Parses arbitrary bytes as a web page the web view loads: title, text, blocks, links and forms
// (each form submitted with its own values) must come out of any page without a crash. The same
// bytes go through the HTML query the product screens read their notices with.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "kit/HtmlDocument.h"
#include "kit/WebDocument.h"
#include "net/URL.h"

namespace {

void walk(const kit::HtmlNode& node, int depth) {
    (void)node.name();
    (void)node.content();
    if (depth > 64) return;
    for (const auto& child : node.children()) walk(child, depth + 1);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 1) return 0;
    // Byte 0 picks the reply's character set, as a server's header would name it.
    static const char* const kCharsets[] = {"", "UTF-8", "GBK", "ISO-8859-1", "no-such-charset"};
    const std::string charset = kCharsets[data[0] % std::size(kCharsets)];
    static const auto base =
        net::URL::fromString("http://127.0.0.1:8080/touch_one/2015-06-18/2/0/1/1/10001/0.html");
    const std::string_view html(reinterpret_cast<const char*>(data + 1), size - 1);
    const kit::WebDocument page = kit::WebDocument::parse(html, base, charset);
    (void)page.title();
    (void)page.text();
    for (const auto& form : page.forms()) {
        std::vector<std::string> values;
        for (const auto& field : form.fields) values.push_back(field.value);
        (void)form.submission(values, form.buttons.empty() ? nullptr : &form.buttons.front());
    }
    if (const auto document = kit::HtmlDocument::parse(html)) {
        for (const char* xpath : {"//body", "//font/text()", "count(//p)", "//*[@color]"})
            for (const auto& node : document->query(xpath)) walk(node, 0);
    }
    return 0;
}
