/*
 * Numbers the documents behind the entries of WebKit's back-forward list and works out from them
 * where a back should lead. The list's signal keeps the entry map current, while loadStarted and
 * loadCommitted or loadEnded bracket a load, so that an entry added in between gets a new
 * document. Documents that reloaded themselves share one page number, which the stop logic
 * compares. The targets are worked out on each call from the live list, the map and the stuck and
 * stopped marks.
 */
#include "platform/webengine/WebKitHistory.h"

#include <algorithm>
#include <utility>

namespace webengine {

namespace {

WebKitBackForwardListItem* kept(WebKitBackForwardListItem* item) {
    if (item) g_object_ref(item);
    return item;
}

// Clears the caller's pointer too, so a second release does nothing.
void release(WebKitBackForwardListItem*& item) {
    if (item) g_object_unref(item);
    item = nullptr;
}

}  // namespace

WebKitHistory::WebKitHistory(WebKitWebView* view, std::function<void()> changed)
    : list_(webkit_web_view_get_back_forward_list(view)), changed_(std::move(changed)) {
    // The list is the view's and no reference to it is taken here, so the view must outlive this
    // object.
    g_signal_connect(list_, "changed", G_CALLBACK(listChanged), this);
}

WebKitHistory::~WebKitHistory() {
    // Comes first, so that no signal reaches an object whose entries are being torn down.
    g_signal_handlers_disconnect_by_data(list_, this);
    while (!entries_.empty()) removed(entries_.begin()->first);
    release(again_);
}

void WebKitHistory::listChanged(WebKitBackForwardList*, WebKitBackForwardListItem* added, GList* removed,
                                gpointer data) {
    auto* self = static_cast<WebKitHistory*>(data);
    for (GList* each = removed; each; each = each->next)
        self->removed(static_cast<WebKitBackForwardListItem*>(each->data));
    if (added) self->added(added);
    // Runs last, so that the callback finds the entries already updated.
    self->changed_();
}

// An entry added while a load is under way is that load's page; any other one the document shown
// added itself, in the place of the entry before it.
void WebKitHistory::added(WebKitBackForwardListItem* item) {
    if (entries_.count(item)) return;
    Entry entry;
    if (loading_) {
        // Numbers start at 1, which leaves 0 to mean an unknown entry.
        entry.document = ++documents_;
        entry.standsFor = std::exchange(again_, nullptr);  // its reference moves
    } else {
        WebKitBackForwardListItem* before = webkit_back_forward_list_get_nth_item(list_, -1);
        // If A has document 1 and its page pushes a state B, A is the entry before B and B gets
        // document 1 too. With no entry before it, B starts a document.
        entry.document = before && before != item ? documentOf(before) : ++documents_;
    }
    // The reference keeps the item alive, so its address cannot pass to another item while it is a
    // key.
    entries_.emplace(kept(item), entry);
}

void WebKitHistory::removed(WebKitBackForwardListItem* item) {
    const auto found = entries_.find(item);
    if (found == entries_.end()) return;
    WebKitBackForwardListItem* key = found->first;
    const unsigned document = found->second.document;
    release(found->second.standsFor);
    entries_.erase(found);
    g_object_unref(key);
    // The page number goes only with the document's last entry; its other anchors or states still
    // need it.
    const bool kept = std::any_of(entries_.begin(), entries_.end(),
                                  [document](const auto& each) { return each.second.document == document; });
    if (!kept) pages_.erase(document);
}

unsigned WebKitHistory::documentOf(WebKitBackForwardListItem* item) {
    const auto found = entries_.find(item);
    if (found != entries_.end()) return found->second.document;
    entries_.emplace(kept(item), Entry{++documents_, nullptr});
    return documents_;
}

void WebKitHistory::loadStarted(WebKitBackForwardListItem* again) {
    loading_ = true;
    release(again_);
    again_ = kept(again);
}

void WebKitHistory::loadCommitted(bool reloaded) {
    loadEnded();
    if (WebKitBackForwardListItem* current = webkit_back_forward_list_get_current_item(list_)) {
        const unsigned document = documentOf(current);
        // If document 4 on page 4 reloads itself as document 5, that one gets page 4 as well, and
        // so does a further reload. For a document re-entered by back, emplace leaves the number
        // it already has.
        shownPage_ = pages_.emplace(document, reloaded && shownPage_ ? shownPage_ : document).first->second;
    }
    if (std::exchange(stuck_, false)) changed_();
}

void WebKitHistory::loadEnded() {
    loading_ = false;
    release(again_);
}

unsigned WebKitHistory::knownDocument(WebKitBackForwardListItem* item) const {
    const auto found = entries_.find(item);
    return found == entries_.end() ? 0 : found->second.document;
}

bool WebKitHistory::ofShownDocument(WebKitBackForwardListItem* item) const {
    const unsigned document = knownDocument(item);
    // The test for 0 keeps two unknown entries from passing as one document.
    return document != 0 && document == knownDocument(shownEntry());
}

WebKitBackForwardListItem* WebKitHistory::shownEntry() const {
    WebKitBackForwardListItem* current = webkit_back_forward_list_get_current_item(list_);
    const auto found = entries_.find(current);
    // An entry that stands for none gives -1 here and falls through to the current one.
    if (found != entries_.end() && distanceBack(found->second.standsFor) >= 0) return found->second.standsFor;
    return current;
}

int WebKitHistory::distanceBack(WebKitBackForwardListItem* item) const {
    if (!item) return -1;
    for (int n = 0;; ++n) {
        // Index 0 is the current entry and negative ones lie before it. Entries ahead are not
        // searched, so they give -1 too.
        WebKitBackForwardListItem* each = webkit_back_forward_list_get_nth_item(list_, -n);
        if (!each) return -1;
        if (each == item) return n;
    }
}

int WebKitHistory::backLength() const {
    int n = 0;
    while (webkit_back_forward_list_get_nth_item(list_, -(n + 1))) ++n;
    return n;
}

WebKitBackForwardListItem* WebKitHistory::backTarget() const {
    WebKitBackForwardListItem* shown = shownEntry();
    const int at = distanceBack(shown);
    if (at < 0) return nullptr;
    // Counted from the shown entry: in A, F, G, where G is current and stands for F, F lies at 1
    // and the target is A at 2.
    if (!stuck_) return webkit_back_forward_list_get_nth_item(list_, -(at + 1));
    const unsigned shownDocument = knownDocument(shown);
    for (int n = at + 1;; ++n) {
        WebKitBackForwardListItem* item = webkit_back_forward_list_get_nth_item(list_, -n);
        // With documents 1, 2, 2 and the last one shown, a stuck back skips the other entry of 2
        // and returns that of 1. Null means nothing lies before.
        if (!item || shownDocument == 0 || knownDocument(item) != shownDocument) return item;
    }
}

void WebKitHistory::markStopped() {
    stoppedPage_ = shownPage_;
}

void WebKitHistory::clearStopped() {
    stoppedPage_ = 0;
}

WebKitBackForwardListItem* WebKitHistory::backTargetPastStopped() const {
    for (int n = 1;; ++n) {
        WebKitBackForwardListItem* item = webkit_back_forward_list_get_nth_item(list_, -n);
        if (!item || stoppedPage_ == 0) return item;
        const auto page = pages_.find(knownDocument(item));
        // With pages 1, 4, 4, the last one current and page 4 stopped, this passes over the middle
        // entry and returns the first.
        if (page == pages_.end() || page->second != stoppedPage_) return item;
    }
}

void WebKitHistory::backEnded(bool moved) {
    // Nothing changes when the mark already fits, so the callback is spared.
    if (stuck_ == !moved) return;
    stuck_ = !moved;
    changed_();
}

}  // namespace webengine
