/*
 * Sets up a visible navigation stack for benchmarks whose business replies are supplied by hand.
 * Constructing a HeldScreen swaps in a temporary home folder, a silent log, a fake image fetcher
 * and a transport that stores callbacks. push() shows a screen, its request lands in `held`, and
 * answer() completes it with a reply such as oldReply() or newReply() builds. One slot holds the
 * callbacks, so a second request before answer() replaces the first.
 */
#pragma once

#include <filesystem>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>

#include "BenchScreen.h"
#include "api/RVBusinessNetwork.h"
#include "api/RVProductDetailService.h"
#include "crypto/DesCbc.h"
#include "foundation/Settings.h"
#include "kit/FakeImageFetcher.h"
#include "kit/ImageLoader.h"
#include "kit/NavigationController.h"
#include "startup/BundleInterfaces.h"
#include "sys/AppDirectories.h"
#include "sys/Log.h"
#include "sys/Reachability.h"

namespace ravo::bench {

inline net::Response oldReply(nlohmann::json fields) {
    // Written last, so it replaces any "ErrorMessage" the caller put in. `fields` must be an
    // object or null, as a text key on an array throws.
    fields["ErrorMessage"] = {{"ID", "0"}, {"Message", ""}};
    net::Response response;
    response.status = 200;
    response.body = fields.dump();
    return response;
}

// A new-generation reply: MC "1000" and the payload enciphered as the business requests expect.
inline net::Response newReply(const nlohmann::json& payload) {
    net::Response response;
    response.status = 200;
    response.body = nlohmann::json{{"MC", "1000"},
                                   {"MS", "成功"},
                                   {"Content", crypto::desEncryptText(payload.dump(), Settings::current().desKeyBusiness)}}
                        .dump();
    return response;
}

// A navigation stack in a visible window whose business requests are held, not sent: the
// benchmark answers the one it wants.
struct HeldScreen : BenchScreen {
    HeldScreen() {
        sys::AppDirectories::setHome(std::filesystem::temp_directory_path() / "ravo-bench-home");
        sys::Log::setHook([](sys::LogStream, const std::string&) {});
        sys::Reachability::setOverride(true);
        auto fetcher = std::make_shared<kit::FakeImageFetcher>();
        fetcher->timing = kit::FakeImageFetcher::Timing::Held;
        kit::ImageLoader::shared().setFetcher(fetcher);
        ravo::registerBundleInterfaces();
        ravo::RVBusinessNetwork::setTransport(
            [this](net::Request, net::RequestCallbacks callbacks) { held = std::move(callbacks); });
        navigation = std::make_shared<kit::NavigationController>(std::make_shared<kit::ViewController>());
        window->setRootViewController(navigation);
        frame();
    }
    ~HeldScreen() {
        // The transport captures `this`, so it has to go before the object does.
        ravo::RVBusinessNetwork::setTransport({});
        navigation.reset();
    }
    void push(const std::shared_ptr<kit::ViewController>& screen) {
        navigation->pushViewController(screen, false);
        frame();
    }
    void answer(const net::Response& response) {
        // Emptied before the callback runs: the callback may start a new request, and resetting
        // `held` afterwards would throw that one away. Moving from an optional leaves it engaged,
        // hence the explicit reset.
        auto callbacks = std::move(held);
        held.reset();
        if (callbacks && callbacks->completed) callbacks->completed(response);
    }

    std::optional<net::RequestCallbacks> held;
    std::shared_ptr<kit::NavigationController> navigation;
};

inline std::shared_ptr<ravo::RVProductDetailService> serviceFor(const std::string& productId) {
    auto service = std::make_shared<ravo::RVProductDetailService>();
    service->productId = productId;
    return service;
}

}  // namespace ravo::bench
