// The pay sheet's dispatch of the web hosts.
#include "booking/WebPageHost.h"

namespace ravo {

void WebPageHost::ClickIndex(std::uint64_t) {}

void WebPageHost::ClickIndex1(std::uint64_t) {}

void WebPageHost::commitOrders(std::uint64_t row) {
    buttonIndex = row;
}

void WebPageHost::commitPay(std::uint64_t) {}

}  // namespace ravo
