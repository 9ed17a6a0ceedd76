/*
 * Turns a role into its fixed lower-case word; a value that matches no enumerator falls past the
 * switch to "unknown" instead of failing.
 */
#include "devserver/Role.h"

namespace devserver {

std::string_view roleName(Role role) {
    switch (role) {
        case Role::Business:
            return "business";
        case Role::PayHost:
            return "pay";
        case Role::Web:
            return "web";
        case Role::WeChat:
            return "wechat";
        case Role::Images:
            return "images";
    }
    return "unknown";
}

}  // namespace devserver
