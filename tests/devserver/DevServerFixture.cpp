/*
 * Gives each test a running server with a fixed clock and a client bound to it. The client holds a
 * reference to the server, so it is created after the server and destroyed before it.
 */
#include "DevServerFixture.h"

namespace ravo::test {

devserver::DevServerOptions DevServerFixture::options() const {
    devserver::DevServerOptions options;
    options.clock = [] { return kToday; };
    return options;
}

void DevServerFixture::SetUp() {
    PlatformTest::SetUp();
    server_ = std::make_unique<devserver::DevServer>(options());
    // On failure this leaves SetUp with client_ still null; gtest then skips the test body but
    // still runs TearDown, where resetting a null pointer is harmless.
    ASSERT_TRUE(server_->start()) << server_->error();
    client_ = std::make_unique<AgencyClient>(*server_);
}

void DevServerFixture::TearDown() {
    client_.reset();
    server_.reset();
    PlatformTest::TearDown();
}

std::string DevServerFixture::firstDeparture(const std::string& productId) {
    const auto reply = client().old("/Api/MobileProduct501/GetTravelLines", {{"ProductID", productId}});
    // An empty string means a failed reply or a product without departures.
    if (!reply.ok() || reply.r["TravelLines"].empty()) return {};
    return reply.r["TravelLines"][0]["TravelLineDate"].get<std::string>();
}

}  // namespace ravo::test
