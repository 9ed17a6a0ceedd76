/*
 * Arranges for the server to lose its reply to one path, by a direct call on the embedded server
 * or by a JSON POST to one running apart. Both ways report through the returned string, which is
 * empty on success. The POST is asynchronous, so the call turns the main run loop until a callback
 * has filled in the answer.
 */
#include "shell/FaultInjector.h"

#include <memory>
#include <nlohmann/json.hpp>
#include <optional>

#include "devserver/DevServer.h"
#include "devserver/core/ControlRoutes.h"
#include "net/HttpClient.h"
#include "sys/RunLoop.h"

namespace ravo::shell {

namespace {

constexpr double kControlTimeoutSeconds = 10;

devserver::Fault faultFor(const TourDrop& drop) {
    return drop.beforeAnyByte ? devserver::Fault::dropBeforeAnyByte() : devserver::Fault::dropConnection();
}

}  // namespace

std::string FaultInjector::drop(const TourDrop& drop) const {
    if (embedded_) {
        embedded_->inject(drop.path, faultFor(drop));
        return {};
    }
    return askOverControlPath(drop);
}

std::string FaultInjector::askOverControlPath(const TourDrop& drop) const {
    const std::string control = apiBase_ + devserver::kControlPrefix + "faults";
    const auto url = net::URL::fromString(control);
    // An address that does not parse is reported here, before any request is made.
    if (!url) return "no fixture server at " + apiBase_ + " to drop the reply to " + drop.path;
    nlohmann::json fault = {{"path", drop.path}};
    if (drop.beforeAnyByte) {
        fault["dropBeforeReply"] = true;
    } else {
        fault["dropAfter"] = 0;
    }
    net::Request request(*url, "POST");
    request.headers = {{"Content-Type", "application/json"}};
    request.body = fault.dump();
    request.timeoutSeconds = kControlTimeoutSeconds;
    // No value means still waiting, while an empty string means the server accepted. The callbacks
    // share ownership because they may run after this function has stopped waiting and returned.
    auto answer = std::make_shared<std::optional<std::string>>();
    net::RequestCallbacks callbacks;
    callbacks.completed = [answer](const net::Response& response) {
        *answer = response.status == 200 ? std::string()
                                         : "the server at " + response.url.absoluteString() + " answered " +
                                               std::to_string(response.status);
    };
    callbacks.failed = [answer, control](const net::Error&) {
        *answer = "no fixture server answers " + control;
    };
    net::HttpClient::shared().send(std::move(request), std::move(callbacks));
    // Waits up to 20 seconds, twice the request's own limit, so that a timed-out request can still
    // report through its failed callback.
    sys::RunLoop::main().runUntil([&] { return answer->has_value(); }, kControlTimeoutSeconds * 2);
    return answer->value_or("no answer from " + control);
}

}  // namespace ravo::shell
