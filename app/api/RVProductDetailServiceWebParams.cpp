// The parameters the app adds to the agency's web-page addresses, and the readings of addresses
// that the web-page hosts rely on. The agency's pages depend on these exact rules.

#include <algorithm>
#include <iterator>
#include <nlohmann/json.hpp>
#include <set>

#include "api/CommonUtil.h"
#include "api/DesEncrypt.h"
#include "api/RVClient.h"
#include "api/RVNetWorkUils.h"
#include "api/RVProductDetailService.h"
#include "foundation/Conversion.h"
#include "foundation/Settings.h"
#include "sys/Text.h"

namespace ravo {
namespace {

using Params = std::map<std::string, std::string>;

// The names that mark an address as carrying the app's parameters.
constexpr const char* kParamNames[] = {"version", "source", "channel", "phoneid", "city", "userid", "t"};
// Length of "/AppDetail/".
constexpr std::size_t kAppDetailLength = 11;

bool sameIgnoringCase(const std::string& a, const std::string& b) {
    return sys::lowercase(a) == sys::lowercase(b);
}

bool isParamName(const std::string& name) {
    return std::any_of(std::begin(kParamNames), std::end(kParamNames),
                       [&](const char* known) { return sameIgnoringCase(name, known); });
}

// The signed-in user's id enciphered with the web key; empty when nobody is signed in.
std::string userCipher() {
    const auto& userID = RVClient::shareInstance()->UserID;
    if (!userID || userID->empty()) return "";
    return DesEncrypt::TripleDES(*userID, DesOperation::Encrypt, Settings::current().desKeyWeb).value_or("");
}

Params appWebParams() {
    const nlohmann::json values = RVNetWorkUils::getH5ParamsList();
    Params params;
    for (const auto& [name, value] : values.items()) {
        params[name] = value.is_string() ? value.get<std::string>() : description(value);
    }
    return params;
}

// `address` followed by the parameters as a query: the first after "?", the others after "&".
std::string withQuery(std::string address, const Params& params) {
    bool first = true;
    for (const auto& [name, value] : params) {
        address += (first ? "?" : "&") + name + "=" + value;
        first = false;
    }
    return address;
}

// A query piece's name: the text before its first "=", the whole piece without one.
std::string pieceName(const std::string& piece) {
    return piece.substr(0, piece.find('='));
}

// The page's query with the app's parameters merged in. A piece the app does not name (spelling
// ignored) stays as the page wrote it, in its place: a value holding "=" (a signature's padding) or
// a piece without one loses nothing. A piece the app names takes the app's value under the page's
// spelling; the app's parameters the page does not spell exactly follow.
std::string mergedQuery(const std::string& query, const Params& app) {
    std::string merged;
    auto write = [&merged](const std::string& piece) { merged += (merged.empty() ? "" : "&") + piece; };
    std::set<std::string> spelled;
    for (const std::string& piece : sys::componentsSeparatedBy(query, "&")) {
        if (piece.empty()) continue;
        const std::string name = pieceName(piece);
        const auto named = std::find_if(
            app.begin(), app.end(), [&](const auto& param) { return sameIgnoringCase(param.first, name); });
        if (named == app.end()) {
            write(piece);
            continue;
        }
        write(name + "=" + named->second);
        spelled.insert(name);
    }
    for (const auto& [name, value] : app) {
        if (!spelled.contains(name)) write(name + "=" + value);
    }
    return merged;
}

std::string withRandomValue(const std::string& address) {
    return sys::replaceAll(address, "rd=@", "rd=" + CommonUtil::getAndomStrings());
}

std::string withoutLastCharacter(std::string text) {
    while (!text.empty() && (static_cast<unsigned char>(text.back()) & 0xC0) == 0x80) text.pop_back();
    if (!text.empty()) text.pop_back();
    return text;
}

// The text after its first `count` characters; none when it is shorter.
std::optional<std::string> afterCharacters(const std::string& text, std::size_t count) {
    const std::u32string characters = sys::codePoints(text);
    if (characters.size() < count) return std::nullopt;
    return sys::fromCodePoints(characters.substr(count));
}

// An address holding both "rd=@" and "para=def" whose query names none of the app's parameters:
// its pairs copied behind the base, app parameters given the app's values, the marker turned into
// "para=end", and pairs the base already holds left out.
std::string rebuiltWithMarkers(const std::string& address) {
    const auto parts = sys::componentsSeparatedBy(address, "?");
    std::string base = parts[0];
    if (parts.size() < 2) return base;
    const Params app = appWebParams();
    for (std::string pair : sys::componentsSeparatedBy(parts[1], "&")) {
        if (pair.empty()) continue;
        const std::string name = pieceName(pair);
        if (const auto found = app.find(name); found != app.end()) pair = name + "=" + found->second;
        if (sys::contains(pair, "para=def")) {
            pair = "para=end";
        } else if (sys::contains(base, pair)) {
            continue;
        }
        base += (sys::contains(base, "?") ? "&" : "?") + pair;
    }
    return base;
}

}  // namespace

std::map<std::string, std::string> RVProductDetailService::dictionaryWithUrlStr(const std::string& query) {
    Params params;
    for (const auto& piece : sys::componentsSeparatedBy(query, "&")) {
        const auto nameAndValue = sys::componentsSeparatedBy(piece, "=");
        if (nameAndValue.size() == 2) params[nameAndValue[0]] = nameAndValue[1];
    }
    return params;
}

std::string RVProductDetailService::checkH5tStr(const std::string& url) {
    return sys::contains(url, "t=") ? url : url + "&t=" + userCipher();
}

std::string RVProductDetailService::getParamsListString(const std::string& url) {
    const auto parts = sys::componentsSeparatedBy(url, "?");
    const auto& userID = RVClient::shareInstance()->UserID;
    std::string address;
    if (parts.size() < 2) {
        address = withQuery(url, appWebParams());
        address += userID && !userID->empty() ? "&userid=" + *userID + "&t=" + userCipher() : "&userid=0&t=";
    } else {
        Params app = appWebParams();
        app["t"] = userID ? userCipher() : "";
        app["userid"] = userID ? *userID : "0";
        address = parts[0] + "?" + mergedQuery(parts.back(), app);
    }
    return checkH5tStr(address);
}

bool RVProductDetailService::isExist(const std::string& url) {
    const auto parts = sys::componentsSeparatedBy(url, "?");
    if (parts.size() < 2) return false;
    const Params params = dictionaryWithUrlStr(parts[1]);
    return std::any_of(params.begin(), params.end(),
                       [](const auto& param) { return isParamName(param.first); });
}

bool RVProductDetailService::getURLPatamsState(const std::string& url) {
    const auto parts = sys::componentsSeparatedBy(url, "?");
    if (parts.size() < 2) return false;
    const bool signedIn = RVClient::shareInstance()->UserID.has_value();
    std::size_t count = 0;
    for (const auto& [name, value] : dictionaryWithUrlStr(parts[1])) {
        if (!isParamName(name)) continue;
        ++count;
        // A signed-in user's "t" usually ends in "=" and is no parameter; the id makes up for it.
        if (signedIn && sameIgnoringCase(name, "userid")) ++count;
    }
    if (sys::contains(url, "para=def")) count += 2;
    return count == std::size(kParamNames);
}

std::string RVProductDetailService::getWebParamsString(const std::string& url) {
    const bool random = sys::contains(url, "rd=@");
    const bool pageDefined = sys::contains(url, "para=def");
    if (random && !pageDefined) return getParamsListString(withRandomValue(url));
    if (pageDefined && !random) return withoutLastCharacter(sys::replaceAll(url, "para=def", ""));
    if (random && pageDefined) {
        const std::string address = withRandomValue(url);
        return isExist(sys::lowercase(url)) ? getParamsListString(address) : rebuiltWithMarkers(address);
    }
    return getParamsListString(url);
}

std::vector<std::string> RVProductDetailService::subStringWithUrl(const std::string& url) {
    const auto question = url.find('?');
    const auto detail = url.find("/AppDetail");
    const std::string cut = url.substr(0, url.find('&'));
    // A "?" or "/AppDetail" that only comes after the first "&" was cut away with it.
    if ((question != std::string::npos && question > cut.size()) || detail > cut.size()) return {};
    std::optional<std::string> pieces;
    if (question == std::string::npos || detail < question) {
        const std::string path = cut.substr(0, std::min(question, cut.size()));
        if (detail + kAppDetailLength <= path.size()) pieces = path.substr(detail + kAppDetailLength);
    } else {
        pieces = afterCharacters(cut.substr(question + 1), kAppDetailLength);
    }
    return pieces ? sys::componentsSeparatedBy(*pieces, "/") : std::vector<std::string>{};
}

}  // namespace ravo
