#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "platform/webengine/NavigationPlace.h"

namespace webengine {
namespace {

using Type = kit::WebViewNavigationType;
using Where = NavigationPlace::Where;

constexpr const char* kPage = "http://agency.example/booking";

NavigationPlace::Facts script(const std::string& uri, std::optional<bool> pageHasFrames = true) {
    NavigationPlace::Facts facts;
    facts.uri = uri;
    facts.currentEntry = kPage;
    facts.shownDocument = std::string(kPage) + "#top";
    facts.pageHasFrames = pageHasFrames;
    return facts;
}

NavigationPlace::Facts of(Type type, const std::string& uri) {
    auto facts = script(uri);
    facts.type = type;
    return facts;
}

// A navigation's facts, and what the app's script told before it (oldest first), say where it loads.
TEST(NavigationPlaceTest, TellsWhereANavigationLoadsFromItsFacts) {
    const auto redirect = [](bool pageLoadUnderway) {
        auto facts = script("http://agency.example/next");
        facts.redirect = true;
        facts.pageLoadUnderway = pageLoadUnderway;
        return facts;
    };
    const auto app = [] {
        auto facts = script("http://agency.example/next");
        facts.askedByApp = true;
        return facts;
    };
    const auto firstEntry = [] {
        auto facts = of(Type::Reload, kPage);
        facts.currentEntry.reset();
        return facts;
    };
    const struct {
        const char* name;
        std::vector<std::string> told;
        NavigationPlace::Facts facts;
        Where where;
    } rows[] = {
        {"a redirect while the page's load is underway", {}, redirect(true), Where::Page},
        {"a redirect of none of the page's loads", {}, redirect(false), Where::Frame},
        {"the app's own load", {}, app(), Where::Page},
        {"a step in the history to the page's entry", {}, of(Type::BackForward, kPage), Where::Page},
        {"a step in the history to a frame's",
         {},
         of(Type::BackForward, "http://agency.example/f1"),
         Where::Frame},
        {"a reload before any entry", {}, firstEntry(), Where::Page},
        {"a link that loads the whole view",
         {"1lhttp://agency.example/two"},
         of(Type::LinkClicked, "http://agency.example/two"),
         Where::Page},
        {"a link aimed at a frame",
         {"0lhttp://agency.example/f2"},
         of(Type::LinkClicked, "http://agency.example/f2"),
         Where::Frame},
        {"the newest of two links to one address",
         {"0lhttp://agency.example/x", "1lhttp://agency.example/x"},
         of(Type::LinkClicked, "http://agency.example/x"),
         Where::Page},
        {"a form sent by GET, its fields its query",
         {"1fhttp://agency.example/search"},
         of(Type::FormSubmitted, "http://agency.example/search?q=1"),
         Where::Page},
        // A tab whose click the page let go is a link's; the frame's new source it sets is a
        // script's, which no report answers for.
        {"a frame's source set to a link's address",
         {"1lhttp://agency.example/f2"},
         script("http://agency.example/f2"),
         Where::NotKnownYet},
        {"a form's report and a link to its address",
         {"1fhttp://agency.example/f2"},
         of(Type::LinkClicked, "http://agency.example/f2"),
         Where::NotKnownYet},
        {"a link's report and a form sent to its address",
         {"1lhttp://agency.example/f2"},
         of(Type::FormSubmitted, "http://agency.example/f2?"),
         Where::NotKnownYet},
        {"the page's script, frames[0].location, window.open to a frame",
         {},
         script("http://agency.example/f2"),
         Where::NotKnownYet},
        {"a frame's script's top.location, a form it sends to the top",
         {},
         script("http://agency.example/two"),
         Where::NotKnownYet},
        {"a step to another anchor of the page's document", {}, script(std::string(kPage) + "#seats"),
         Where::Page},
        {"a step to an anchor of another document", {}, script("http://agency.example/two#seats"),
         Where::NotKnownYet},
        {"a script of a page without a frame", {}, script("http://agency.example/two", false), Where::Page},
        {"a script of a page that has not said",
         {},
         script("http://agency.example/two", std::nullopt),
         Where::NotKnownYet},
        {"what a page said that is no report",
         {"1", "2lhttp://agency.example/two", "1x"},
         of(Type::LinkClicked, "http://agency.example/two"),
         Where::NotKnownYet},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        NavigationPlace place;
        for (const auto& report : row.told) place.told(report);
        EXPECT_EQ(place.placeOf(row.facts), row.where);
    }
}

TEST(NavigationPlaceTest, AReportAnswersOnceAndNotForTheNextPage) {
    const auto link = of(Type::LinkClicked, "http://agency.example/f2");
    NavigationPlace place;
    place.told("0lhttp://agency.example/f2");
    EXPECT_EQ(place.placeOf(link), Where::Frame);
    EXPECT_EQ(place.placeOf(link), Where::NotKnownYet);
    place.told("0lhttp://agency.example/f2");
    place.pageChanged();
    EXPECT_EQ(place.placeOf(link), Where::NotKnownYet);
}

}  // namespace
}  // namespace webengine
