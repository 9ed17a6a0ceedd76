#pragma once

#include <webkit2/webkit2.h>

#include <future>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "kit/WebEngineBackend.h"
#include "platform/webengine/EnvironmentProxy.h"
#include "platform/webengine/NavigationHolder.h"

namespace webengine {

// The engine: GTK and WebKit on a thread of their own, which initialises GTK and runs its main
// loop; every page lives on it. Pages share one ephemeral context, so nothing of theirs
// (cookies, cache, storage) is written to disk: the app's cookie store is the one record. The
// pages still open when the engine stops are closed, so that no page's process outlives the app
// (one that cannot run, hung in a script or stopped, would never see it go). Their web processes
// hold the requests of navigations whose place only the engine tells at the one holder.
class WebKitBackend : public kit::WebEngineBackend {
public:
    bool start(std::function<void(const std::string& line)> log, std::string* why) override;
    void post(std::function<void()> task) override;
    std::shared_ptr<Page> createPage(Events events) override;
    bool stop(double seconds) override;

private:
    void attach(std::function<void()> task, gint priority);
    void closePages();

    std::thread thread_;
    std::promise<void> loopEnded_;
    GMainLoop* loop_ = nullptr;
    WebKitWebContext* context_ = nullptr;
    std::unique_ptr<NavigationHolder> holder_;
    std::optional<EnvironmentProxy> proxy_;   // the environment's, when it names one
    std::vector<std::weak_ptr<Page>> pages_;  // on the engine's thread
    bool running_ = false;
};

}  // namespace webengine
