#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "kit/WebEngineBackend.h"

namespace kit {

class WebViewDialog;

// The dialogs of the pages one web view shows, as the app's alerts titled with the page's host, so
// that none passes for the app asking. A page that asks again and again (its third dialog and
// each later one shown within 5 s of the answer before) gets a button that stops it: until the
// next page its dialogs are answered at once, unseen. A page the page shown brings itself at its
// own address (its query aside) within those 5 s (a reload) is counted on, and stays stopped if
// it was; one the user or the app opens is counted anew. A web view's dialogs go with it.
class WebPageDialogs {
public:
    using Kind = WebEngineBackend::DialogKind;
    using Answer = std::function<void(bool accepted, const std::string& text)>;

    static constexpr int kDialogsBeforeStop = 2;
    static constexpr double kRepeatSeconds = 5;

    // `stopPage` tells the engine to answer the page's later dialogs itself.
    explicit WebPageDialogs(std::function<void()> stopPage);
    ~WebPageDialogs();
    WebPageDialogs(const WebPageDialogs&) = delete;
    WebPageDialogs& operator=(const WebPageDialogs&) = delete;

    void show(const std::string& address, Kind kind, const std::string& message,
              const std::string& defaultText, Answer answer);
    // A new page has arrived: its dialogs are counted anew, unless the last one `reloaded` itself.
    void pageChanged(bool reloaded);
    // While the user leaves the page shown (返回), until the next page arrives or the leave ends, its
    // dialogs are answered at once, unseen: none stands over the page the user goes back to.
    void setLeaving(bool leaving) { leaving_ = leaving; }

private:
    struct Page;
    std::shared_ptr<Page> page_;
    bool leaving_ = false;
    std::vector<std::weak_ptr<WebViewDialog>> shown_;
};

}  // namespace kit
