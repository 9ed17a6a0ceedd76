/*
 * Hands out one shared service, created on first use and the same for every caller.
 */
#include "sdk/SocialControllerService.h"

namespace sdk {

std::shared_ptr<SocialControllerService> SocialControllerService::defaultControllerService() {
    static const auto service = std::make_shared<SocialControllerService>();
    return service;
}

}  // namespace sdk
