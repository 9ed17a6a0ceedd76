#include "net/CookieStore.h"
#include "support/PlatformTest.h"

namespace {

using ravo::test::PlatformTest;

net::Cookie cookie(const std::string& domain, const std::string& path, const std::string& name,
                   const std::string& value, std::optional<double> expires = std::nullopt) {
    auto made = net::Cookie::make({domain, path, name, value, expires});
    EXPECT_TRUE(made) << name;
    return *made;
}

net::URL url(const char* text) {
    return *net::URL::fromString(text);
}

std::vector<std::string> names(const std::vector<net::Cookie>& cookies) {
    std::vector<std::string> out;
    for (const auto& c : cookies) out.push_back(c.name() + "=" + c.value());
    return out;
}

class CookieStoreTest : public PlatformTest {
protected:
    std::shared_ptr<net::CookieStore> store = net::CookieStore::create();
};

TEST_F(CookieStoreTest, MakeNeedsADomainAndANameThatFitInAField) {
    auto make = [](const char* domain, const char* path, const char* name, const char* value) {
        return net::Cookie::make({domain, path, name, value, std::nullopt});
    };
    EXPECT_FALSE(make("", "/", "appUser", "x"));
    EXPECT_FALSE(make("h", "/", "", "x"));
    EXPECT_FALSE(make("h", "/", "a", "x\r\nSet: y"));
    EXPECT_FALSE(make("h", "/", "a", "x;y"));
    EXPECT_FALSE(make("h", "/", "a=b", "x"));

    auto session = make("m.example.com", "", "appUser", "userId=(null)&token=(null)&phoneVersion=1.0");
    ASSERT_TRUE(session);
    EXPECT_TRUE(session->isSessionOnly());
    EXPECT_EQ(session->path(), "/");
    EXPECT_EQ(session->value(), "userId=(null)&token=(null)&phoneVersion=1.0");
    EXPECT_FALSE(net::Cookie::make({"h", "/", "a", "", clock().now() + 60})->isSessionOnly());
}

TEST_F(CookieStoreTest, ReplacesByNameDomainAndPathAndKeepsTheFirstPlace) {
    store->setCookie(cookie("h", "/p", "rvmSource", "iphone"));
    store->setCookie(cookie("h", "/p", "appUser", "1"));
    store->setCookie(cookie("h", "/p", "rvmSource", "ipad"));
    store->setCookie(cookie("H", "/p", "appUser", "2"));
    store->setCookie(cookie("h", "/q", "appUser", "3"));
    store->setCookie(cookie("other", "/p", "appUser", "4"));
    EXPECT_EQ(names(store->cookies()),
              (std::vector<std::string>{"rvmSource=ipad", "appUser=2", "appUser=3", "appUser=4"}));
}

TEST_F(CookieStoreTest, MatchesHostAndPathLongestPathFirst) {
    store->setCookie(cookie("m.example.com", "/", "root", "1"));
    store->setCookie(cookie("m.example.com", "/touch_one", "deep", "2"));
    store->setCookie(cookie(".example.com", "/", "domain", "3"));
    store->setCookie(cookie("example.com", "/", "exact", "4"));
    store->setCookie(cookie("other.com", "/", "foreign", "5"));
    const std::pair<const char*, std::vector<std::string>> cases[] = {
        {"http://m.example.com/touch_one/12?x=1", {"deep=2", "root=1", "domain=3"}},
        {"http://m.example.com/touch_one", {"deep=2", "root=1", "domain=3"}},
        {"http://M.EXAMPLE.COM/touch_oneX", {"root=1", "domain=3"}},
        {"http://m.example.com", {"root=1", "domain=3"}},
        {"https://example.com/a", {"domain=3", "exact=4"}},
        {"http://xexample.com/", {}},
        {"touch_one/12", {}},
    };
    for (const auto& [address, expected] : cases) {
        EXPECT_EQ(names(store->cookiesForURL(url(address))), expected) << address;
    }
    EXPECT_EQ(store->cookieHeaderForURL(url("http://m.example.com/touch_one/1")), "deep=2; root=1; domain=3");
}

TEST_F(CookieStoreTest, SetForAnAddressKeepsOnlyCookiesOfItsSite) {
    store->setCookies(
        {cookie("m.example.com", "/a", "rvmSource", "iphone"), cookie("evil.com", "/", "x", "1"),
         cookie(".example.com", "/", "domain", ".example.com")},
        url("http://m.example.com/a"));
    EXPECT_EQ(names(store->cookies()), (std::vector<std::string>{"rvmSource=iphone", "domain=.example.com"}));
}

TEST_F(CookieStoreTest, ExpiredCookiesAreNotListedAndRemoveTheirTwin) {
    store->setCookie(cookie("h", "/", "a", "1", clock().now() + 10));
    store->setCookie(cookie("h", "/", "b", "2"));
    advance(11);
    EXPECT_EQ(names(store->cookies()), (std::vector<std::string>{"b=2"}));
    store->setCookie(cookie("h", "/", "b", "gone", clock().now() - 1));
    EXPECT_TRUE(store->cookies().empty());
}

TEST_F(CookieStoreTest, EnumerateAndDeleteEmptiesTheStoreWithoutTouchingOthers) {
    auto shared = net::CookieStore::shared();
    EXPECT_EQ(shared, net::CookieStore::shared());
    for (const auto& c : shared->cookies()) shared->deleteCookie(c);
    shared->setCookie(cookie("h", "/", "kept", "1"));
    store->setCookie(cookie("h", "/", "a", "1"));
    store->setCookie(cookie("h", "/x", "a", "2"));
    for (const auto& c : store->cookies()) store->deleteCookie(c);
    EXPECT_TRUE(store->cookies().empty());
    EXPECT_EQ(names(shared->cookies()), (std::vector<std::string>{"kept=1"}));
    shared->deleteCookie(shared->cookies().front());
}

}  // namespace
