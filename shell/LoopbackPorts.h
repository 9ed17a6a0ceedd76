#pragma once

#include <string>

namespace ravo::shell {

// `text` with each loopback address's port shown as "PORT" ("127.0.0.1:PORT"): the embedded
// servers' ports are drawn anew each run, and headless runs must come out the same.
std::string withoutLoopbackPorts(const std::string& text);

}  // namespace ravo::shell
