/*
 * Splits address text into parts and resolves relative references against a base. Parsing checks
 * the characters of the whole text, then peels parts off in a fixed order: fragment, scheme,
 * authority, query, with the path as what is left. Parts stay percent-encoded as written; decoding
 * waits until path() is called. Resolving parses the reference, picks each part from it or from
 * the base, joins them into text and parses that again, so a resolved address passes the same
 * checks and its text agrees with its parts.
 */
#include "net/URL.h"

#include <cctype>
#include <vector>

#include "net/PercentEncoding.h"

namespace net {

namespace {

bool isHex(char c) {
    // The cast is needed because std::isxdigit is undefined for negative values, which a plain
    // char above 0x7F can be.
    return std::isxdigit(static_cast<unsigned char>(c)) != 0;
}

// Every byte legal, every "%" followed by two hex digits. Brackets are checked with the host.
bool hasOnlyLegalCharacters(std::string_view text) {
    for (std::size_t i = 0; i < text.size(); ++i) {
        char c = text[i];
        if (c == '%') {
            // Both digits must lie inside the text: in "a%4" the "%" is at 1 and 1 + 2 reaches the
            // size 3, so it is refused before text[i + 2] is read.
            if (i + 2 >= text.size() || !isHex(text[i + 1]) || !isHex(text[i + 2])) return false;
            i += 2;
        } else if (c != '[' && c != ']' && !isLegalURLCharacter(static_cast<unsigned char>(c))) {
            return false;
        }
    }
    return true;
}

bool isSchemeText(std::string_view text) {
    if (text.empty() || !std::isalpha(static_cast<unsigned char>(text[0]))) return false;
    for (char c : text) {
        if (!std::isalnum(static_cast<unsigned char>(c)) && c != '+' && c != '-' && c != '.') return false;
    }
    return true;
}

bool hasBracket(std::string_view text) {
    return text.find_first_of("[]") != std::string_view::npos;
}

// Splits "userinfo@host:port" into host and port. False when the authority is malformed.
bool parseAuthority(std::string_view authority, std::string& host, std::optional<int>& port) {
    // The last "@" ends the userinfo, so "a@b@h:80" leaves "h:80" as host and port.
    std::size_t at = authority.rfind('@');
    std::string_view hostPort = at == std::string_view::npos ? authority : authority.substr(at + 1);
    if (at != std::string_view::npos && hasBracket(authority.substr(0, at))) return false;
    std::string_view portText;
    if (!hostPort.empty() && hostPort.front() == '[') {
        std::size_t close = hostPort.find(']');
        if (close == std::string_view::npos) return false;
        std::string_view literal = hostPort.substr(1, close - 1);
        if (literal.empty() ||
            literal.find_first_not_of("0123456789abcdefABCDEF:.") != std::string_view::npos) {
            return false;
        }
        host = literal;
        std::string_view rest = hostPort.substr(close + 1);
        // Only a port may follow the "]": "[::1]:80" gives host "::1" and port text "80", while
        // "[::1]x" is refused.
        if (!rest.empty() && rest.front() != ':') return false;
        if (!rest.empty()) portText = rest.substr(1);
    } else {
        if (hasBracket(hostPort)) return false;
        std::size_t colon = hostPort.rfind(':');
        host = hostPort.substr(0, colon);
        if (colon != std::string_view::npos) portText = hostPort.substr(colon + 1);
    }
    // An empty port is accepted and leaves the port unset, so "h:" reads like "h".
    if (portText.empty()) return true;
    // At most five digits keeps std::stoi in range, so it cannot throw; "99999" converts and is
    // then refused by the 65535 limit.
    if (portText.size() > 5 || portText.find_first_not_of("0123456789") != std::string_view::npos)
        return false;
    int value = std::stoi(std::string(portText));
    if (value > 65535) return false;
    port = value;
    return true;
}

// RFC 3986 section 5.2.4.
std::string removeDotSegments(std::string_view path) {
    // Works as a stack: "/a/b/../c" pushes a and b, drops b at "..", then pushes c, giving "/a/c".
    // A ".." with nothing left to drop is ignored.
    std::vector<std::string_view> segments;
    bool absolute = !path.empty() && path.front() == '/';
    std::string_view rest = absolute ? path.substr(1) : path;
    bool trailingSlash = false;
    for (;;) {
        std::size_t slash = rest.find('/');
        std::string_view segment = rest.substr(0, slash);
        bool last = slash == std::string_view::npos;
        if (segment == ".") {
            // A dot segment at the end stands for a directory, so "/a/b/.." must give "/a/" rather
            // than "/a".
            trailingSlash = last;
        } else if (segment == "..") {
            if (!segments.empty()) segments.pop_back();
            trailingSlash = last;
        } else {
            segments.push_back(segment);
            trailingSlash = false;
        }
        if (last) break;
        rest = rest.substr(slash + 1);
    }
    std::string out = absolute ? "/" : "";
    for (std::size_t i = 0; i < segments.size(); ++i) {
        if (i > 0) out += '/';
        out += segments[i];
    }
    if (trailingSlash && !out.empty() && out.back() != '/') out += '/';
    return out;
}

}  // namespace

std::optional<URL> URL::fromString(std::string_view text) {
    // Empty text is refused here and not in parse, because resolve must accept an empty reference.
    if (text.empty()) return std::nullopt;
    return parse(text);
}

std::optional<URL> URL::parse(std::string_view text) {
    if (!hasOnlyLegalCharacters(text)) return std::nullopt;
    URL url;
    url.text_ = text;
    std::string_view rest = text;
    // The fragment is cut off first because it may itself hold ":", "/" or "?", which the steps
    // below would take for delimiters.
    if (std::size_t hash = rest.find('#'); hash != std::string_view::npos) {
        std::string_view fragment = rest.substr(hash + 1);
        if (fragment.find('#') != std::string_view::npos || hasBracket(fragment)) return std::nullopt;
        url.fragment_ = fragment;
        rest = rest.substr(0, hash);
    }
    if (std::size_t colon = rest.find(':'); colon != std::string_view::npos) {
        std::string_view candidate = rest.substr(0, colon);
        // A colon after a "/" or "?" belongs to the path or query, so "a/b:c" has no scheme.
        if (candidate.find_first_of("/?") == std::string_view::npos && isSchemeText(candidate)) {
            url.scheme_ = candidate;
            rest = rest.substr(colon + 1);
        }
    }
    if (rest.substr(0, 2) == "//") {
        rest = rest.substr(2);
        std::size_t end = rest.find_first_of("/?");
        std::string_view authority = rest.substr(0, end);
        if (!parseAuthority(authority, url.host_, url.port_)) return std::nullopt;
        url.authority_ = authority;
        rest = end == std::string_view::npos ? std::string_view() : rest.substr(end);
    }
    if (std::size_t question = rest.find('?'); question != std::string_view::npos) {
        url.query_ = rest.substr(question + 1);
        rest = rest.substr(0, question);
    }
    if (hasBracket(rest) || (url.query_ && hasBracket(*url.query_))) return std::nullopt;
    url.path_ = rest;
    return url;
}

std::string URL::path() const {
    std::string decoded = removingPercentEncoding(path_).value_or(path_);
    // "/a/" becomes "/a"; the size test keeps "/" itself.
    if (decoded.size() > 1 && decoded.back() == '/') decoded.pop_back();
    return decoded;
}

// An optional part that is present but empty still writes its delimiter, so "/p?" keeps its "?".
// An empty scheme means there is none.
std::string URL::compose(const std::string& scheme, const std::optional<std::string>& authority,
                         const std::string& path, const std::optional<std::string>& query,
                         const std::optional<std::string>& fragment) {
    std::string out;
    if (!scheme.empty()) out += scheme + ":";
    if (authority) out += "//" + *authority;
    out += path;
    if (query) out += "?" + *query;
    if (fragment) out += "#" + *fragment;
    return out;
}

std::optional<URL> URL::resolve(std::string_view reference) const {
    auto r = parse(reference);
    if (!r) return std::nullopt;
    std::string scheme = scheme_;
    std::optional<std::string> authority = authority_;
    std::string path;
    std::optional<std::string> query;
    if (!r->scheme_.empty()) {
        scheme = r->scheme_;
        authority = r->authority_;
        path = removeDotSegments(r->path_);
        query = r->query_;
    } else if (r->authority_) {
        authority = r->authority_;
        path = removeDotSegments(r->path_);
        query = r->query_;
    } else if (r->path_.empty()) {
        path = path_;
        // An empty path keeps the base's path, and its query too unless the reference has one:
        // against "/a?x", "?y" gives "/a?y" and "#f" gives "/a?x#f".
        query = r->query_ ? r->query_ : query_;
    } else {
        if (r->path_.front() == '/') {
            path = removeDotSegments(r->path_);
        } else if (authority_ && path_.empty()) {
            path = removeDotSegments("/" + r->path_);
        } else {
            // The reference replaces what follows the base's last slash: "/a/b" with "../c" merges
            // to "/a/../c", which reduces to "/c".
            std::size_t slash = path_.rfind('/');
            std::string merged = slash == std::string::npos ? "" : path_.substr(0, slash + 1);
            path = removeDotSegments(merged + r->path_);
        }
        query = r->query_;
    }
    return parse(compose(scheme, authority, path, query, r->fragment_));
}

}  // namespace net
