#pragma once

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "WireClient.h"
#include "devserver/DevServer.h"

namespace ravo::test {

// Replies of the three generations, decoded the way the phone client decodes them.
struct OldReply {
    WireReply http;
    nlohmann::json r;    // the reply object; empty object when the body is not one
    bool ok() const;     // "ErrorMessage"."ID" is "0" (text or number 0)
    bool msgOk() const;  // "MsgCode" is "1000"
};
struct NewReply {
    WireReply http;
    nlohmann::json r;
    nlohmann::json d;  // "Content" deciphered with key A and parsed; null when that fails
    std::string mc() const;
};
struct PayReply {
    WireReply http;
    nlohmann::json ph;  // the deciphered reply object; null when deciphering fails
    std::string code() const;
};

struct Session {
    std::string userId;
    std::string token;
};

// The wire as the phone client speaks it, written here on its own rather than shared with the server:
// the common parameters, the two header fields, the DES bodies and the pay token.
class AgencyClient {
public:
    explicit AgencyClient(const devserver::DevServer& server);

    static nlohmann::json common();
    static std::vector<std::pair<std::string, std::string>> headers();

    OldReply old(const std::string& path, const nlohmann::json& keys) const;
    NewReply fresh(const std::string& path, const nlohmann::json& keys) const;
    // Adds "Timestamp" and the matching "Token" (device digit 1) unless `keys` has a "Token".
    PayReply pay(const std::string& path, const nlohmann::json& keys) const;
    static std::string payToken(const nlohmann::json& body, const std::string& payKey,
                                const std::string& digit = "1");

    // Raw requests to a role's port.
    WireReply send(devserver::Role role, const std::string& method, const std::string& target,
                   const std::vector<std::pair<std::string, std::string>>& headers = {},
                   const std::string& body = {}) const;
    WireReply page(const std::string& target, const Session& session = {}) const;
    WireReply postForm(const std::string& target, const std::string& form, const Session& session = {}) const;

    Session login(const std::string& name = "ravo_demo", const std::string& password = "ravo123") const;
    // "userid=<id>&t=<id enciphered with key C>", the identity page addresses carry.
    std::string userParams(const Session& session) const;

    const devserver::DevServer& server;
};

// The path and query of an absolute address on the server ("http://127.0.0.1:1234/a?b" -> "/a?b").
std::string targetOf(const std::string& address);

// The fixtures as files, for values a test needs (gift-card grids).
nlohmann::json fixtureFile(const std::string& name);

}  // namespace ravo::test
