#include "WireClient.h"

#include <algorithm>
#include <arpa/inet.h>
#include <netinet/in.h>
#include <strings.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cstdlib>

namespace ravo::test {

std::optional<std::string> WireReply::header(const std::string& name) const {
    for (const auto& [key, value] : headers) {
        if (strcasecmp(key.c_str(), name.c_str()) == 0) return value;
    }
    return std::nullopt;
}

WireReply parseReply(const std::string& raw) {
    WireReply reply;
    const std::size_t end = raw.find("\r\n\r\n");
    if (raw.rfind("HTTP/1.", 0) != 0 || end == std::string::npos) return reply;
    reply.status = std::atoi(raw.c_str() + raw.find(' ') + 1);
    std::size_t line = raw.find("\r\n") + 2;
    while (line < end) {
        const std::size_t next = raw.find("\r\n", line);
        const std::string text = raw.substr(line, next - line);
        const std::size_t colon = text.find(':');
        if (colon != std::string::npos) {
            reply.headers.emplace_back(text.substr(0, colon),
                                       text.substr(text.find_first_not_of(' ', colon + 1)));
        }
        line = next + 2;
    }
    reply.body = raw.substr(end + 4);
    const auto length = reply.header("Content-Length");
    reply.complete = length && std::stoul(*length) == reply.body.size();
    return reply;
}

WireReply WireClient::send(const std::string& method, const std::string& target,
                           const std::vector<std::pair<std::string, std::string>>& headers,
                           const std::string& body) const {
    const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    if (fd < 0) return {};
    timeval timeout{30, 0};
    ::setsockopt(fd, SOL_SOCKET, SO_RCVTIMEO, &timeout, sizeof timeout);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(static_cast<uint16_t>(port_));
    ::inet_pton(AF_INET, host_.c_str(), &address.sin_addr);
    if (::connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0) {
        ::close(fd);
        return {};
    }
    // The Host field names this client's server, unless the caller names another.
    const bool namesHost = std::any_of(headers.begin(), headers.end(), [](const auto& h) { return h.first == "Host"; });
    std::string request = method + " " + target + " HTTP/1.1\r\n";
    if (!namesHost) request += "Host: " + host_ + ":" + std::to_string(port_) + "\r\n";
    request += "Connection: close\r\n";
    for (const auto& [name, value] : headers) request += name + ": " + value + "\r\n";
    if (!body.empty() || method == "POST")
        request += "Content-Length: " + std::to_string(body.size()) + "\r\n";
    request += "\r\n" + body;
    for (std::size_t sent = 0; sent < request.size();) {
        const ssize_t n = ::send(fd, request.data() + sent, request.size() - sent, MSG_NOSIGNAL);
        if (n <= 0) break;
        sent += static_cast<std::size_t>(n);
    }
    std::string raw;
    char buffer[16384];
    while (true) {
        const ssize_t n = ::recv(fd, buffer, sizeof buffer, 0);
        if (n <= 0) break;
        raw.append(buffer, static_cast<std::size_t>(n));
    }
    ::close(fd);
    return parseReply(raw);
}

}  // namespace ravo::test
