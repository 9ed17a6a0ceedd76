#pragma once

#include <memory>

#include "AgencyClient.h"
#include "devserver/DevServer.h"
#include "support/PlatformTest.h"

namespace ravo::test {

// A fixture server of its own for each test, on loopback ports chosen by the system, with the
// server's "today" fixed at 2015-06-18 so that departure dates are known.
class DevServerFixture : public PlatformTest {
protected:
    static constexpr std::time_t kToday = 1434621600;  // 2015-06-18 10:00 UTC

    void SetUp() override;
    void TearDown() override;
    virtual devserver::DevServerOptions options() const;

    devserver::DevServer& server() { return *server_; }
    AgencyClient& client() { return *client_; }
    // First departure of a product on the server's calendar ("TravelLines"[0]).
    std::string firstDeparture(const std::string& productId);

private:
    std::unique_ptr<devserver::DevServer> server_;
    std::unique_ptr<AgencyClient> client_;
};

}  // namespace ravo::test
