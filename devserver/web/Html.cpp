/*
 * Builds a page as text in memory: calls append to a body or a head buffer, and text() wraps both
 * in the fixed frame with title and style sheet. Body pieces appear in the order of the calls,
 * while scripts and styles land in the head whenever they are added. Builders return the object
 * itself for chaining, and text() returns a new string without changing anything, so a chain on a
 * temporary may end with it. Arguments are escaped on the way in, except those of script, style
 * and raw.
 */
#include "devserver/web/Html.h"

namespace devserver {

Html::Html(std::string title) : title_(std::move(title)) {}

// Goes through the input once, so the "&" of a replacement is not escaped again. The bytes of
// Chinese characters in UTF-8 are all above the ASCII range and pass unchanged.
std::string Html::escape(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (char c : text) {
        switch (c) {
            case '&':
                out += "&amp;";
                break;
            case '<':
                out += "&lt;";
                break;
            case '>':
                out += "&gt;";
                break;
            case '"':
                out += "&quot;";
                break;
            case '\'':
                out += "&#39;";
                break;
            default:
                out.push_back(c);
        }
    }
    return out;
}

Html& Html::heading(std::string_view text) {
    body_ += "<h2>" + escape(text) + "</h2>\n";
    return *this;
}

Html& Html::paragraph(std::string_view text) {
    body_ += "<p>" + escape(text) + "</p>\n";
    return *this;
}

// The address is escaped too: the "&" between query pairs is written as an entity, and the browser
// turns it back before following the link.
Html& Html::link(std::string_view href, std::string_view text) {
    body_ += "<p><a href=\"" + escape(href) + "\">" + escape(text) + "</a></p>\n";
    return *this;
}

// Submitting sends POST to the action, which is how the page handlers tell a sent form from an
// opened page. An empty field list leaves just the button, as the order forms use it.
Html& Html::form(std::string_view action, const std::vector<Field>& fields, std::string_view submit) {
    body_ += "<form method=\"post\" action=\"" + escape(action) + "\">\n";
    for (const auto& field : fields) {
        // Hidden fields are sent with the visible ones but show nothing on the page.
        if (field.label.empty()) {
            body_ += "<input type=\"hidden\" name=\"" + escape(field.name) + "\" value=\"" +
                     escape(field.value) + "\">\n";
        } else {
            body_ += "<p><label>" + escape(field.label) + " <input type=\"text\" name=\"" +
                     escape(field.name) + "\" value=\"" + escape(field.value) + "\"></label></p>\n";
        }
    }
    body_ += "<p><input type=\"submit\" value=\"" + escape(submit) + "\"></p>\n</form>\n";
    return *this;
}

// Not escaped, because browsers don't decode entities inside a script element. The code runs
// before the body exists, so access to the form has to wait for DOMContentLoaded.
Html& Html::script(std::string_view code) {
    head_ += "<script>" + std::string(code) + "</script>\n";
    return *this;
}

// Comes after the built-in sheet in the page, so a rule of equal weight given here wins over it.
Html& Html::style(std::string_view css) {
    head_ += "<style>" + std::string(css) + "</style>\n";
    return *this;
}

// The markup goes in as it is, so text from a request or an order belongs in paragraph() or
// another escaping call instead.
Html& Html::raw(std::string_view markup) {
    body_ += std::string(markup) + "\n";
    return *this;
}

namespace {

// The agency's mobile style: a heading, white panels, a wide orange button for a form, outlined
// ones for a script's choice.
constexpr const char* kStyleSheet =
    "body{margin:0;font:15px/1.5 sans-serif;color:#333;background:#f2f2f2}"
    "h1{margin:0 0 8px;padding:12px 15px;font-size:18px;color:#222;background:#fff;"
    "border-bottom:2px solid #00bbdd}"
    "h2{margin:14px 15px 6px;font-size:16px}"
    "p{margin:8px 15px}"
    "a{color:#0a7fb8;text-decoration:none}"
    "p>a{display:block;padding:9px 12px;background:#fff;border:1px solid #e2e2e2;border-radius:6px}"
    "form{margin:10px 0;padding:2px 0;background:#fff;border-top:1px solid #e2e2e2;border-bottom:1px solid #e2e2e2}"
    "label{display:block;color:#666;font-size:14px}"
    "input[type=text]{display:block;box-sizing:border-box;width:100%;margin-top:3px;padding:7px 8px;"
    "font-size:15px;color:#333;border:1px solid #ccc;border-radius:4px}"
    "input[type=submit],button{display:block;box-sizing:border-box;width:calc(100% - 30px);margin:12px 15px;"
    "padding:10px;font-size:16px;color:#fff;background:#ff7700;border:0;border-radius:6px}"
    "button{color:#0a7fb8;background:#fff;border:1px solid #0a7fb8}"
    ".problem{color:#d0021b}";

}  // namespace

// The browser undoes the two layers in reverse: it decodes the attribute first, then reads the
// script string.
Html& Html::scriptButton(std::string_view href, std::string_view text) {
    // The address travels as a script string inside an attribute: both escapes apply.
    std::string literal = "'";
    for (char c : href) {
        // For the address a'b the literal becomes 'a\'b', so the quote doesn't end the string.
        // Backslashes are doubled for the same reason: one at the end would swallow the closing
        // quote.
        if (c == '\\' || c == '\'') literal += '\\';
        literal += c;
    }
    literal += "'";
    body_ += "<button type=\"button\" onclick=\"location.href=" + escape(literal) + "\">" + escape(text) +
             "</button>\n";
    return *this;
}

// The charset stands first so that the title is already read as UTF-8. The title is used twice,
// for the window and for the heading, and is escaped here because the constructor stores it as
// given.
std::string Html::text() const {
    return "<!DOCTYPE html>\n<html><head><meta charset=\"utf-8\">"
           "<meta name=\"viewport\" content=\"width=device-width,initial-scale=1\"><title>" +
           escape(title_) + "</title>\n<style>" + kStyleSheet + "</style>\n" + head_ + "</head><body>\n<h1>" +
           escape(title_) + "</h1>\n" + body_ + "</body></html>\n";
}

}  // namespace devserver
