/*
 * Builds a request's parameters and wraps the caller's callbacks around its reply. An ActionBody
 * starts from the shared parameter list, and its setters return the body so that calls can be
 * chained. On the reply side, completion picks the success or failure block by a SuccessTest, and
 * forUser checks first whether the reply may still be delivered.
 */
#include "api/ActionBody.h"

#include "api/RVClient.h"
#include "api/RVNetWorkUils.h"
#include "foundation/Conversion.h"
#include "foundation/JsonRead.h"
#include "sys/NumberScan.h"

namespace ravo {

ActionBody::ActionBody() : params_(RVNetWorkUils::getParamsList()) {}

// An empty value leaves the key out; use always() where the key has to be sent even when empty.
ActionBody& ActionBody::text(const char* key, const std::string& value) {
    if (!value.empty()) params_[key] = value;
    return *this;
}

ActionBody& ActionBody::always(const char* key, const std::string& value) {
    params_[key] = value;
    return *this;
}

// The not-given marker leaves the key out, while 0 is sent as a value.
ActionBody& ActionBody::number(const char* key, std::uint64_t value) {
    if (value != sys::kUnsignedNotGiven) params_[key] = value;
    return *this;
}

// -1 means not given here: "-1" leaves the key out, "0" is sent as the number 0.
ActionBody& ActionBody::numberOfText(const char* key, const std::string& value) {
    const std::int32_t number = sys::intValue(value);
    if (number != -1) params_[key] = number;
    return *this;
}

// Sends the number as JSON text, so 5 goes out as "5". No value is treated as not given.
ActionBody& ActionBody::integerText(const char* key, std::uint64_t value) {
    params_[key] = std::to_string(value);
    return *this;
}

// A missing session value acts like an empty one and leaves the key out.
ActionBody& ActionBody::session(const char* key, const std::optional<std::string>& value) {
    return text(key, value.value_or(""));
}

ActionBody& ActionBody::value(const char* key, nlohmann::json value) {
    params_[key] = std::move(value);
    return *this;
}

namespace {

bool passes(SuccessTest test, const RVHttpResponse& response) {
    switch (test) {
        case SuccessTest::MC1000:
            return response.MC == "1000";
        case SuccessTest::ID:
            return response.MC == "0";
        case SuccessTest::MsgCode:
            // The list is checked first, so the reply is not read when there is none.
            return !response.oldDataList.empty() && textField(response.oldReply(), "MsgCode") == "1000";
    }
    // A test that no case handles counts as failed.
    return false;
}

}  // namespace

// onSuccess is called without a check and must not be empty; noPayload, message and wholeOldReply
// return wrappers that meet this. An empty failed block just drops the failure.
RVBusinessNetwork::Finished completion(SuccessTest test, std::function<void(const RVHttpResponse&)> onSuccess,
                                       RVBusinessNetwork::FailedBlock failed) {
    return
        [test, onSuccess = std::move(onSuccess), failed = std::move(failed)](const RVHttpResponse& response) {
            if (passes(test, response)) {
                onSuccess(response);
            } else if (failed) {
                failed(response.MC, response.MS);
            }
        };
}

RVBusinessNetwork::Finished forUser(std::optional<std::string> userID, RVBusinessNetwork::Finished finished,
                                    RVBusinessNetwork::FailedBlock failed) {
    return [userID = std::move(userID), finished = std::move(finished),
            failed = std::move(failed)](const RVHttpResponse& response) {
        // The id was captured when the handler was built, but is checked when the reply arrives,
        // so a change of user in between can still turn the reply away.
        if (!RVClient::shareInstance()->acceptsReplyFor(userID)) {
            dropReply(failed);
        } else if (finished) {
            finished(response);
        }
    };
}

// Reports a dropped reply as a failure with its own code and no message, so the caller can still
// finish, for example by hiding its overlay.
void dropReply(const RVBusinessNetwork::FailedBlock& failed) {
    if (failed) failed(std::string(kSignedOutReplyCode), std::nullopt);
}

const nlohmann::json& valueOrNull(const nlohmann::json* value) {
    // Static, so the returned reference stays valid after the call.
    static const nlohmann::json null;
    return value ? *value : null;
}

std::function<void(const RVHttpResponse&)> noPayload(RVBusinessNetwork::SuccessBlock success) {
    return [success = std::move(success)](const RVHttpResponse&) {
        if (success) success();
    };
}

std::function<void(const RVHttpResponse&)> message(
    RVBusinessNetwork::ValuesBlock<std::optional<std::string>> success) {
    return [success = std::move(success)](const RVHttpResponse& response) {
        if (success) success(response.MS);
    };
}

std::function<void(const RVHttpResponse&)> wholeOldReply(
    RVBusinessNetwork::ValuesBlock<nlohmann::json> success) {
    return [success = std::move(success)](const RVHttpResponse& response) {
        if (success) success(response.oldReply());
    };
}

}  // namespace ravo
