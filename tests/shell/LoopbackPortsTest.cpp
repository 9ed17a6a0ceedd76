#include "shell/LoopbackPorts.h"

#include <gtest/gtest.h>

namespace ravo::shell {
namespace {

TEST(LoopbackPortsTest, OnlyALoopbackAddresssPortShowsAsPORT) {
    struct Case {
        const char* text;
        const char* shown;
    };
    const Case cases[] = {
        {"https://127.0.0.1:43117/m/detail?id=1", "https://127.0.0.1:PORT/m/detail?id=1"},
        {"localhost:8080 and 127.0.0.1:9", "localhost:PORT and 127.0.0.1:PORT"},
        {"http://10.0.0.1:8080/", "http://10.0.0.1:8080/"},
        {"127.0.0.1: 80", "127.0.0.1: 80"},
        {"订单 ¥14307.00", "订单 ¥14307.00"},
        {"127.0.0.1:", "127.0.0.1:"},
    };
    for (const auto& c : cases) EXPECT_EQ(withoutLoopbackPorts(c.text), c.shown) << c.text;
}

}  // namespace
}  // namespace ravo::shell
