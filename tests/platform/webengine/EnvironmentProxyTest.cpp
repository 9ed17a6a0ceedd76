#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "platform/webengine/EnvironmentProxy.h"

namespace webengine {
namespace {

using Proxy = EnvironmentProxy::Proxy;

TEST(EnvironmentProxyTest, ReadsTheProxiesAsTheAppsOwnRequestsDo) {
    using Variables = std::map<std::string, std::string>;
    const struct {
        const char* name;
        Variables variables;
        std::optional<EnvironmentProxy> proxy;
        std::vector<std::string> unusable{};
    } rows[] = {
        {"none", {{"no_proxy", "example.com"}}, std::nullopt},
        {"an empty one", {{"http_proxy", ""}}, std::nullopt},
        {"one scheme's",
         {{"http_proxy", "http://proxy:3128"}},
         EnvironmentProxy{std::nullopt, {{"http", {"http://proxy:3128", "proxy", 3128}}}}},
        {"without a scheme, an HTTP proxy's",
         {{"http_proxy", "proxy.corp:3128/"}},
         EnvironmentProxy{std::nullopt, {{"http", {"http://proxy.corp:3128", "proxy.corp", 3128}}}}},
        {"without a port, curl's",
         {{"http_proxy", "Proxy.corp"}, {"https_proxy", "HTTPS://secure"}},
         EnvironmentProxy{std::nullopt,
                          {{"http", {"http://Proxy.corp:1080", "Proxy.corp", 1080}},
                           {"https", {"https://secure:443", "secure", 443}}}}},
        {"SOCKS, names resolved by the proxy or not",
         {{"all_proxy", "socks5h://relay:9050"}, {"http_proxy", "socks://[::1]:9"}},
         EnvironmentProxy{Proxy{"socks5://relay:9050", "relay", 9050},
                          {{"http", {"socks4://[::1]:9", "[::1]", 9}}}}},
        {"a login, decoded, in a SOCKS proxy's address only",
         {{"http_proxy", "http://us%40er:pa%3Ass@proxy:8080/"}, {"all_proxy", "socks5://u:p@relay"}},
         EnvironmentProxy{Proxy{"socks5://u:p@relay:1080", "relay", 1080, "u", "p"},
                          {{"http", {"http://proxy:8080", "proxy", 8080, "us@er", "pa:ss"}}}}},
        {"capitals, the lower case first, hosts trimmed",
         {{"HTTPS_PROXY", "http://upper:1"},
          {"https_proxy", " http://lower:2 "},
          {"ALL_PROXY", "socks4a://any:3"},
          {"NO_PROXY", " .example.com, 10.0.0.0/8 ,,localhost:8080"}},
         EnvironmentProxy{Proxy{"socks4a://any:3", "any", 3},
                          {{"https", {"http://lower:2", "lower", 2}}},
                          {".example.com", "10.0.0.0/8", "localhost:8080"}}},
        {"values it cannot use, left out",
         {{"http_proxy", "gopher://user:secret@proxy:70"},
          {"https_proxy", "http://proxy:99999"},
          {"ALL_PROXY", "http://:8080"}},
         EnvironmentProxy{},
         {"ALL_PROXY", "http_proxy", "https_proxy"}},
        {"every host direct",
         {{"all_proxy", "http://proxy:3128"}, {"no_proxy", "*"}},
         EnvironmentProxy{Proxy{"http://proxy:3128", "proxy", 3128}, {}, {}, true}},
        {"a star among hosts, a host of that name",
         {{"all_proxy", "http://proxy:3128"}, {"no_proxy", "example.com, *"}},
         EnvironmentProxy{Proxy{"http://proxy:3128", "proxy", 3128}, {}, {"example.com", "*"}}},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        std::vector<std::string> unusable;
        const auto read = EnvironmentProxy::read(
            [&](const char* name) -> const char* {
                const auto found = row.variables.find(name);
                return found == row.variables.end() ? nullptr : found->second.c_str();
            },
            [&](const std::string& name) { unusable.push_back(name); });
        EXPECT_EQ(unusable, row.unusable);
        ASSERT_EQ(read.has_value(), row.proxy.has_value());
        if (!read) continue;
        EXPECT_EQ(read->anyScheme, row.proxy->anyScheme);
        EXPECT_EQ(read->byScheme, row.proxy->byScheme);
        EXPECT_EQ(read->direct, row.proxy->direct);
        EXPECT_EQ(read->everyHostDirect, row.proxy->everyHostDirect);
    }
}

TEST(EnvironmentProxyTest, FindsAProxyByItsHostAndPort) {
    const auto proxy = EnvironmentProxy::read(
        [](const std::string& name) -> const char* {
            if (name == "http_proxy") return "http://user:pw@Proxy.corp:3128";
            if (name == "all_proxy") return "socks5://[::1]:9050";
            return nullptr;
        },
        [](const std::string&) {});
    ASSERT_TRUE(proxy);
    ASSERT_NE(proxy->at("proxy.corp", 3128), nullptr);
    EXPECT_EQ(proxy->at("proxy.corp", 3128)->password, "pw");
    EXPECT_NE(proxy->at("::1", 9050), nullptr);
    EXPECT_EQ(proxy->at("proxy.corp", 8080), nullptr);
    EXPECT_EQ(proxy->at("other", 3128), nullptr);
}

}  // namespace
}  // namespace webengine
