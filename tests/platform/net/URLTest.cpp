/*
 * Pins down how net::URL parses, splits and resolves addresses. Parsing is strict: text with
 * characters that would need escaping is refused, not repaired. Accepted text is kept unchanged
 * beside its decoded parts, and resolve combines a parsed base with a reference into a new
 * absolute address.
 */
#include <gtest/gtest.h>

#include "net/URL.h"

namespace {

TEST(URLTest, RejectsTextThatIsNotAnAddress) {
    // Each entry breaks one rule: raw spaces, non-ASCII letters and braces must be escaped, "%2"
    // lacks its second hex digit, a second "#" may not occur in a fragment, and port 70000 is
    // above the limit of 65535.
    const char* invalid[] = {
        "",
        "http://h/a b",
        "http://h/上海.jpg",
        "http://h/a|b",
        "http://h/{x}",
        "http://h/a%2",
        "http://h/a%zz",
        "http://h/a#b#c",
        "http://h:port/",
        "http://h:70000/",
        "http://h/[x]",
        "http://[::1/",
        "http://[zz]/",
    };
    for (const char* text : invalid) EXPECT_FALSE(net::URL::fromString(text)) << text;
}

TEST(URLTest, SplitsComponentsAndKeepsTheText) {
    auto url = net::URL::fromString("http://user@M.Example.com:8080/trip/wap/%E4%B8%8A/?a=1&b=%20#frag");
    ASSERT_TRUE(url);
    EXPECT_EQ(url->absoluteString(), "http://user@M.Example.com:8080/trip/wap/%E4%B8%8A/?a=1&b=%20#frag");
    EXPECT_EQ(url->scheme(), "http");
    EXPECT_EQ(url->host(), "M.Example.com");
    EXPECT_EQ(url->port(), 8080);
    // path() decodes the escapes and drops the trailing slash, while percentEncodedPath() keeps
    // both. The query stays escaped, so "%20" does not become a space.
    EXPECT_EQ(url->path(), "/trip/wap/上");
    EXPECT_EQ(url->percentEncodedPath(), "/trip/wap/%E4%B8%8A/");
    EXPECT_EQ(url->query(), "a=1&b=%20");
    EXPECT_EQ(url->fragment(), "frag");
}

TEST(URLTest, PathHostAndPortEdgeCases) {
    struct Case {
        const char* text;
        const char* host;
        const char* path;
        std::optional<int> port;
    };
    // The root path "/" survives although "/a/b/" loses its last slash. An IPv6 host comes back
    // without brackets, a colon with no digits after it counts as no port, and slashes inside a
    // query do not disturb the path.
    const Case cases[] = {
        {"http://m.example.com", "m.example.com", "", std::nullopt},
        {"http://m.example.com/", "m.example.com", "/", std::nullopt},
        {"http://m.example.com/touch_cookie?url=http://m.example.com/touch_one/1", "m.example.com",
         "/touch_cookie", std::nullopt},
        {"https://[::1]:443/x", "::1", "/x", 443},
        {"http://h:/x", "h", "/x", std::nullopt},
        // Relative references parse, with no host: nothing can be loaded or given cookies.
        {"touch_one/12", "", "touch_one/12", std::nullopt},
        {"/a/b/", "", "/a/b", std::nullopt},
        // A path that does not decode to UTF-8 stays escaped.
        {"http://h/%FF", "h", "/%FF", std::nullopt},
    };
    for (const auto& c : cases) {
        auto url = net::URL::fromString(c.text);
        ASSERT_TRUE(url) << c.text;
        EXPECT_EQ(url->host(), c.host) << c.text;
        EXPECT_EQ(url->path(), c.path) << c.text;
        EXPECT_EQ(url->port(), c.port) << c.text;
    }
}

TEST(URLTest, ResolvesReferencesAsRedirectsNeedThem) {
    // The base has a last segment with a parameter and a query, so the cases show what each kind
    // of reference replaces. "g" replaces "d;p" and drops the query, "?y" replaces just the query,
    // and the empty reference keeps both. "../../../g" climbs further than the base is deep and
    // stops at the root, giving "/g".
    auto base = net::URL::fromString("http://a/b/c/d;p?q");
    ASSERT_TRUE(base);
    const std::pair<const char*, const char*> cases[] = {
        {"g", "http://a/b/c/g"},      {"./g/", "http://a/b/c/g/"},
        {"/g", "http://a/g"},         {"//g", "http://g"},
        {"?y", "http://a/b/c/d;p?y"}, {"g?y#s", "http://a/b/c/g?y#s"},
        {"", "http://a/b/c/d;p?q"},   {".", "http://a/b/c/"},
        {"..", "http://a/b/"},        {"../..", "http://a/"},
        {"../../../g", "http://a/g"}, {"/./g", "http://a/g"},
        {"g/../h", "http://a/b/c/h"}, {"https://other:8443/x?y", "https://other:8443/x?y"},
    };
    for (const auto& [reference, expected] : cases) {
        auto resolved = base->resolve(reference);
        ASSERT_TRUE(resolved) << reference;
        EXPECT_EQ(resolved->absoluteString(), expected) << reference;
    }
    // A reference with a raw space fails to resolve, just as it fails to parse.
    EXPECT_FALSE(base->resolve("/a b"));
    EXPECT_EQ(net::URL::fromString("http://h")->resolve("x")->absoluteString(), "http://h/x");
}

}  // namespace
