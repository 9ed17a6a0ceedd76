#pragma once

#include <functional>
#include <memory>
#include <string>

#include "kit/AlertViewDelegate.h"
#include "kit/WebEngineBackend.h"

namespace kit {

// A page script's alert, confirm or prompt, shown as the app's own alert: "确定" for an alert,
// "取消" and "确定" for the others, a text field holding the proposed text for a prompt. The
// page's script waits until the user has answered.
class WebViewDialog : public AlertViewDelegate, public std::enable_shared_from_this<WebViewDialog> {
public:
    using Kind = WebEngineBackend::DialogKind;
    using Answer = std::function<void(bool accepted, const std::string& text)>;

    static void show(Kind kind, const std::string& message, const std::string& defaultText, Answer answer);

    void clickedButtonAtIndex(AlertView& alertView, int buttonIndex) override;

private:
    explicit WebViewDialog(Answer answer) : answer_(std::move(answer)) {}

    Answer answer_;
    std::shared_ptr<WebViewDialog> self_;  // alive while the alert is up
};

}  // namespace kit
