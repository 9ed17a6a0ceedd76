#pragma once

#include <array>
#include <string_view>

namespace devserver {

// The hosts the client talks to. Each role listens on its own port unless the server is asked
// to put every role on one port; paths never clash between roles.
enum class Role {
    Business,  // the business API, every "/Api/..." path; plain HTTP
    PayHost,   // "/GetPayConfig", "/GetAppPayData" and the payment notifications
    Web,       // the agency's web hosts: booking, main, web site, mobile and payment pages
    WeChat,    // the WeChat open API: "/cgi-bin/token", "/pay/genprepay"
    Images,    // every image address carried in replies
};

inline constexpr std::array<Role, 5> kAllRoles = {Role::Business, Role::PayHost, Role::Web, Role::WeChat,
                                                  Role::Images};

std::string_view roleName(Role role);

}  // namespace devserver
