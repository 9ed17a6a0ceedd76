#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "platform/webengine/EnvironmentProxy.h"

namespace webengine {
namespace {

TEST(EnvironmentProxyTest, ReadsTheProxiesAsCurlAndGLibDo) {
    using Variables = std::map<std::string, std::string>;
    const struct {
        const char* name;
        Variables variables;
        std::optional<EnvironmentProxy> proxy;
    } rows[] = {
        {"none", {{"no_proxy", "example.com"}}, std::nullopt},
        {"an empty one", {{"http_proxy", ""}}, std::nullopt},
        {"one scheme's",
         {{"http_proxy", "http://proxy:3128"}},
         EnvironmentProxy{"", {{"http", "http://proxy:3128"}}, {}}},
        {"capitals, the lower case first, hosts trimmed",
         {{"HTTPS_PROXY", "http://upper:1"},
          {"https_proxy", " http://lower:2 "},
          {"ALL_PROXY", "socks://any:3"},
          {"NO_PROXY", " .example.com, 10.0.0.0/8 ,,localhost:8080"}},
         EnvironmentProxy{"socks://any:3",
                          {{"https", "http://lower:2"}},
                          {".example.com", "10.0.0.0/8", "localhost:8080"}}},
        {"every host direct",
         {{"all_proxy", "http://proxy:3128"}, {"no_proxy", "example.com, *"}},
         std::nullopt},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        const auto read = EnvironmentProxy::read([&](const char* name) -> const char* {
            const auto found = row.variables.find(name);
            return found == row.variables.end() ? nullptr : found->second.c_str();
        });
        ASSERT_EQ(read.has_value(), row.proxy.has_value());
        if (!read) continue;
        EXPECT_EQ(read->anyScheme, row.proxy->anyScheme);
        EXPECT_EQ(read->byScheme, row.proxy->byScheme);
        EXPECT_EQ(read->direct, row.proxy->direct);
    }
}

}  // namespace
}  // namespace webengine
