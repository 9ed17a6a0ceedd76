#pragma once

// Internal to the action files of RVBusinessNetwork (which all use the full JSON header).

#include <cstdint>
#include <functional>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>

#include "api/RVBusinessNetwork.h"
#include "foundation/JsonRead.h"

namespace ravo {

// The body of one action: a fresh copy of the common parameters, then the action's keys by the
// rules of the wire. A key that is also a common parameter replaces it.
class ActionBody {
public:
    ActionBody();

    // Set only when the text has at least one character.
    ActionBody& text(const char* key, const std::string& value);
    // Set whatever the text (an empty text is sent as "").
    ActionBody& always(const char* key, const std::string& value);
    // A JSON number, left out when it is -1 (all bits set); 0 is sent.
    ActionBody& number(const char* key, std::uint64_t value);
    // The integer of the text's leading decimal digits (0 when there are none), as a JSON number,
    // left out when it is -1.
    ActionBody& numberOfText(const char* key, const std::string& value);
    // Unsigned decimal text.
    ActionBody& integerText(const char* key, std::uint64_t value);
    // A value of the session (RVClient), set only when it has at least one character.
    ActionBody& session(const char* key, const std::optional<std::string>& value);
    // Any JSON value, always.
    ActionBody& value(const char* key, nlohmann::json value);

    const nlohmann::json& params() const { return params_; }

private:
    nlohmann::json params_;
};

// How an action tells success from failure.
enum class SuccessTest {
    MC1000,   // new generation and payment host: MC is "1000"
    ID,       // old generation: MC (the reply's "ErrorMessage"."ID") is "0"
    MsgCode,  // old-generation recovery actions: the reply's "MsgCode" is "1000"
};

// The finished callback of an action: on success `onSuccess` builds the values and calls the
// success block; otherwise the failure block, when given, gets MC and MS as they stand.
RVBusinessNetwork::Finished completion(SuccessTest test, std::function<void(const RVHttpResponse&)> onSuccess,
                                       RVBusinessNetwork::FailedBlock failed);

// The finished callback of an action sent for `userID` whose reply writes to the session or the
// store: once that user is no longer signed in, the reply is dropped (dropReply) before either
// block sees it.
RVBusinessNetwork::Finished forUser(std::optional<std::string> userID, RVBusinessNetwork::Finished finished,
                                    RVBusinessNetwork::FailedBlock failed);
// Tells the failure block, when given, that its reply was dropped: kSignedOutReplyCode, no message.
void dropReply(const RVBusinessNetwork::FailedBlock& failed);

// The value, or JSON null for an absent one (for factories that take a value).
const nlohmann::json& valueOrNull(const nlohmann::json* value);

// The success handling of an action whose success block takes no value.
std::function<void(const RVHttpResponse&)> noPayload(RVBusinessNetwork::SuccessBlock success);

// The success handling of an action whose value is the reply's message MS.
std::function<void(const RVHttpResponse&)> message(
    RVBusinessNetwork::ValuesBlock<std::optional<std::string>> success);

// The success handling of an old action whose value is the whole reply.
std::function<void(const RVHttpResponse&)> wholeOldReply(
    RVBusinessNetwork::ValuesBlock<nlohmann::json> success);

// Success handling of an old action whose value is one model per element of the reply's list
// `key` (an empty list when the key is missing or holds no list).
template <class Model>
std::function<void(const RVHttpResponse&)> oldRows(
    const char* key, Model (*make)(const nlohmann::json&),
    RVBusinessNetwork::ValuesBlock<std::vector<Model>> success) {
    return [key, make, success = std::move(success)](const RVHttpResponse& response) {
        if (success) success(listOf(jsonField(response.oldReply(), key), make));
    };
}

}  // namespace ravo
