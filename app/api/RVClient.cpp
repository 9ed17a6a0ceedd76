/*
 * Holds the process-wide session in a lazily made, resettable slot and decides whether a late
 * reply may still touch it. A request remembers the user it was sent for, and its reply is
 * measured against the user signed in when it arrives.
 */
#include "api/RVClient.h"

#include "sys/LazyInstance.h"
#include "sys/Reachability.h"

namespace ravo {
namespace {

sys::LazyInstance<RVClient>& sharedSession() {
    // A function-local static is built on first use, so code running during static initialisation
    // can ask for the session too.
    static sys::LazyInstance<RVClient> session;
    return session;
}

}  // namespace

std::shared_ptr<RVClient> RVClient::shareInstance() {
    return sharedSession().get();
}

void RVClient::resetSharedInstance() {
    sharedSession().reset();
}

RVClient::RVClient() : storage(net::CookieStore::create()) {}

bool RVClient::acceptsReplyFor(const std::optional<std::string>& sentFor) const {
    // After sign-out UserID is absent and equals no real id. A reply sent for "12" is refused when
    // "15" is signed in, while one sent for nobody passes.
    return !sentFor || sentFor->empty() || UserID == sentFor;
}

bool RVClient::isNetworkActive() const {
    return sys::Reachability::isNetworkActive();
}

std::string RVClient::getNontStateString(std::uint64_t payState) {
    switch (payState) {
        case 0:
            return "RVOrderPaySuccessStateProductDirectListPay";
        case 1:
            return "RVOrderPaySuccessStateproductIndirectPay";
        case 2:
            return "RVOrderPaySuccessStatePersonCenterDirectPay";
        default:
            return "RVOrderPaySuccessStatePersonCenterExcretePay";
    }
}

}  // namespace ravo
