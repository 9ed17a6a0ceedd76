#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "api/RVUserInfo.h"
#include "model/RVAlipayObj.h"
#include "model/RVCity.h"
#include "model/RVWeXinObj.h"
#include "net/CookieStore.h"

namespace ravo {

// The signed-in session: who is signed in, the token, figures of the user-info reply, the pay
// state, the two payment configurations and the cookie store handed to web pages. It lives in
// memory only; a new process starts signed out. Used on the main thread (creation is safe
// from any thread).
class RVClient {
public:
    // The process-wide session, made on first use under a lock.
    static std::shared_ptr<RVClient> shareInstance();
    // Drops the session, so the next shareInstance() makes a new one (tests: a new process).
    static void resetSharedInstance();

    RVClient();

    // No value (or "") means signed out.
    std::optional<std::string> UserID;
    std::optional<std::string> TemplateID;
    std::optional<std::string> UserCard;
    std::optional<std::string> RavoToken;
    // Nothing sets the city or the start city; readers always find none.
    std::optional<RVCity> city;
    std::string cityName;
    std::optional<std::string> Mobile;
    std::optional<RVUserInfo> userInfo;
    std::optional<std::string> NoPay;
    std::optional<std::string> NoEvaluate;
    // The session's own cookie store until a web page host replaces it by the shared one.
    std::shared_ptr<net::CookieStore> storage;
    std::optional<RVCity> startCity;
    // The password as sent with the last account login (already enciphered for the wire).
    std::optional<std::string> password;
    // Which road the current payment took: 0 to 3 (getNontStateString).
    std::uint64_t payState = 0;
    bool isLastOrder = false;
    std::optional<RVWeXinObj> wexinObj;
    std::optional<RVAlipayObj> aliObj;

    // Whether a user is signed in: a user id of at least one character. An empty id names nobody.
    bool isSignedIn() const { return UserID && !UserID->empty(); }
    // Whether the reply to a request sent for `sentFor` may still write to the session or the
    // store: it was sent for nobody (a login), or for the user still signed in. A reply that comes
    // after its user signed out must not bring that user back.
    bool acceptsReplyFor(const std::optional<std::string>& sentFor) const;
    // Whether the internet can be reached (Wi-Fi or mobile network).
    bool isNetworkActive() const;
    // The pay-success notification name of a pay state (3 and above share one).
    static std::string getNontStateString(std::uint64_t payState);
};

}  // namespace ravo
