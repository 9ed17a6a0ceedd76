/*
 * Sets the generation mark on the service's own client. Since postWithAction clears the mark, a
 * subclass must ask for the interface again before each request.
 */
#include "api/RVBSService.h"

#include "api/RVClient.h"

namespace ravo {

RVBusinessNetwork& RVBSService::oldInterface() {
    network.isOldInterface = true;
    return network;
}

RVBusinessNetwork& RVBSService::newInterface() {
    network.isOldInterface = false;
    return network;
}

std::string RVBSService::sessionUserID() {
    return RVClient::shareInstance()->UserID.value_or("");
}

std::string RVBSService::sessionToken() {
    return RVClient::shareInstance()->RavoToken.value_or("");
}

}  // namespace ravo
