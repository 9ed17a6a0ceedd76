/*
 * Finds this process's own TCP sockets by port, without help from the library that opened them,
 * and can occupy a port without serving it. The search walks the open descriptors and asks the
 * kernel about each. Its result is a snapshot: the descriptors still belong to whoever opened
 * them, whereas the one from holdPort is the caller's to close.
 */
#include "devserver/core/PortSockets.h"

#include <dirent.h>
#include <netinet/in.h>
#include <netdb.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cstdlib>
#include <memory>
#include <string>

namespace devserver {

namespace {

using NameOf = int (*)(int, sockaddr*, socklen_t*);

// Works for either end of a socket, depending on whether getsockname or getpeername is passed in.
// A descriptor that is no socket makes the call fail and gives -1, as does a family other than
// IPv4 or IPv6.
int portOf(int fd, NameOf name) {
    sockaddr_storage address{};
    socklen_t length = sizeof address;
    if (name(fd, reinterpret_cast<sockaddr*>(&address), &length) != 0) return -1;
    if (address.ss_family == AF_INET) return ntohs(reinterpret_cast<sockaddr_in*>(&address)->sin_port);
    if (address.ss_family == AF_INET6) return ntohs(reinterpret_cast<sockaddr_in6*>(&address)->sin6_port);
    return -1;
}

bool isStream(int fd) {
    int type = 0;
    socklen_t length = sizeof type;
    return ::getsockopt(fd, SOL_SOCKET, SO_TYPE, &type, &length) == 0 && type == SOCK_STREAM;
}

bool isListening(int fd) {
    int listening = 0;
    socklen_t length = sizeof listening;
    return ::getsockopt(fd, SOL_SOCKET, SO_ACCEPTCONN, &listening, &length) == 0 && listening != 0;
}

}  // namespace

std::vector<PortSocket> socketsOnPort(int port) {
    std::vector<PortSocket> found;
    // Needed because portOf reports failure as -1: a search for -1 would otherwise match
    // descriptors that have no port.
    if (port <= 0) return found;
    std::unique_ptr<DIR, int (*)(DIR*)> folder(::opendir("/proc/self/fd"), ::closedir);
    if (!folder) return found;
    while (const dirent* entry = ::readdir(folder.get())) {
        char* end = nullptr;
        const long number = std::strtol(entry->d_name, &end, 10);
        // Skips "." and "..", which are not numbers, and the descriptor that this directory scan
        // itself has open.
        if (end == entry->d_name || *end != '\0' || number == ::dirfd(folder.get())) continue;
        const int fd = static_cast<int>(number);
        if (portOf(fd, ::getsockname) != port || !isStream(fd)) continue;
        const bool listening = isListening(fd);
        found.push_back({fd, listening, listening ? -1 : portOf(fd, ::getpeername)});
    }
    return found;
}

int holdPort(const std::string& address, int port) {
    addrinfo hints{};
    hints.ai_socktype = SOCK_STREAM;
    // Numeric only: the address must be an IP literal, so no name lookup can delay the call.
    hints.ai_flags = AI_NUMERICHOST | AI_NUMERICSERV;
    addrinfo* found = nullptr;
    if (::getaddrinfo(address.c_str(), std::to_string(port).c_str(), &hints, &found) != 0) return -1;
    std::unique_ptr<addrinfo, decltype(&::freeaddrinfo)> owned(found, ::freeaddrinfo);
    // Close-on-exec keeps a started child process from inheriting the socket and holding the port
    // on.
    const int fd = ::socket(found->ai_family, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0) return -1;
    // Binds over the closed connections still in TIME_WAIT; no SO_REUSEPORT, so nobody can join.
    const int yes = 1;
    ::setsockopt(fd, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes);
    if (::bind(fd, found->ai_addr, found->ai_addrlen) != 0) {
        ::close(fd);
        return -1;
    }
    return fd;
}

}  // namespace devserver
