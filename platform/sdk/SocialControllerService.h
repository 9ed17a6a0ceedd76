#pragma once

#include <memory>

namespace sdk {

// The social-login SDK's controller service: an opaque token that a login is started with.
class SocialControllerService {
public:
    static std::shared_ptr<SocialControllerService> defaultControllerService();
};

}  // namespace sdk
