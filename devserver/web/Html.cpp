#include "devserver/web/Html.h"

namespace devserver {

Html::Html(std::string title) : title_(std::move(title)) {}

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

Html& Html::link(std::string_view href, std::string_view text) {
    body_ += "<p><a href=\"" + escape(href) + "\">" + escape(text) + "</a></p>\n";
    return *this;
}

Html& Html::form(std::string_view action, const std::vector<Field>& fields, std::string_view submit) {
    body_ += "<form method=\"post\" action=\"" + escape(action) + "\">\n";
    for (const auto& field : fields) {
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

Html& Html::script(std::string_view code) {
    head_ += "<script>" + std::string(code) + "</script>\n";
    return *this;
}

Html& Html::style(std::string_view css) {
    head_ += "<style>" + std::string(css) + "</style>\n";
    return *this;
}

Html& Html::raw(std::string_view markup) {
    body_ += std::string(markup) + "\n";
    return *this;
}

std::string Html::text() const {
    return "<!DOCTYPE html>\n<html><head><meta charset=\"utf-8\"><title>" + escape(title_) + "</title>\n" +
           head_ + "</head><body>\n<h1>" + escape(title_) + "</h1>\n" + body_ + "</body></html>\n";
}

}  // namespace devserver
