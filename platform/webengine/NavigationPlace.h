#pragma once

#include <deque>
#include <optional>
#include <string>

#include "kit/WebViewDelegate.h"

namespace webengine {

// Where a navigation loads, from what the view knows of it as the engine asks: the whole view (the
// page's own), a frame, or not known yet. The engine's question names no frame; a navigation whose
// place is not known yet is told by the engine itself once it sends the navigation's request.
class NavigationPlace {
public:
    enum class Where { Page, Frame, NotKnownYet };

    struct Facts {
        std::string uri;
        kit::WebViewNavigationType type = kit::WebViewNavigationType::Other;
        bool redirect = false;
        // The app's own load, or the back it asked for.
        bool askedByApp = false;
        // A load of the whole view has begun and its page has not arrived.
        bool pageLoadUnderway = false;
        // The address of the history entry the engine stands at (it moves there before it asks); none
        // before the first.
        std::optional<std::string> currentEntry;
        // The address of the document the whole view shows.
        std::string shownDocument;
        // Whether the page has a frame; none while the page has not said.
        std::optional<bool> pageHasFrames;
    };

    // What the app's script tells as a link or form is let go (its click or submit was not cancelled),
    // before its navigation is asked about: "1" the whole view or "0" a frame, then "l" a link or "f"
    // a form, then its address.
    void told(const std::string& report);
    // A new page has arrived: what its predecessor told is of no navigation to come.
    void pageChanged();

    // A link's or form's report answers for the first navigation of its own kind to its address, and
    // is then used up.
    Where placeOf(const Facts& facts);

private:
    struct Report {
        std::string uri;
        bool form;
        bool wholeView;
    };
    std::optional<Where> reportedPlace(const Facts& facts);

    std::deque<Report> reports_;  // newest last
};

}  // namespace webengine
