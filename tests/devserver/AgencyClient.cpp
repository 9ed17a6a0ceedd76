/*
 * Talks to the development server as the phone client does and turns its replies into structs that
 * tests can question. Old requests are plain JSON, newer ones carry the body as ciphertext in a
 * Content field, and pay requests are ciphertext as a whole; each starts from the same common keys
 * and lets the caller's keys win. Replies that are not valid JSON do not throw: they end as empty
 * or null values, which ok(), msgOk(), mc() and code() report as no success. A login can also be
 * carried to web pages as a cookie.
 */
#include "AgencyClient.h"

#include <fstream>
#include <iterator>

#include "crypto/DesCbc.h"
#include "crypto/Digest.h"

namespace ravo::test {

namespace {

std::string jsonText(const nlohmann::json& value) {
    return value.dump();
}

// Yields an object whatever the text was, so callers can use find() and contains() without a type
// check.
nlohmann::json parseObject(const std::string& text) {
    auto json = nlohmann::json::parse(text, nullptr, false);
    return json.is_object() ? json : nlohmann::json::object();
}

std::string cookieOf(const Session& session) {
    return "appUser=userId=" + session.userId + "&token=" + session.token +
           "&phoneVersion=1.0; rvmSource=iphone";
}

}  // namespace

bool OldReply::ok() const {
    const auto found = r.find("ErrorMessage");
    if (found == r.end() || !found->is_object() || !found->contains("ID")) return false;
    const auto& id = (*found)["ID"];
    // Both the string "0" and the number 0 count as success; "00" or false does not.
    return (id.is_string() && id == "0") || (id.is_number() && id == 0);
}

bool OldReply::msgOk() const {
    return r.contains("MsgCode") && r["MsgCode"] == "1000";
}

std::string NewReply::mc() const {
    // An HTTP failure comes back as its status, such as "404", so it cannot be taken for an MC of
    // "1000".
    if (http.status != 200) return std::to_string(http.status);
    return r.contains("MC") && r["MC"].is_string() ? r["MC"].get<std::string>() : "(null)";
}

std::string PayReply::code() const {
    return ph.is_object() && ph.contains("RespCode") && ph["RespCode"].is_string()
               ? ph["RespCode"].get<std::string>()
               : "";
}

AgencyClient::AgencyClient(const devserver::DevServer& server) : server(server) {}

// The values are all strings, which payToken() relies on: it reads them with get<std::string>(),
// which throws on another type.
nlohmann::json AgencyClient::common() {
    return {{"PhoneType", "41"},
            {"PhoneVersion", "1.0"},
            {"PhoneID", "5F1E2D3C-4B5A-4978-8695-A4B3C2D1E0F9"},
            {"ClientSource", "0"},
            {"PhoneIdfa", crypto::md5Hex("00:1A:2B:3C:4D:5E")},
            {"StartCity", "2"}};
}

std::vector<std::pair<std::string, std::string>> AgencyClient::headers() {
    return {
        {"Content-Type", "application/json; charset=UTF-8"},
        {"Accept",
         "textml,application/xml,application/xhtml+xml,textml;q=0.9,text/plain;q=0.8,image/png,*/*;q=0.5"}};
}

WireReply AgencyClient::send(devserver::Role role, const std::string& method, const std::string& target,
                             const std::vector<std::pair<std::string, std::string>>& extra,
                             const std::string& body) const {
    return WireClient(server.port(role)).send(method, target, extra, body);
}

OldReply AgencyClient::old(const std::string& path, const nlohmann::json& keys) const {
    nlohmann::json body = common();
    body.update(keys);
    OldReply reply;
    reply.http = send(devserver::Role::Business, "POST", path, headers(), jsonText(body));
    reply.r = parseObject(reply.http.body);
    return reply;
}

NewReply AgencyClient::fresh(const std::string& path, const nlohmann::json& keys) const {
    nlohmann::json body = common();
    body.update(keys);
    const nlohmann::json envelope = {
        {"Content", crypto::desEncryptText(jsonText(body), server.keys().business)}};
    NewReply reply;
    reply.http = send(devserver::Role::Business, "POST", path, headers(), jsonText(envelope));
    reply.r = parseObject(reply.http.body);
    if (reply.r.contains("Content") && reply.r["Content"].is_string()) {
        const auto plain =
            crypto::desDecryptText(reply.r["Content"].get<std::string>(), server.keys().business);
        // Failed decryption or empty text skips the parse; text that is not JSON becomes null on
        // the next line, so tests do not meet a discarded value.
        if (plain && !plain->empty()) reply.d = nlohmann::json::parse(*plain, nullptr, false);
        if (reply.d.is_discarded()) reply.d = nullptr;
    }
    return reply;
}

// Joins the fields without separators, so their order is part of the token. With PhoneVersion
// "1.0", StartCity "2", PayType "3", IsOrvex "false" and OutOrderCode "01700002" the text ends in
// 1.023false01700002. A missing key adds "(null)", except OutOrderCode, which adds nothing.
std::string AgencyClient::payToken(const nlohmann::json& body, const std::string& payKey,
                                   const std::string& digit) {
    auto part = [&](const char* key) { return body.contains(key) ? body[key].get<std::string>() : "(null)"; };
    std::string plain = part("Timestamp") + part("ClientSource") + part("PhoneID") + part("PhoneIdfa") +
                        digit + part("PhoneVersion") + part("StartCity") + part("PayType") + part("IsOrvex");
    if (body.contains("OutOrderCode")) plain += part("OutOrderCode");
    // tolower() is undefined for negative values other than EOF, hence the cast to unsigned char.
    for (char& c : plain) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return crypto::desEncryptText(plain, payKey);
}

PayReply AgencyClient::pay(const std::string& path, const nlohmann::json& keys) const {
    nlohmann::json body = common();
    // The fixture's "today" (2015-06-18 10:00 UTC) on the agency's 12-hour clock: 18:00 in China.
    body["Timestamp"] = "201506180600000";
    body.update(keys);
    // Computed after the update so that it covers the caller's keys; a Token from the caller is
    // kept, which is how a bad one gets sent.
    if (!body.contains("Token")) body["Token"] = payToken(body, server.keys().pay);
    PayReply reply;
    reply.http = send(devserver::Role::PayHost, "POST", path, headers(),
                      crypto::desEncryptText(jsonText(body), server.keys().pay));
    const auto plain = crypto::desDecryptText(reply.http.body, server.keys().pay);
    if (plain) {
        reply.ph = nlohmann::json::parse(*plain, nullptr, false);
        if (reply.ph.is_discarded()) reply.ph = nullptr;
    }
    return reply;
}

WireReply AgencyClient::page(const std::string& target, const Session& session) const {
    std::vector<std::pair<std::string, std::string>> extra;
    // An empty session stands for a visitor without a login, so no cookie is sent.
    if (!session.userId.empty()) extra.emplace_back("Cookie", cookieOf(session));
    return send(devserver::Role::Web, "GET", target, extra);
}

WireReply AgencyClient::postForm(const std::string& target, const std::string& form,
                                 const Session& session) const {
    std::vector<std::pair<std::string, std::string>> extra = {
        {"Content-Type", "application/x-www-form-urlencoded"}};
    if (!session.userId.empty()) extra.emplace_back("Cookie", cookieOf(session));
    return send(devserver::Role::Web, "POST", target, extra, form);
}

Session AgencyClient::login(const std::string& name, const std::string& password) const {
    const auto reply =
        old("/Api/MobileUser450/Login",
            {{"UserName", name}, {"Password", crypto::desEncryptText(password, server.keys().business)}});
    // A refused login gives an empty Session, so callers can test the token.
    if (!reply.ok()) return {};
    return {reply.r.value("UserID", ""), reply.r.value("RavoToken", "")};
}

std::string AgencyClient::userParams(const Session& session) const {
    return "userid=" + session.userId + "&t=" + crypto::desEncryptText(session.userId, server.keys().web);
}

std::string targetOf(const std::string& address) {
    const std::size_t scheme = address.find("://");
    if (scheme == std::string::npos) return address;
    // Starts past "://" so that its own slashes are not found: with http the separator is at 4 and
    // the search begins at 7.
    const std::size_t path = address.find('/', scheme + 3);
    return path == std::string::npos ? "/" : address.substr(path);
}

// A file that cannot be opened reads as empty text and, like bad JSON, gives a discarded value
// instead of an exception.
nlohmann::json fixtureFile(const std::string& name) {
    std::ifstream in(std::string(RAVO_TEST_FIXTURES) + "/" + name);
    return nlohmann::json::parse(std::string(std::istreambuf_iterator<char>(in), {}), nullptr, false);
}

}  // namespace ravo::test
