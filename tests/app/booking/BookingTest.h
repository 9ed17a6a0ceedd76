#pragma once

#include <memory>
#include <string>

#include "support/app/AppTest.h"

namespace kit {
class NavigationController;
class ViewController;
class Window;
}  // namespace kit

namespace ravo {
class RVProdcutWebVC;
class RVProductDetailService;
}  // namespace ravo

namespace ravo::test {

// The booking screens against the fixture servers: a visible window whose navigation stack
// starts at a plain root screen, the app's interface files registered, pictures never
// fetched, the shared cookie store, URL cache, address book and SDK stand-ins emptied around
// each test.
class BookingTest : public AppTest {
protected:
    void SetUp() override;
    void TearDown() override;

    // "http://<web host><path>"
    std::string webAddress(const std::string& path) const;
    // Pushes a product web host for `address` and waits until its first page is in.
    std::shared_ptr<RVProdcutWebVC> openHost(const std::string& address, const std::string& breadcrumb = "首页");
    // Waits until the host's web view has ended every load and its events are handled.
    void waitForPages(const std::shared_ptr<RVProdcutWebVC>& host);
    // Lets pushes, pops and presentations finish.
    void finishTransitions();
    // Signs in on the login screen the gate presented, as its user would.
    void signInOnGate();
    std::shared_ptr<kit::ViewController> top() const;

    std::shared_ptr<kit::Window> window;
    std::shared_ptr<kit::NavigationController> navigation;
    std::shared_ptr<kit::ViewController> root;
};

}  // namespace ravo::test
