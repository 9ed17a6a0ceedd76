#pragma once

#include <string>

// The contact of the special-sale order: the signed-in session's profile name (`realName`), as
// the order form shows, edits and sends it. What the form writes stays in memory.
namespace ravo {

std::string sessionContactName();
void setSessionContactName(const std::string& name);

}  // namespace ravo
