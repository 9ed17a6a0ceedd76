#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "net/RequestCallbacks.h"
#include "sys/RunLoop.h"

namespace nettest {

// Collects the events of one request as short texts ("started", "headers 302", "redirected <url>",
// "completed 200", "failed 4") and checks that each arrives on the main thread. When `journal` is
// set, the request's `name` is added to it when the request ends, to see the order across requests.
struct Recorder {
    std::string name;
    std::shared_ptr<std::vector<std::string>> journal;
    std::vector<std::string> events;
    std::optional<net::Response> response;
    std::optional<net::Error> error;
    bool offMain = false;

    bool done() const { return response || error; }

    static net::RequestCallbacks callbacksFor(const std::shared_ptr<Recorder>& recorder) {
        auto note = [recorder](std::string event) {
            if (!sys::RunLoop::main().isMainThread()) recorder->offMain = true;
            bool last = event.rfind("completed", 0) == 0 || event.rfind("failed", 0) == 0;
            if (last && recorder->journal) recorder->journal->push_back(recorder->name);
            recorder->events.push_back(std::move(event));
        };
        net::RequestCallbacks callbacks;
        callbacks.started = [note](const net::Request&) { note("started"); };
        callbacks.headersReceived = [note](const net::Response& head) {
            note("headers " + std::to_string(head.status));
        };
        callbacks.redirected = [note](const net::URL& url) { note("redirected " + url.absoluteString()); };
        callbacks.completed = [note, recorder](const net::Response& response) {
            note("completed " + std::to_string(response.status));
            recorder->response = response;
        };
        callbacks.failed = [note, recorder](const net::Error& error) {
            note("failed " + std::to_string(error.number()));
            recorder->error = error;
        };
        return callbacks;
    }
};

}  // namespace nettest
