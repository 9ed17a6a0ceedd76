#pragma once

#include <nlohmann/json_fwd.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "api/ApiGeneration.h"
#include "foundation/JsonValue.h"

namespace ravo {

// A decoded reply of the business API or the payment host. Fields a decoding path does not set
// stay absent.
struct RVHttpResponse {
    // The message, shown to the user on failure.
    std::optional<std::string> MS;
    // New generation: the reply's "Content" cipher text as received.
    std::optional<std::string> Content;
    // The code: "1000" (new generation, payment host) or "0" (old generation) is success;
    // otherwise the server's code, the HTTP status or the transport error number.
    std::optional<std::string> MC;
    // New generation: the value deciphered from `Content`; payment host: the deciphered reply.
    JsonValue dataList;
    // Old generation, on success only: one element, the whole reply object (empty: absent).
    std::vector<JsonValue> oldDataList;
    // A transport failure before anything reached the server (see net::Error): a write surely
    // not done.
    bool nothingSent = false;

    // From a new-generation reply object: "MC" and "MS" formatted ("(null)" when missing),
    // "Content" as text. Sets nothing else.
    static RVHttpResponse responseWithDict(const nlohmann::json& dict);

    // Decodes a reply body of `generation` that came with HTTP `status`. Key A opens
    // new-generation content, key B payment-host replies. Never fails: a body of any shape
    // gives a response (a failure one when nothing can be read).
    static RVHttpResponse decode(ApiGeneration generation, int status, std::string_view body);
    // The same with the body's JSON value already parsed (none when the body is not JSON), so
    // that a reply is parsed once. Payment-host bodies are cipher texts: their value is unused.
    static RVHttpResponse decode(ApiGeneration generation, int status, std::string_view body,
                                 std::optional<nlohmann::json> parsedBody);
    // The response to a request that failed at transport level with `errorNumber`
    // (1 connection failure, 2 time-out, 4 cancelled).
    static RVHttpResponse transportFailure(int errorNumber, bool nothingSent = false);

    // The old-generation reply object, or an empty object when there is none.
    const nlohmann::json& oldReply() const;
    // `dataList`, or JSON null when absent.
    const nlohmann::json& data() const;
    // Whether the server's own answer was read, a success or a refusal with its code: false
    // after a transport failure or an unreadable reply, when a write may or may not be done.
    bool answered() const;
};

// The message of every transport failure.
inline constexpr const char* kTransportFailureMessage = "暂时无法连接，请稍后再试";

// Whether a failure reported as its code and message leaves a write's outcome unknown: no code
// was read (an unreadable reply) or the connection failed, so the write may have been done. A
// write that was never sent (kNothingSentCode) is known not done.
bool outcomeUnknown(const std::optional<std::string>& code, const std::optional<std::string>& message);

// Whether a failed write that makes a record (an order, a traveller) may have made it: its outcome
// is unknown, or the server answered with an HTTP server error (5xx: a new-generation reply's
// status comes as its code, with no message), which a server may send after its work is done.
// Such a write is looked for, not sent again; a refusal in the server's own words stays one.
bool recordMayExist(const std::optional<std::string>& code, const std::optional<std::string>& message);

// The code a failure block gets, with no message, for a reply dropped because the user it was sent
// for is no longer signed in (RVClient::acceptsReplyFor): the screen ends its waiting and shows
// nothing.
inline constexpr const char* kSignedOutReplyCode = "signedOut";
bool isSignedOutReply(const std::optional<std::string>& code);

// The code a failure block gets, with the transport's message, for a request of which nothing
// reached the server (RVHttpResponse::nothingSent): a write surely not done, a refusal.
inline constexpr const char* kNothingSentCode = "nothingSent";

// What a screen shows for a failure: its message, or the connection text when it has none (an
// empty, unreadable or wrong-shaped reply), never nothing.
std::string failureText(const std::optional<std::string>& message);

}  // namespace ravo
