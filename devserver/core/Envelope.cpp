/*
 * Translates between HTTP bodies and the parameters and results that handlers use, in three wire
 * forms. Old is plain JSON, New is a JSON envelope with an encrypted "Content", and Pay is
 * encrypted as a whole. Decoding goes from the transport checks through the body to the common
 * parameters and stops at the first problem. Encoding adds the status fields to the handler's
 * result and then encrypts what its form hides, and there a fault can spoil the key or the text.
 */
#include "devserver/core/Envelope.h"

#include "crypto/DesCbc.h"
#include "devserver/core/JsonText.h"

namespace devserver {

namespace {

// An 8-character key that is surely not the right one.
std::string wrongKey(const std::string& key) {
    // The second text is needed only when the first happens to be the configured key.
    return key == "Wr0ngKey" ? "Wr0ngKe2" : "Wr0ngKey";
}

std::optional<std::string> transportProblem(const HttpRequest& request) {
    if (request.method != "POST") return "请求方式错误";
    // The whole value is compared, so a different charset or spacing fails; a missing header is
    // unequal too and gives the same message.
    if (request.header("Content-Type") != kContentType) return "请求头Content-Type错误";
    if (request.header("Accept") != kAccept) return "请求头Accept错误";
    return std::nullopt;
}

// The common parameters every body starts from; "PhoneID", "PhoneIdfa" and "PhoneMac" may be
// missing, but never both of the last two present.
std::optional<std::string> commonProblem(const nlohmann::json& params) {
    // textOf() gives numbers in decimal, so 41 and "41" both pass.
    if (textOf(params, "PhoneType") != "41") return "PhoneType错误";
    if (!textOf(params, "PhoneVersion") || textOf(params, "PhoneVersion")->empty()) return "PhoneVersion缺失";
    if (textOf(params, "ClientSource") != "0") return "ClientSource错误";
    if (!textOf(params, "StartCity")) return "StartCity缺失";
    // contains() counts a key even when its value is null, so two null entries are refused as
    // well.
    if (params.contains("PhoneIdfa") && params.contains("PhoneMac")) return "PhoneIdfa与PhoneMac不能同时出现";
    return std::nullopt;
}

// Malformed text and JSON of another kind both come back as null, which leaves callers one test.
// An empty object passes here and fails later in commonProblem().
nlohmann::json parseObject(const std::string& text) {
    auto json = nlohmann::json::parse(text, nullptr, false);
    return json.is_object() ? json : nlohmann::json();
}

DecodedRequest decodeBody(const HttpRequest& request, Generation generation, const DesKeys& keys) {
    switch (generation) {
        case Generation::Old: {
            auto params = parseObject(request.body);
            if (params.is_null()) return {{}, "请求数据不是JSON对象"};
            // A lone "Content" is the shape of the New envelope. An old request may still have a
            // field of that name among others.
            if (params.size() == 1 && params.contains("Content")) return {{}, "接口版本错误：不应加密"};
            return {std::move(params), std::nullopt};
        }
        case Generation::New: {
            const auto envelope = parseObject(request.body);
            const auto content = textOf(envelope, "Content");
            if (!content) return {{}, "缺少Content"};
            // JSON is parsed twice in this form: the envelope outside, then the parameters found
            // by decrypting its text.
            const auto plain = crypto::desDecryptText(*content, keys.business);
            if (!plain) return {{}, "Content解密失败"};
            auto params = parseObject(*plain);
            if (params.is_null()) return {{}, "Content不是JSON对象"};
            return {std::move(params), std::nullopt};
        }
        case Generation::Pay: {
            const auto plain = crypto::desDecryptText(request.body, keys.pay);
            if (!plain) return {{}, "解密失败"};
            auto params = parseObject(*plain);
            if (params.is_null()) return {{}, "请求数据不是JSON对象"};
            return {std::move(params), std::nullopt};
        }
    }
    return {{}, "未知接口"};
}

std::string failureCode(Generation generation, SuccessTest test, Failure failure) {
    // The codes follow the order of the Failure enumerators: NoSession is 1, so it becomes 1002,
    // or 2 in the short form. Reordering the enum would change what clients receive.
    const int index = static_cast<int>(failure);
    switch (generation) {
        case Generation::Old:
            if (test == SuccessTest::MsgCode) return std::to_string(1001 + index);
            // Counting starts at 1 because "0" means success in this form.
            return std::to_string(1 + index);
        case Generation::New:
            return std::to_string(1001 + index);
        case Generation::Pay:
            return "9999";
    }
    return "1";
}

std::string encodeOld(const Action& action, const ActionResult& result) {
    // The status fields are set by name, which throws on a JSON array, so a payload that is no
    // object is dropped.
    nlohmann::json reply = result.payload.is_object() ? result.payload : nlohmann::json::object();
    const std::string code =
        result.ok ? (action.test == SuccessTest::MsgCode ? "1000" : "0")
                  : result.code.value_or(failureCode(Generation::Old, action.test, result.failure));
    if (action.test == SuccessTest::MsgCode) {
        reply["MsgCode"] = code;
        reply["MsgStr"] = result.message;
    } else {
        // The success message is left out here, whereas the MsgStr form sends it.
        reply["ErrorMessage"] = {{"ID", code}, {"Message", result.ok ? "" : result.message}};
    }
    return jsonText(reply);
}

std::string encodeNew(const ActionResult& result, const DesKeys& keys, const std::optional<Fault>& fault) {
    nlohmann::json reply;
    reply["MC"] = result.ok ? "1000" : result.code.value_or(failureCode(Generation::New, {}, result.failure));
    reply["MS"] = result.message;
    // A failure sends an empty "Content", so the key is present in either case; the code and
    // message stay readable without the key.
    std::string content;
    if (result.ok) {
        const std::string key = fault && fault->wrongKey ? wrongKey(keys.business) : keys.business;
        content = crypto::desEncryptText(jsonText(result.payload), key);
        // Cutting after encryption leaves the client broken cipher text. min() matters because
        // resize() to a larger size would append zero bytes.
        if (fault && fault->truncateContentTo)
            content.resize(std::min(content.size(), *fault->truncateContentTo));
    }
    reply["Content"] = content;
    return jsonText(reply);
}

std::string encodePay(const ActionResult& result, const DesKeys& keys, const std::optional<Fault>& fault) {
    nlohmann::json reply = result.payload.is_object() ? result.payload : nlohmann::json::object();
    reply["RespCode"] =
        result.ok ? "0000" : result.code.value_or(failureCode(Generation::Pay, {}, result.failure));
    reply["Message"] = result.message;
    // Failures are encrypted too, so with a wrong key the client cannot read even RespCode. There
    // is no "Content" here, so `truncateContentTo` has no effect.
    const std::string key = fault && fault->wrongKey ? wrongKey(keys.pay) : keys.pay;
    return crypto::desEncryptText(jsonText(reply), key);
}

}  // namespace

DecodedRequest decodeAction(const HttpRequest& request, Generation generation, const DesKeys& keys) {
    if (auto problem = transportProblem(request)) return {{}, std::move(problem)};
    DecodedRequest decoded = decodeBody(request, generation, keys);
    if (decoded.problem) return decoded;
    // The decoded parameters stay in place beside this problem, so callers must test `problem` and
    // not whether `params` is filled.
    if (auto problem = commonProblem(decoded.params)) decoded.problem = std::move(problem);
    return decoded;
}

// Only New adds a success code around the payload. Old and Pay send it without status fields
// unless it brings its own.
std::string encodeReplacedPayload(const Action& action, const std::string& payload, const DesKeys& keys) {
    switch (action.generation) {
        case Generation::Old:
            return payload;
        case Generation::New:
            return jsonText(
                {{"MC", "1000"}, {"MS", ""}, {"Content", crypto::desEncryptText(payload, keys.business)}});
        case Generation::Pay:
            return crypto::desEncryptText(payload, keys.pay);
    }
    return {};
}

std::string encodeReply(const Action& action, const ActionResult& result, const DesKeys& keys,
                        const std::optional<Fault>& fault) {
    switch (action.generation) {
        case Generation::Old:
            // An old reply has neither key nor "Content", so the fault is not passed on.
            return encodeOld(action, result);
        case Generation::New:
            return encodeNew(result, keys, fault);
        case Generation::Pay:
            return encodePay(result, keys, fault);
    }
    return {};
}

}  // namespace devserver
