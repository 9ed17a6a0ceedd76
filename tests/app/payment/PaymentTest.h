#pragma once

#include <map>
#include <memory>
#include <string>

#include "BookingTest.h"

namespace ravo::test {

// The payment roads: the booking fixture with the payment host and the WeChat open API served
// over TLS (their certificate trusted), the demo user signed in.
class PaymentTest : public BookingTest {
protected:
    void configureServer(devserver::DevServerOptions& options) override;
    void SetUp() override;
    void TearDown() override;

    // The code of one of the demo user's orders, and its state as the server words it.
    std::string orderCode(const std::string& orderId);
    std::string orderStatus(const std::string& orderId);
    // What is due on it, as the server words it ("PrepayMent"): the only amount a channel takes.
    std::string orderDue(const std::string& orderId);
    // Fetches the payment configuration into the session, as the hosts do before paying.
    void fetchConfiguration();

    // The demo user's orders: 700002 awaits payment, 700007 is paid in two parts (one paid).
    static constexpr const char* kUnpaidOrder = "700002";
    static constexpr const char* kSplitOrder = "700007";
};

}  // namespace ravo::test
