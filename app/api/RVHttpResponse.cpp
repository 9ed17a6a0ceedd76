/*
 * Turns reply bodies of three kinds into one response shape and classifies failures for the
 * screens. Old replies are plain JSON kept whole on success; new ones are a JSON envelope whose
 * content is deciphered and parsed; payment-host bodies are cipher text from the first byte.
 * Whatever cannot be read leaves fields absent instead of raising an error. The functions on code
 * and message then rest on those absences, so a change to what a decoding path leaves unset also
 * changes how a failed write is judged.
 */
#include "api/RVHttpResponse.h"

#include <algorithm>
#include <memory>
#include <nlohmann/json.hpp>

#include "api/DesEncrypt.h"
#include "api/JsonText.h"
#include "foundation/Conversion.h"
#include "foundation/JsonRead.h"
#include "foundation/Settings.h"

namespace ravo {
namespace {

using nlohmann::json;

// Must be static, since oldReply() returns a reference to it that outlives the call.
const json& emptyObject() {
    static const json value = json::object();
    return value;
}

// A default-constructed json is JSON null.
const json& nullValue() {
    static const json value;
    return value;
}

// The body's JSON value as an object; an empty object when the body is not JSON or not an object.
json replyObject(std::optional<json> value) {
    if (!value || !value->is_object()) return json::object();
    return std::move(*value);
}

// The JSON value of a cipher text opened with `key`; none when it does not open or parse.
JsonValue openCipherText(std::string_view cipherText, const std::string& key) {
    // What opens is UTF-8.
    const auto plain = DesEncrypt::TripleDES(cipherText, DesOperation::Decrypt, key);
    // A text that does not open and one that opens but does not parse both give a null pointer, so
    // callers cannot tell the two apart.
    if (!plain) return nullptr;
    auto value = parseUtf8JsonText(*plain);
    if (!value) return nullptr;
    return std::make_shared<const json>(std::move(*value));
}

// An absent text equals nothing, not even an empty `expected`.
bool textIs(const std::optional<std::string>& text, std::string_view expected) {
    return text && *text == expected;
}

RVHttpResponse decodeOld(json reply) {
    // `error` points into `reply`, so the code and message must be read before `reply` is moved
    // away below.
    const json* error = jsonField(reply, "ErrorMessage");
    RVHttpResponse response;
    response.MC = toString(jsonField(error, "ID"));
    response.MS = toString(jsonField(error, "Message"));
    // Either sign is enough for success: ID "0" inside ErrorMessage, or MsgCode "1000" on the
    // reply itself. In the second case MC keeps whatever ID held, so the filled oldDataList is the
    // mark that covers both.
    if (textIs(response.MC, "0") || textIs(textField(reply, "MsgCode"), "1000")) {
        response.oldDataList.push_back(std::make_shared<const json>(std::move(reply)));
    } else if (!response.MS || response.MS->empty()) {
        // MsgStr steps in only for a failure whose ErrorMessage had no text.
        response.MS = textField(reply, "MsgStr");
    }
    return response;
}

RVHttpResponse decodeNew(int status, std::optional<json> reply) {
    // With any other status the body is ignored. Status 503 gives MC "503" and no MS, the very
    // pair recordMayExist looks for.
    if (status != 200) {
        RVHttpResponse response;
        response.MC = std::to_string(status);
        return response;
    }
    RVHttpResponse response = RVHttpResponse::responseWithDict(replyObject(std::move(reply)));
    // Missing or unopened content does not change MC: a reply can say "1000" while data() is JSON
    // null. Code that needs content has to check its shape as well.
    if (response.Content && !response.Content->empty())
        response.dataList = openCipherText(*response.Content, Settings::current().desKeyBusiness);
    return response;
}

RVHttpResponse decodePayHost(std::string_view body) {
    RVHttpResponse response;
    response.dataList = openCipherText(body, Settings::current().desKeyPay);
    // Without a readable body MC stays absent, so outcomeUnknown reports true for this payment
    // reply.
    if (!response.dataList) return response;
    const auto code = toString(jsonField(response.dataList.get(), "RespCode"));
    // Translates the host's "0000" into "1000", so that callers test one success code. Any other
    // code passes unchanged, and a missing one stays absent.
    response.MC = textIs(code, "0000") ? std::optional<std::string>("1000") : code;
    response.MS = toString(jsonField(response.dataList.get(), "Message"));
    return response;
}

}  // namespace

RVHttpResponse RVHttpResponse::responseWithDict(const json& dict) {
    RVHttpResponse response;
    response.MS = formattedField(dict, "MS");
    response.MC = formattedField(dict, "MC");
    response.Content = textField(dict, "Content");
    return response;
}

RVHttpResponse RVHttpResponse::decode(ApiGeneration generation, int status, std::string_view body) {
    // Taken before parsing, because a payment-host body is cipher text and a JSON parse of it
    // would be wasted.
    if (generation == ApiGeneration::PayHost) return decodePayHost(body);
    return decode(generation, status, body, parseJsonText(body));
}

RVHttpResponse RVHttpResponse::decode(ApiGeneration generation, int status, std::string_view body,
                                      std::optional<json> parsedBody) {
    switch (generation) {
        case ApiGeneration::Old:
            return decodeOld(replyObject(std::move(parsedBody)));
        case ApiGeneration::New:
            return decodeNew(status, std::move(parsedBody));
        case ApiGeneration::PayHost:
            return decodePayHost(body);
    }
    // Reached only by a value outside the enumeration; the empty response has no code and so
    // counts as unanswered.
    return {};
}

bool RVHttpResponse::answered() const {
    return !outcomeUnknown(MC, MS);
}

bool outcomeUnknown(const std::optional<std::string>& code, const std::optional<std::string>& message) {
    // Has to come first. This code travels with the transport's message, which the test below
    // would otherwise take for an unknown outcome.
    if (code == kNothingSentCode) return false;
    // A new-generation reply without its "MC" reads "(null)".
    return !code || code->empty() || *code == "(null)" || textIs(message, kTransportFailureMessage);
}

bool recordMayExist(const std::optional<std::string>& code, const std::optional<std::string>& message) {
    if (outcomeUnknown(code, message)) return true;
    // `code` can be dereferenced here because outcomeUnknown has already returned true for an
    // absent one. "503" without a message counts as a possible record; "404" does not, nor does
    // "503" with a message of the server's own.
    const bool serverError =
        code->size() == 3 && code->front() == '5' &&
        std::all_of(code->begin(), code->end(), [](char c) { return c >= '0' && c <= '9'; });
    return serverError && !message;
}

bool isSignedOutReply(const std::optional<std::string>& code) {
    return code == kSignedOutReplyCode;
}

std::string failureText(const std::optional<std::string>& message) {
    // "(null)" is the text a missing MS is formatted to, so it must not reach the user as if it
    // were a message.
    if (!message || message->empty() || *message == "(null)" || *message == "<null>") return kTransportFailureMessage;
    return *message;
}

RVHttpResponse RVHttpResponse::transportFailure(int errorNumber, bool nothingSent) {
    RVHttpResponse response;
    // The number alone does not show that nothing was sent. Code passing the failure on has to
    // look at nothingSent and put kNothingSentCode in place of the number, as checkedCompletion
    // does.
    response.MC = std::to_string(errorNumber);
    response.MS = kTransportFailureMessage;
    response.nothingSent = nothingSent;
    return response;
}

const json& RVHttpResponse::oldReply() const {
    // Covers both an empty list and a null first element. The reference belongs to this response,
    // so do not call this on a temporary and keep the result.
    return oldDataList.empty() || !oldDataList.front() ? emptyObject() : *oldDataList.front();
}

const json& RVHttpResponse::data() const {
    // Never dereferences a null pointer, so callers can test the type of the result directly. As
    // with oldReply(), the reference must not outlive the response.
    return dataList ? *dataList : nullValue();
}

}  // namespace ravo
