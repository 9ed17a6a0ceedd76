#pragma once

#include <functional>
#include <memory>
#include <string>

#include "kit/AlertViewDelegate.h"
#include "kit/WebEngineBackend.h"

namespace kit {

class AlertView;

// A page script's alert, confirm or prompt, or its question before it is left (a confirm, asking
// kLeaveQuestion when the page says nothing), shown as the app's own alert under the title it is
// given: "确定" for an alert, "取消" and "确定" for the others, a text field holding the proposed
// text for a prompt, and when asked the button that stops the page's dialogs. The page's script
// waits until the user has answered.
class WebViewDialog : public AlertViewDelegate, public std::enable_shared_from_this<WebViewDialog> {
public:
    using Kind = WebEngineBackend::DialogKind;
    struct Choice {
        bool accepted = false;
        std::string text;        // a prompt's
        bool stopsPage = false;  // the stop button
    };
    using Answer = std::function<void(const Choice&)>;

    static constexpr const char* kAcceptTitle = "确定";
    static constexpr const char* kStopTitle = "禁止此页面再弹出对话框";
    static constexpr const char* kLeaveQuestion = "确定要离开此页吗？";

    static std::shared_ptr<WebViewDialog> show(const std::string& title, Kind kind,
                                               const std::string& message, const std::string& defaultText,
                                               bool offersStop, Answer answer);

    // Takes the alert away unanswered: the page hears a cancel.
    void dismiss();

    void clickedButtonAtIndex(AlertView& alertView, int buttonIndex) override;

private:
    explicit WebViewDialog(Answer answer) : answer_(std::move(answer)) {}
    void answer(const Choice& choice);

    Answer answer_;
    std::weak_ptr<AlertView> alert_;
    std::shared_ptr<WebViewDialog> self_;  // alive while the alert is up
};

}  // namespace kit
