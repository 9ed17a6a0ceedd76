#include "platform/webengine/NavigationPlace.h"

#include <iterator>

#include "kit/PageAddress.h"

namespace webengine {

namespace {

// The most reports kept until a navigation uses them.
constexpr std::size_t kMostReports = 8;

// The address without its anchor: the document it names.
std::string documentOf(const std::string& uri) {
    return uri.substr(0, uri.find('#'));
}

}  // namespace

void NavigationPlace::told(const std::string& report) {
    if (report.size() < 3 || (report[0] != '0' && report[0] != '1') || (report[1] != 'l' && report[1] != 'f'))
        return;
    reports_.push_back({report.substr(2), report[1] == 'f', report[0] == '1'});
    if (reports_.size() > kMostReports) reports_.pop_front();
}

void NavigationPlace::pageChanged() {
    reports_.clear();
}

// The page's own navigations are the app's loads and backs, a redirect while the page's load has
// not arrived, a step in the history to the address of its entry, a link or form let go in a
// document that loads in the whole view, a step to an anchor of the document it shows, and any
// navigation of a page without a frame. A frame's are
// a step in the history to another address than its entry's (the page's), a redirect of none of the
// page's loads, and a link or form let go that loads in a frame. Anything else a page with frames
// starts (its scripts' navigations, a frame's first load) is not known yet.
NavigationPlace::Where NavigationPlace::placeOf(const Facts& facts) {
    using Type = kit::WebViewNavigationType;
    if (facts.redirect) return facts.pageLoadUnderway ? Where::Page : Where::Frame;
    if (facts.askedByApp) return Where::Page;
    if (facts.type == Type::BackForward || facts.type == Type::FormResubmitted || facts.type == Type::Reload)
        return !facts.currentEntry || facts.uri == *facts.currentEntry ? Where::Page : Where::Frame;
    if (const auto reported = reportedPlace(facts)) return *reported;
    const bool anchor = facts.uri.find('#') != std::string::npos;
    if (anchor && documentOf(facts.uri) == documentOf(facts.shownDocument)) return Where::Page;
    return facts.pageHasFrames == false ? Where::Page : Where::NotKnownYet;
}

std::optional<NavigationPlace::Where> NavigationPlace::reportedPlace(const Facts& facts) {
    const bool form = facts.type == kit::WebViewNavigationType::FormSubmitted;
    if (!form && facts.type != kit::WebViewNavigationType::LinkClicked) return std::nullopt;
    for (auto each = reports_.rbegin(); each != reports_.rend(); ++each) {
        // A form sent by GET gets its fields as its address's query.
        const bool same =
            each->form == form &&
            (form ? kit::pageAddress(each->uri) == kit::pageAddress(facts.uri) : each->uri == facts.uri);
        if (!same) continue;
        const Where where = each->wholeView ? Where::Page : Where::Frame;
        reports_.erase(std::next(each).base());
        return where;
    }
    return std::nullopt;
}

}  // namespace webengine
