// ravo-devserver: the fixture servers as a program of their own.
//   ravo-devserver [--port N] [--host ADDRESS] [--port-per-role] [--fixtures DIR] [--quiet]
// Every role is served on port N (default 8080) unless --port-per-role puts them on N, N+1, ...
// Stops on Ctrl-C. The control path "/__devserver/..." answers loopback peers only.
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <string>
#include <string_view>

#include "devserver/DevServer.h"

namespace {

volatile std::sig_atomic_t stopRequested = 0;

void onSignal(int) {
    stopRequested = 1;
}

int usage() {
    std::fprintf(
        stderr,
        "usage: ravo-devserver [--port N] [--host ADDRESS] [--port-per-role] [--fixtures DIR] [--quiet]\n");
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    devserver::DevServerOptions options;
    options.port = 8080;
    options.onePort = true;
    options.controlPath = true;
    options.logRequests = true;
    for (int i = 1; i < argc; ++i) {
        const std::string_view arg = argv[i];
        const bool hasValue = i + 1 < argc;
        if (arg == "--port" && hasValue) {
            options.port = std::atoi(argv[++i]);
            if (options.port <= 0 || options.port > 65535) return usage();
        } else if (arg == "--host" && hasValue) {
            options.bindAddress = argv[++i];
        } else if (arg == "--fixtures" && hasValue) {
            options.fixturesDir = argv[++i];
        } else if (arg == "--port-per-role") {
            options.onePort = false;
        } else if (arg == "--quiet") {
            options.logRequests = false;
        } else {
            return usage();
        }
    }
    devserver::DevServer server(options);
    if (!server.start()) {
        std::fprintf(stderr, "ravo-devserver: %s\n", server.error().c_str());
        return 1;
    }
    for (devserver::Role role : devserver::kAllRoles) {
        std::printf("%-8s %s\n", std::string(devserver::roleName(role)).c_str(),
                    server.baseUrl(role).c_str());
    }
    std::printf("demo user: ravo_demo / ravo123 (mobile 13800138000); check code %s\n",
                devserver::DevServer::kCheckCode);
    std::fflush(stdout);
    std::signal(SIGINT, onSignal);
    std::signal(SIGTERM, onSignal);
    while (!stopRequested) {
        struct timespec pause = {0, 100'000'000};
        nanosleep(&pause, nullptr);
    }
    server.stop();
    return 0;
}
