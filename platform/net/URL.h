#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace net {

// An address parsed by RFC 3986. Text with a character that may not stand in an address (space,
// non-ASCII, "{", a "%" without two hex digits, a second "#", "[" outside an IPv6 host, a port that
// is not a number up to 65535) is rejected: fromString gives none. Relative references are
// accepted; they have no scheme and an empty host, so nothing can be loaded from them and no
// cookie can be made for them.
class URL {
public:
    // The empty address: no scheme, host or path.
    URL() = default;

    static std::optional<URL> fromString(std::string_view text);

    // The text the address was made from, unchanged.
    const std::string& absoluteString() const { return text_; }
    // As written (compare case-insensitively).
    const std::string& scheme() const { return scheme_; }
    // As written, without the brackets of an IPv6 literal; empty when there is no authority.
    const std::string& host() const { return host_; }
    std::optional<int> port() const { return port_; }
    // Decision: the path percent-decoded, without a trailing "/" unless it is the root alone;
    // the escaped text when it does not decode to UTF-8.
    std::string path() const;
    const std::string& percentEncodedPath() const { return path_; }
    const std::optional<std::string>& query() const { return query_; }
    const std::optional<std::string>& fragment() const { return fragment_; }

    // The address `reference` names when read relative to this one (RFC 3986 section 5.2),
    // as for the "Location" of a redirect. None when `reference` is not a valid address.
    std::optional<URL> resolve(std::string_view reference) const;

    bool operator==(const URL& other) const { return text_ == other.text_; }

private:
    static std::optional<URL> parse(std::string_view text);
    static std::string compose(const std::string& scheme, const std::optional<std::string>& authority,
                               const std::string& path, const std::optional<std::string>& query,
                               const std::optional<std::string>& fragment);

    std::string text_;
    std::string scheme_;
    std::optional<std::string> authority_;
    std::string host_;
    std::optional<int> port_;
    std::string path_;
    std::optional<std::string> query_;
    std::optional<std::string> fragment_;
};

}  // namespace net
