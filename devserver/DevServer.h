#pragma once

#include <memory>
#include <string>
#include <vector>

#include "devserver/DevServerOptions.h"
#include "devserver/Fault.h"
#include "devserver/RecordedRequest.h"
#include "devserver/Role.h"

namespace devserver {

// The agency's servers on loopback: the business API (old and new generation), the payment host,
// the web pages of the four booking roads, the WeChat open API and the images, answering from the
// fixture data with state kept in memory (sessions, favourites, history, orders and payments,
// travellers, comments). Thread-safe; requests are served on the listeners' own threads.
//
// Pointing the client at it: business API base = baseUrl(Role::Business); payment host =
// hostPort(Role::PayHost) (the client picks "http://" or "https://" from the page's "IsSSL": pages
// of this server say "IsSSL=0" unless PayHost is in DevServerOptions::tlsRoles); every web host
// (booking, main, web site, mobile, payment pages) = hostPort(Role::Web); WeChat open API base =
// baseUrl(Role::WeChat); image addresses in replies already point at Role::Images.
class DevServer {
public:
    explicit DevServer(DevServerOptions options = {});
    ~DevServer();
    DevServer(const DevServer&) = delete;
    DevServer& operator=(const DevServer&) = delete;

    // Loads the fixtures and starts listening. False (see error()) when the fixtures cannot be
    // read or a port cannot be bound; nothing keeps running then.
    bool start();
    // Stops listening, cutting short every delay and slow drip. Idempotent.
    void stop();
    bool running() const;
    std::string error() const;

    // "http://127.0.0.1:PORT" ("https://" for a TLS role).
    std::string baseUrl(Role role) const;
    // "127.0.0.1:PORT", the form page addresses are built from.
    std::string hostPort(Role role) const;
    int port(Role role) const;
    // Stops one role's listener (not possible with onePort): its port then refuses connections.
    void closeRole(Role role);
    // PEM of the self-signed certificate of the TLS roles, for the client to trust; empty without TLS.
    std::string certificatePem() const;
    const DesKeys& keys() const;

    // Faults: the rule applies to requests whose path equals `path` (a trailing "*" matches any
    // path starting with the rest), counted from when it was added: the `firstRequest`-th such
    // request and the `times` - 1 after it (times 0: every request from then on).
    void inject(const std::string& path, const Fault& fault, int firstRequest = 1, int times = 1);
    void clearFaults();

    // What arrived, oldest first (the latest DevServerOptions::journalLimit requests).
    std::vector<RecordedRequest> requests() const;
    std::vector<RecordedRequest> requestsTo(const std::string& path) const;
    void clearRequests();
    // Most requests ever answered at the same time.
    int maxInFlight() const;

    // Fixed check code that the recovery actions accept (texted to nobody); four digits, as the
    // reset screen asks.
    static constexpr const char* kCheckCode = "2468";

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace devserver
