/*
 * Sends requests through the shared HTTP client to a loopback server and checks what the server
 * received and what the cache kept. Each test of the fixture goes through load, which attaches the
 * fixture's cookie store and cache and runs the loop until the reply is finished, so the
 * assertions after it see a completed exchange. The capacity test works on a cache alone, without
 * the network.
 */
#include "LoopbackServer.h"
#include "Recorder.h"
#include "net/CookieStore.h"
#include "net/HttpClient.h"
#include "net/URLCache.h"
#include "support/PlatformTest.h"

namespace {

using nettest::LoopbackServer;
using nettest::Recorder;
using ravo::test::PlatformTest;

// Loading pages as the web view does: cookies of a store on every hop, replies into a cache.
class WebLoadingTest : public PlatformTest {
protected:
    // The recorder is shared with the request's callbacks and is returned once done. A timeout is
    // a non-fatal failure, so the caller then still gets a recorder, but an unfinished one.
    std::shared_ptr<Recorder> load(const net::URL& url, const std::string& method = "GET") {
        net::Request request(url, method);
        request.cookieStore = cookies;
        request.cache = cache;
        auto recorder = std::make_shared<Recorder>();
        net::HttpClient::shared().send(std::move(request), Recorder::callbacksFor(recorder));
        EXPECT_TRUE(runUntil([&] { return recorder->done(); })) << url.absoluteString();
        return recorder;
    }
    // The "Cookie" field of the last request the server received, empty when there was none.
    std::string lastCookieField() { return server.received().back().header("Cookie").value_or(""); }

    // Each cookie has the value "1", so a cookie named "domain" shows up in the request field as
    // "domain=1". The result of make is dereferenced unchecked, so the arguments must form a valid
    // cookie.
    void setCookie(const std::string& domain, const std::string& path, const std::string& name) {
        cookies->setCookie(*net::Cookie::make({domain, path, name, "1", std::nullopt}));
    }

    LoopbackServer server;
    std::shared_ptr<net::CookieStore> cookies = net::CookieStore::create();
    std::shared_ptr<net::URLCache> cache = net::URLCache::create();
};

TEST_F(WebLoadingTest, CookiesAreSentPerHostAndPathAndGoAllAtOnce) {
    setCookie("127.0.0.1", "/touch_one", "appUser");
    setCookie("127.0.0.1", "/", "rvmSource");
    setCookie("localhost", "/", "domain");

    const std::pair<net::URL, const char*> cases[] = {
        {server.url("/touch_one/12"), "appUser=1; rvmSource=1"},
        {server.url("/touch_two/12"), "rvmSource=1"},
        {server.url("/touch_one/12", "localhost"), "domain=1"},
    };
    for (const auto& [url, expected] : cases) {
        load(url);
        EXPECT_EQ(lastCookieField(), expected) << url.absoluteString();
    }

    // Each hop of a redirect carries the cookies of its own address.
    load(server.url("/redirect/302/touch_one/9"));
    // The redirect leaves two requests at the end of the list: the one before last asked for
    // "/redirect/302/touch_one/9", which only the "/" cookie matches, and the last asked for
    // "/touch_one/9", which both match.
    auto received = server.received();
    EXPECT_EQ(received[received.size() - 2].header("Cookie"), "rvmSource=1");
    EXPECT_EQ(received.back().header("Cookie"), "appUser=1; rvmSource=1");

    for (const auto& cookie : cookies->cookies()) cookies->deleteCookie(cookie);
    load(server.url("/touch_one/12"));
    EXPECT_EQ(lastCookieField(), "");
}

TEST_F(WebLoadingTest, SuccessfulPagesAreCachedUntilTheCacheIsCleared) {
    auto page = server.url("/trip/wap/1#top");
    load(page);
    load(server.url("/status/404"));
    load(server.url("/no-store"));
    load(server.url("/posted"), "POST");
    // Of the four loads just the first is kept: the 404, the no-store reply and the reply to a
    // POST are left out.
    EXPECT_EQ(cache->count(), 1u);
    // The page was loaded with "#top" and is found without it, so the fragment takes no part in
    // the lookup.
    auto cached = cache->cachedResponse(server.url("/trip/wap/1"));
    ASSERT_TRUE(cached);
    EXPECT_EQ(cached->body, "ok /trip/wap/1");

    cache->removeAllCachedResponses();
    EXPECT_EQ(cache->count(), 0u);
    EXPECT_FALSE(cache->cachedResponse(page));
}

TEST(URLCacheTest, DropsTheOldestRepliesBeyondItsCapacity) {
    auto cache = net::URLCache::create(100);
    auto reply = [](const char* body) { return net::Response{200, {}, {}, body}; };
    std::string body40(40, 'x');
    for (const char* address : {"http://h/1", "http://h/2", "http://h/3"}) {
        cache->storeCachedResponse(*net::URL::fromString(address), reply(body40.c_str()));
    }
    EXPECT_EQ(cache->count(), 2u);
    EXPECT_FALSE(cache->cachedResponse(*net::URL::fromString("http://h/1")));
    // A body of 101 exceeds the whole capacity. It is not stored, and the two replies already
    // there must not be dropped for its sake.
    cache->storeCachedResponse(*net::URL::fromString("http://h/big"), reply(std::string(101, 'x').c_str()));
    EXPECT_EQ(cache->count(), 2u);
    EXPECT_EQ(net::URLCache::shared(), net::URLCache::shared());
}

}  // namespace
