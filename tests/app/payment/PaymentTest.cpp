/*
 * Extends the booking fixture with what payments need: TLS roles on the server, an answer for the
 * Alipay scheme and a signed-in user. Setup runs the base first and teardown runs it last, so the
 * base's environment surrounds everything added here. The helpers then ask the server for one fact
 * and wait for the reply, which lets tests read them like plain functions.
 */
#include <nlohmann/json.hpp>

#include "PaymentTest.h"
#include "kit/NavigationController.h"

#include "api/RVClient.h"
#include "api/RVMyHomeService.h"
#include "api/RVProductDetailService.h"
#include "kit/URLOpener.h"
#include "sdk/AlipayService.h"

namespace ravo::test {

void PaymentTest::configureServer(devserver::DevServerOptions& options) {
    options.tlsRoles = {devserver::Role::PayHost, devserver::Role::WeChat};
}

void PaymentTest::SetUp() {
    BookingTest::SetUp();
    // The system's answer for "alipay://" follows the Alipay stand-in, as on a phone.
    kit::URLOpener::shared().setCanOpenScheme("alipay", [] { return sdk::AlipayService::control().installed; });
    // A fatal failure here makes GoogleTest skip the test body, so no test runs signed out.
    ASSERT_TRUE(signIn());
}

void PaymentTest::TearDown() {
    kit::URLOpener::shared().reset();
    BookingTest::TearDown();
}

// The callback writes to a local by reference, so requests must settle before the return. A
// missing field or a failed request gives an empty string.
std::string PaymentTest::orderCode(const std::string& orderId) {
    RVMyHomeService service;
    std::string code;
    service.getOrderDetailWithOrderID(
        orderId, [&](const RVOrderDetail& detail) { code = detail.OrderCode.value_or(""); }, nullptr);
    settleRequests();
    return code;
}

std::string PaymentTest::orderStatus(const std::string& orderId) {
    RVMyHomeService service;
    std::string status;
    service.getOrderDetailWithOrderID(
        orderId, [&](const RVOrderDetail& detail) { status = detail.OrderStatus.value_or(""); }, nullptr);
    settleRequests();
    return status;
}

std::string PaymentTest::orderDue(const std::string& orderId) {
    RVMyHomeService service;
    std::string due;
    service.getOrderDetailWithOrderID(
        orderId, [&](const RVOrderDetail& detail) { due = detail.PrepayMent.value_or(""); }, nullptr);
    settleRequests();
    return due;
}

void PaymentTest::fetchConfiguration() {
    auto service = std::make_shared<RVProductDetailService>();
    bool fetched = false;
    service->payInfos("false", "2", "1", [&] { fetched = true; }, nullptr);
    settleRequests();
    ASSERT_TRUE(fetched);
}

}  // namespace ravo::test
