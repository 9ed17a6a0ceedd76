#include "kit/WebPageDialogs.h"

#include <algorithm>
#include <utility>

#include "kit/PageAddress.h"
#include "kit/WebViewDialog.h"
#include "net/URL.h"
#include "sys/Clock.h"

namespace kit {

namespace {

// The page's host names it; an address without one is named whole.
std::string titleFor(const std::string& address) {
    const auto url = net::URL::fromString(address);
    return url && !url->host().empty() ? url->host() : address;
}

}  // namespace

// What the dialogs of the page shown have asked so far.
struct WebPageDialogs::Page {
    std::function<void()> stop;
    int asked = 0;
    double lastAnswer = 0;
    bool stopped = false;
    std::string address;  // of the page that asked last
    // The count and the stop are the page before's, which stand only for the same page asking again soon.
    bool carried = false;
};

WebPageDialogs::WebPageDialogs(std::function<void()> stopPage) : page_(std::make_shared<Page>()) {
    page_->stop = std::move(stopPage);
}

WebPageDialogs::~WebPageDialogs() {
    for (const auto& each : shown_) {
        if (auto dialog = each.lock()) dialog->dismiss();
    }
}

void WebPageDialogs::show(const std::string& address, Kind kind, const std::string& message,
                          const std::string& defaultText, Answer answer) {
    if (leaving_) {
        answer(false, {});
        return;
    }
    // A page that asks and reloads (its query changed or not) is the same page asking again.
    if (std::exchange(page_->carried, false) &&
        (pageAddress(address) != pageAddress(page_->address) || sys::now() - page_->lastAnswer > kRepeatSeconds)) {
        page_->asked = 0;
        page_->stopped = false;
    }
    page_->address = address;
    // One the engine sent before it heard that the page was stopped, or the stopped page again:
    // the engine answers its next ones itself.
    if (page_->stopped) {
        page_->lastAnswer = sys::now();
        page_->stop();
        answer(false, {});
        return;
    }
    const bool offersStop =
        page_->asked >= kDialogsBeforeStop && sys::now() - page_->lastAnswer <= kRepeatSeconds;
    ++page_->asked;
    std::weak_ptr<Page> weakPage = page_;
    auto dialog = WebViewDialog::show(titleFor(address), kind, message, defaultText, offersStop,
                                      [weakPage, answer](const WebViewDialog::Choice& choice) {
                                          if (auto page = weakPage.lock()) {
                                              page->lastAnswer = sys::now();
                                              if (choice.stopsPage && !page->stopped) {
                                                  page->stopped = true;
                                                  page->stop();
                                              }
                                          }
                                          answer(choice.accepted, choice.text);
                                      });
    std::erase_if(shown_, [](const auto& each) { return each.expired(); });
    shown_.push_back(dialog);
}

void WebPageDialogs::pageChanged(bool reloaded) {
    // The old page's later answers no longer count: its dialogs may still be answered.
    auto next = std::make_shared<Page>(reloaded ? *page_ : Page{page_->stop});
    next->carried = reloaded;
    page_ = std::move(next);
    leaving_ = false;
}

}  // namespace kit
