/*
 * Checks how one base URL turns into the hosts, URL bases and keys the client runs with.
 * ServerAddresses::atBaseUrl parses the text and yields nothing when it refuses it; applyTo then
 * writes the result into a Settings, whose fields the tests compare. The Settings come from the
 * defaults or, for the test of explicit hosts, from environment variables, which applyTo leaves
 * standing.
 */
#include <gtest/gtest.h>

#include "foundation/Settings.h"
#include "shell/ServerAddresses.h"
#include "support/ScopedEnvironment.h"

namespace ravo::shell {
namespace {

TEST(ServerAddressesTest, OneAddressServesEveryRole) {
    struct Case {
        std::string url;
        std::string base;
        std::string hostPort;
        std::string webBase;
    };
    const std::vector<Case> cases = {
        {"http://127.0.0.1:8080", "http://127.0.0.1:8080", "127.0.0.1:8080", "http://127.0.0.1:8080/"},
        {"http://127.0.0.1:8080/", "http://127.0.0.1:8080", "127.0.0.1:8080", "http://127.0.0.1:8080/"},
        {"https://fixtures.test", "https://fixtures.test", "fixtures.test", "https://fixtures.test/"},
        {"http://[::1]:9000", "http://[::1]:9000", "[::1]:9000", "http://[::1]:9000/"},
    };
    for (const auto& c : cases) {
        const auto addresses = ServerAddresses::atBaseUrl(c.url);
        ASSERT_TRUE(addresses) << c.url;
        Settings settings;
        addresses->applyTo(settings);
        EXPECT_EQ(settings.businessApiBase, c.base) << c.url;
        EXPECT_EQ(settings.weChatApiBase, c.base) << c.url;
        EXPECT_EQ(addresses->imagesBase, c.base) << c.url;
        // These fields hold host and port without a scheme, unlike the bases above.
        for (const auto* host :
             {&settings.payHost, &settings.bookingWebHost, &settings.mainWebHost, &settings.webSiteHost,
              &settings.mobileWebHost, &settings.payWebHost, &settings.tourShareHost}) {
            EXPECT_EQ(*host, c.hostPort) << c.url;
        }
        EXPECT_EQ(settings.bookingWebBase, c.webBase) << c.url;
        // The payment host speaks the address's scheme.
        EXPECT_EQ(settings.payHostSsl, c.url.rfind("https", 0) == 0 ? "1" : "0") << c.url;
        EXPECT_EQ(settings.mainWebBase, c.webBase) << c.url;
        // The key texts stay the client's own.
        EXPECT_EQ(settings.desKeyBusiness, Settings().desKeyBusiness);
    }
}

TEST(ServerAddressesTest, RefusesAddressesThatAreNoServerBase) {
    // Refused are a missing or foreign scheme, an empty host, a space in the host, and anything
    // after the host such as a path, query or fragment. A lone trailing slash is accepted, as the
    // test above shows.
    for (const std::string url :
         {"", "127.0.0.1:8080", "ftp://127.0.0.1", "http://", "http://host/api", "http://host?x=1",
          "http://host#top", "http://ho st", "file:///tmp/x", "javascript:alert(1)"}) {
        EXPECT_FALSE(ServerAddresses::atBaseUrl(url)) << url;
    }
}

// Hosts the user set explicitly stay where they point; only the others go to the fixture servers.
TEST(ServerAddressesTest, HostsSetExplicitlyWin) {
    // The variables must be set before Settings::fromEnvironment reads them below.
    const test::ScopedEnvironment environment{{"RAVO_API_BASE", "https://api.staging.example"},
                                              {"RAVO_PAY_WEB_HOST", "pay.staging.example"},
                                              {"RAVO_WECHAT_API_BASE", ""},
                                              {"RAVO_PAY_HOST_SSL", "1"}};
    Settings settings = Settings::fromEnvironment();
    ServerAddresses::atBaseUrl("http://127.0.0.1:1")->applyTo(settings);
    EXPECT_EQ(settings.businessApiBase, "https://api.staging.example");
    EXPECT_EQ(settings.payWebHost, "pay.staging.example");
    // The plain http address alone would give "0" here, so the "1" shows that the variable won.
    EXPECT_EQ(settings.payHostSsl, "1");
    // Set but empty counts as unset.
    EXPECT_EQ(settings.weChatApiBase, "http://127.0.0.1:1");
    for (const auto* host : {&settings.payHost, &settings.bookingWebHost, &settings.mobileWebHost})
        EXPECT_EQ(*host, "127.0.0.1:1");
}

TEST(ServerAddressesTest, KnownKeysReplaceTheClients) {
    ServerAddresses addresses = *ServerAddresses::atBaseUrl("http://127.0.0.1:1");
    // Three different texts, so that a key written to the wrong field shows.
    addresses.keys = devserver::DesKeys{"AAAAAAAA", "BBBBBBBB", "CCCCCCCC"};
    Settings settings;
    addresses.applyTo(settings);
    EXPECT_EQ(settings.desKeyBusiness, "AAAAAAAA");
    EXPECT_EQ(settings.desKeyPay, "BBBBBBBB");
    EXPECT_EQ(settings.desKeyWeb, "CCCCCCCC");
}

}  // namespace
}  // namespace ravo::shell
