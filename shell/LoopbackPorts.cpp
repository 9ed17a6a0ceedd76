/*
 * Scans the text once, copying it except for digits that directly follow a loopback host and
 * colon.
 */
#include "shell/LoopbackPorts.h"

#include <cctype>
#include <string_view>

namespace ravo::shell {

std::string withoutLoopbackPorts(const std::string& text) {
    std::string out;
    std::size_t at = 0;
    while (at < text.size()) {
        std::size_t port = std::string::npos;
        for (const std::string_view host : {"127.0.0.1:", "localhost:"}) {
            if (text.compare(at, host.size(), host) == 0) port = at + host.size();
        }
        // For "localhost:8080/x" port is 10 and end 14. Without a host both stay npos; without
        // digits they are equal, and one character is copied.
        std::size_t end = port;
        while (end < text.size() && std::isdigit(static_cast<unsigned char>(text[end]))) ++end;
        if (port == std::string::npos || end == port) {
            out += text[at++];
            continue;
        }
        out.append(text, at, port - at).append("PORT");
        at = end;
    }
    return out;
}

}  // namespace ravo::shell
