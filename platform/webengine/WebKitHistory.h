#pragma once

#include <webkit2/webkit2.h>

#include <functional>
#include <map>
#include <string>

namespace webengine {

// The page's back-forward list as 返回 reads it: one entry back, as the engine goes, and which
// entries each document added itself (its anchors, its history states), so that after a 返回 the
// page undid at once (it pushed an entry again as it went back) the next one leaves the document.
// A document is known by its entries also when it was re-entered by back. An entry that answered a
// form and was fetched again by GET is a new entry of the engine's that stands for the old one.
// Lives on the engine's thread with its view.
class WebKitHistory {
public:
    // `changed` runs each time the list or the way back has changed.
    WebKitHistory(WebKitWebView* view, std::function<void()> changed);
    ~WebKitHistory();
    WebKitHistory(const WebKitHistory&) = delete;
    WebKitHistory& operator=(const WebKitHistory&) = delete;

    // A load has begun: the entry it adds is a new document's. `again`: the load fetches that
    // entry anew by GET (none: it is a new page).
    void loadStarted(WebKitBackForwardListItem* again);
    // The load's page has arrived (`reloaded`: the page shown before brought it itself, at its own
    // address: one page with it), or the load ended without one.
    void loadCommitted(bool reloaded);
    void loadEnded();
    // A load has begun and its page has not arrived.
    bool awaitsPage() const { return loading_; }

    // Where 返回 goes; none when there is nothing before.
    WebKitBackForwardListItem* backTarget() const;
    // The page shown (its document and those it reloaded itself into) has been stopped, until
    // the stop is cleared.
    void markStopped();
    void clearStopped();
    // The first entry back that is no document of the stopped page.
    WebKitBackForwardListItem* backTargetPastStopped() const;
    // Whether `item` is an entry of the document shown (one of its anchors or history states).
    bool ofShownDocument(WebKitBackForwardListItem* item) const;
    // How many entries lie before the current one.
    int backLength() const;
    // A back within the document has ended: `moved` when the list is further back than before it.
    void backEnded(bool moved);

private:
    struct Entry {
        unsigned document = 0;
        WebKitBackForwardListItem* standsFor = nullptr;  // the entry it was fetched again for
    };

    static void listChanged(WebKitBackForwardList*, WebKitBackForwardListItem* added, GList* removed,
                            gpointer self);
    void added(WebKitBackForwardListItem* item);
    void removed(WebKitBackForwardListItem* item);
    unsigned documentOf(WebKitBackForwardListItem* item);
    // The current entry, or the one it stands for when that one is still in the list.
    WebKitBackForwardListItem* shownEntry() const;
    // The document of a known entry; 0 for another.
    unsigned knownDocument(WebKitBackForwardListItem* item) const;
    // How far back of the current entry `item` lies; -1 when it is not in the list.
    int distanceBack(WebKitBackForwardListItem* item) const;

    WebKitBackForwardList* list_;
    std::function<void()> changed_;
    std::map<WebKitBackForwardListItem*, Entry> entries_;  // each key holds a reference
    unsigned documents_ = 0;
    // Each document's page: the first document of a run of own reloads.
    std::map<unsigned, unsigned> pages_;
    unsigned shownPage_ = 0;
    unsigned stoppedPage_ = 0;
    bool loading_ = false;  // a load has begun and its page has not arrived
    WebKitBackForwardListItem* again_ = nullptr;
    // The last 返回 within the document left the list where it was: the next one leaves it.
    bool stuck_ = false;
};

}  // namespace webengine
