/*
 * Wraps note text in a small HTML page, the two variants differing only in how the body opens. The
 * text is inserted unescaped, so markup in it takes effect.
 */
#include "sale/NotePage.h"

#include "sys/Format.h"

namespace ravo {

namespace {

std::string page(const std::string& bodyOpening, const std::string& body, double fontSize) {
    return "<html> \n<head> \n<style type=\"text/css\"> \n" +
           sys::format("body {margin:0;font-size: %f;}", fontSize) + "\n</style> \n</head> \n" + bodyOpening +
           body + "</body> \n</html>";
}

}  // namespace

std::string htmlNotePage(const std::string& body, double fontSize) {
    return page("<body>", body, fontSize);
}

std::string visaNotePage(const std::string& body, double fontSize) {
    return page("<body><br/>", body, fontSize);
}

}  // namespace ravo
