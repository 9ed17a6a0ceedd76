/*
 * Runs the app's network and storage code against a server inside the test process. SetUp starts
 * the server, points the settings at it, installs a counting transport and then opens the store.
 * The counter lets settleRequests tell when no reply is outstanding, and the same transport can
 * hold one reply back. TearDown lets work finish, stops the server and then removes the installed
 * state.
 */
#include "support/app/AppTest.h"

#include <ctime>
#include <fstream>
#include <nlohmann/json.hpp>
#include <utility>

#include "api/DesEncrypt.h"
#include "api/RVBusinessNetwork.h"
#include "api/RVClient.h"
#include "api/mmDAO.h"
#include "foundation/Settings.h"
#include "kit/Application.h"
#include "net/RequestQueue.h"
#include "net/TransportSettings.h"

namespace ravo::test {

void AppTest::SetUp() {
    PlatformTest::SetUp();
    devserver::DevServerOptions options;
    // The lambda points at the fixture's clock, so PlatformTest::SetUp must have created it and
    // the server must stop before it goes. The cast drops fractions of a second.
    options.clock = [clock = &clock()] { return static_cast<std::time_t>(clock->now()); };
    // The options are handed to the server's constructor next, so this is the last point where a
    // fixture can change them.
    configureServer(options);
    server_ = std::make_unique<devserver::DevServer>(options);
    // A failure leaves SetUp here, but Google Test still calls TearDown.
    ASSERT_TRUE(server_->start()) << server_->error();

    Settings settings = Settings::fromEnvironment();
    const std::string web = server_->hostPort(devserver::Role::Web);
    settings.businessApiBase = server_->baseUrl(devserver::Role::Business);
    settings.payHost = server_->hostPort(devserver::Role::PayHost);
    settings.bookingWebHost = settings.mainWebHost = settings.webSiteHost = web;
    settings.mobileWebHost = settings.payWebHost = settings.tourShareHost = web;
    settings.bookingWebBase = settings.mainWebBase = "http://" + web + "/";
    settings.weChatApiBase = server_->baseUrl(devserver::Role::WeChat);
    settings.desKeyBusiness = server_->keys().business;
    settings.desKeyPay = server_->keys().pay;
    settings.desKeyWeb = server_->keys().web;
    Settings::install(settings);

    // The server stops after every test: an idle kept-alive connection would hold it up.
    net::TransportSettings transport;
    transport.reuseConnections = false;
    // Without a certificate, caFile keeps its default. The file lies in the test's folder and is
    // removed with it.
    if (const std::string certificate = server_->certificatePem(); !certificate.empty()) {
        const auto caFile = tempDir() / "fixture-ca.pem";
        std::ofstream(caFile) << certificate;
        transport.caFile = caFile.string();
    }
    net::TransportSettings::install(transport);
    countRequests();
    RVClient::resetSharedInstance();
    mmDAO::resetInstance();
    openStore();
}

void AppTest::TearDown() {
    // Replies still under way land before the session and the store go.
    runUntilIdle();
    if (server_) server_->stop();
    RVClient::resetSharedInstance();
    mmDAO::resetInstance();
    Settings::reset();
    net::TransportSettings::install({});
    RVBusinessNetwork::setTransport({});
    PlatformTest::TearDown();
}

void AppTest::restartApp() {
    // Replies already posted run against the old session and store, not the new ones.
    runUntilIdle();
    RVClient::resetSharedInstance();
    mmDAO::resetInstance();
    openStore();
}

void AppTest::sendBusinessThrough(const std::string& base) {
    routeBusiness(base, true);
}

void AppTest::sendBusinessDirect() {
    routeBusiness(server_->baseUrl(devserver::Role::Business), false);
}

// Starts from the current settings and changes one field in each, so the keys and the CA file from
// SetUp stay in force.
void AppTest::routeBusiness(const std::string& base, bool reuseConnections) {
    Settings settings = Settings::current();
    settings.businessApiBase = base;
    Settings::install(settings);
    net::TransportSettings transport = net::TransportSettings::current();
    transport.reuseConnections = reuseConnections;
    net::TransportSettings::install(transport);
}

void AppTest::settle() {
    runUntilIdle();
    kit::Application::shared().updateWindows();
}

void AppTest::countRequests() {
    // Every business request goes through the shared queue as usual, counted on its way out and
    // once its last callback has run (so the requests a reply sends are counted before it ends).
    RVBusinessNetwork::setTransport(
        [pending = pending_, hold = hold_](net::Request request, net::RequestCallbacks callbacks) {
            ++*pending;
            auto completed = std::move(callbacks.completed);
            auto failed = std::move(callbacks.failed);
            // Whether to hold is decided when the request is sent, by the end of its path.
            // Clearing the action makes it apply to one request, so a second one for the same
            // action goes through.
            const bool held = !hold->action.empty() && request.url.path().ends_with(hold->action);
            if (held) hold->action.clear();
            callbacks.completed = [pending, completed, held, hold](const net::Response& response) {
                if (held) {
                    // The response and the callback are copied, as the reference ends with this
                    // call. The count still drops below, which is why settleRequests does not wait
                    // for a held reply. A failure is not held.
                    hold->release = [completed, response] {
                        if (completed) completed(response);
                    };
                } else if (completed) {
                    completed(response);
                }
                // Lowered last: if a reply's callback sends another request, the count goes 1, 2,
                // 1 and does not touch 0 in between.
                --*pending;
            };
            callbacks.failed = [pending, failed](const net::Error& error) {
                if (failed) failed(error);
                --*pending;
            };
            net::RequestQueue::shared().add(std::move(request), std::move(callbacks));
        });
}

void AppTest::settleRequests() {
    // settle can send new requests through posted work or layout, so the count is read again
    // afterwards. A timeout fails the test and leaves the loop.
    do {
        ASSERT_TRUE(runUntil([&] { return *pending_ == 0; }));
        settle();
    } while (*pending_ != 0);
}

void AppTest::holdReply(const std::string& action) {
    // This only arms the hold; a second call before a matching request replaces the first action.
    hold_->action = action;
}

bool AppTest::releaseReply() {
    // The slot is emptied before the blocks run, so a reply is released once and a second call
    // returns false.
    const auto release = std::exchange(hold_->release, nullptr);
    if (release) release();
    return release != nullptr;
}

std::vector<nlohmann::json> AppTest::requestsTo(const std::string& action) {
    std::vector<nlohmann::json> params;
    for (const auto& request : server().requestsTo(action)) {
        // With exceptions off, parameters that are not valid JSON give a discarded value, so the
        // list keeps one entry per request.
        params.push_back(nlohmann::json::parse(request.params, nullptr, false));
    }
    return params;
}

void AppTest::openStore() {
    const auto error = mmDAO::instance()->setupEnvModel("RavoDB", "RavoDB.sqlite");
    ASSERT_FALSE(error) << error->message;
}

bool AppTest::signIn(const std::string& userName, const std::string& password) {
    RVBusinessNetwork network;
    // An empty optional means no answer yet, which runUntil waits on; false means the step failed.
    std::optional<bool> loggedIn;
    std::optional<bool> loaded;
    const auto cipher =
        DesEncrypt::TripleDES(password, DesOperation::Encrypt, Settings::current().desKeyBusiness);
    network.isOldInterface = true;
    network.loginWithLoginName(
        userName, cipher.value_or(""), [&] { loggedIn = true; },
        [&](const auto&, const auto&) { loggedIn = false; });
    if (!runUntil([&] { return loggedIn.has_value(); }) || !*loggedIn) return false;
    // The session is read after the login succeeded, because the user info request needs the ID
    // and token it holds by then.
    const auto client = RVClient::shareInstance();
    network.isOldInterface = true;
    network.getUsersInfoWithUserId(
        client->UserID.value_or(""), client->RavoToken.value_or(""), [&] { loaded = true; },
        [&](const auto&, const auto&) { loaded = false; });
    return runUntil([&] { return loaded.has_value(); }) && *loaded;
}

}  // namespace ravo::test
