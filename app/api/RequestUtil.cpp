#include "api/RequestUtil.h"

#include <nlohmann/json.hpp>
#include <string_view>
#include <utility>
#include <vector>

#include "api/JsonText.h"
#include "crypto/Utf8.h"
#include "foundation/Conversion.h"
#include "sys/Log.h"

namespace ravo {
namespace {

using nlohmann::json;

constexpr const char* kStartLine = "*****************************请求开始分割线*****************************";
constexpr const char* kEndLine = "*****************************请求完成分割线*****************************";
constexpr const char* kMask = "******";
// Deeper values are not written out (writing JSON recurses once per level).
constexpr std::size_t kMaxLoggedDepth = 64;

// Keys whose values the log never shows, at any depth of a body: secrets, then the user's and the
// travellers' personal data. One table: add a key here when a body gains such a field.
constexpr std::string_view kMaskedKeys[] = {
    // secrets
    "Password",
    "PassWord",
    "PassWrod",
    "OldPassWord",
    "NewPassWord",
    "NewPwd",
    "GiftCardPassword",
    "RavoToken",
    "UserCode",
    "CheckCode",
    "GiftCardNO",
    "cardNo",
    "UserCardNum",
    // personal data (the recovery and registration replies' message names the mobile number)
    "MsgStr",
    "Mobile",
    "Phone",
    "UserPhone",
    "ConnectMobile",
    "RealName",
    "ConnectName",
    "UserName",
    "UserPaperID",
    "Bday",
    "UserBirthTime",
    "UserEmail",
    "EmailAddress",
    "RavoAccount",
    "UnionCode",
    "UserCard",
    "OrderUserName",
    "OrderPhone",
};

// Keys whose values the log shows by their length only: pictures (and what they show).
constexpr std::string_view kLengthOnlyKeys[] = {"PictureStream"};

bool isLengthOnlyKey(std::string_view key) {
    for (std::string_view shown : kLengthOnlyKeys)
        if (key == shown) return true;
    return false;
}

bool isMaskedKey(std::string_view key) {
    for (std::string_view masked : kMaskedKeys)
        if (key == masked) return true;
    return false;
}

bool mentionsMaskedKey(std::string_view text) {
    for (std::string_view masked : kMaskedKeys)
        if (text.find(masked) != std::string_view::npos) return true;
    return false;
}

std::string cipherNote(std::size_t length) {
    return "<" + std::to_string(length) + " characters of cipher text>";
}

// Masks every secret and personal value, at any depth; in a new-generation envelope "Content" becomes its
// length. Returns the values taken out, so that the caller can put them back.
std::vector<std::pair<json*, json>> maskValues(json& value, bool contentIsCipher) {
    std::vector<std::pair<json*, json>> taken;
    std::vector<json*> pending{&value};
    while (!pending.empty()) {
        json* node = pending.back();
        pending.pop_back();
        if (node->is_array()) {
            for (auto& element : *node) pending.push_back(&element);
        } else if (node->is_object()) {
            for (auto& [key, member] : node->items()) {
                if (isMaskedKey(key)) {
                    taken.emplace_back(&member, std::exchange(member, kMask));
                } else if (isLengthOnlyKey(key) && member.is_string()) {
                    const std::size_t length = member.get_ref<const std::string&>().size();
                    taken.emplace_back(&member, std::exchange(member, "<" + std::to_string(length) + " characters>"));
                } else if (contentIsCipher && node == &value && key == "Content" && member.is_string()) {
                    const std::size_t length = member.get_ref<const std::string&>().size();
                    taken.emplace_back(&member, std::exchange(member, cipherNote(length)));
                } else {
                    pending.push_back(&member);
                }
            }
        }
    }
    return taken;
}

// A body as the log shows it, from the body and its JSON value (none when it is not JSON). The
// value is masked for the writing and left as it was.
std::string loggedBody(ApiGeneration generation, std::string_view body, std::optional<json>& value) {
    if (generation == ApiGeneration::PayHost) return cipherNote(body.size());
    if (value && jsonDepth(*value) <= kMaxLoggedDepth) {
        auto taken = maskValues(*value, generation == ApiGeneration::New);
        std::string text = jsonText(*value);
        for (auto& [member, original] : taken) *member = std::move(original);
        return text;
    }
    // Not JSON (an error page, a cut reply): the text, unless it may carry a masked value.
    if (crypto::isValidUtf8(body) && !mentionsMaskedKey(body)) return std::string(body);
    return "<" + std::to_string(body.size()) + " bytes>";
}

// The body parsed as JSON, unless it is a payment-host cipher text.
std::optional<json> parsedBody(ApiGeneration generation, std::string_view body) {
    if (generation == ApiGeneration::PayHost) return std::nullopt;
    return parseJsonText(body);
}

std::string loggedHeaders(const net::Headers& headers) {
    json fields = json::object();
    for (const auto& [name, value] : headers) fields[name] = value;
    return description(fields);
}

std::string loggedDetail(const std::map<std::string, std::string>& detail) {
    json fields = json::object();
    for (const auto& [name, value] : detail) fields[name] = value;
    return description(fields);
}

void logEnd() {
    sys::Log::system(kEndLine);
    sys::Log::out("\n\n");
}

}  // namespace

net::RequestCallbacks RequestUtil::handleRequest(ApiGeneration generation, Success success, Failed failed) {
    net::RequestCallbacks callbacks;
    callbacks.started = [generation](const net::Request& request) {
        sys::Log::out("\n\n");
        sys::Log::system(kStartLine);
        sys::Log::system("请求地址 url:" + request.url.absoluteString());
        if (request.method == "POST") {
            auto value = parsedBody(generation, request.body);
            sys::Log::system("请求数据 postBody:" + loggedBody(generation, request.body, value));
        }
        sys::Log::system("请求头部 requestHeaders:" + loggedHeaders(request.headers));
    };
    callbacks.headersReceived = [](const net::Response& response) {
        sys::Log::system("响应头部 headers:" + loggedHeaders(response.headers));
    };
    callbacks.redirected = [](const net::URL& url) {
        sys::Log::system("请求重定向 url:" + url.absoluteString());
    };
    callbacks.completed = [generation, success = std::move(success)](const net::Response& response) {
        // Parsed once, for the log and the reply's decoding.
        auto value = parsedBody(generation, response.body);
        sys::Log::system("响应数据 data:" + loggedBody(generation, response.body, value));
        if (success) success(response.status, response.body, std::move(value));
        logEnd();
    };
    callbacks.failed = [failed = std::move(failed)](const net::Error& error) {
        sys::Log::system("请求出错  error:" + loggedDetail(error.detail));
        if (failed) failed(error);
        logEnd();
    };
    return callbacks;
}

}  // namespace ravo
