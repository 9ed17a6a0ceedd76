// page-at-exit URL: shows the web page at URL, and once its standard input closes ends the way the
// app's programs end (the web engine's stop before exit), the page still shown. ProgramEndTest
// ends it so with the page's process stopped.
#include <unistd.h>

#include <atomic>
#include <cstdio>
#include <memory>
#include <thread>

#include "kit/WebEngine.h"
#include "kit/WebView.h"
#include "net/URL.h"
#include "sys/RunLoop.h"

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: page-at-exit URL\n");
        return 2;
    }
    auto& loop = sys::RunLoop::main();
    loop.adoptCurrentThread();
    std::atomic<bool> inputClosed{false};
    std::thread watch([&] {
        char byte;
        while (::read(STDIN_FILENO, &byte, 1) > 0) {
        }
        inputClosed = true;
        loop.post([] {});  // wakes the loop
    });
    const auto view = std::make_shared<kit::WebView>(kit::Rect(0, 0, 320, 480));
    view->loadRequest(net::URL::fromString(argv[1]));
    while (!inputClosed) {
        loop.runUntilIdle();
        loop.waitForWork(1);
    }
    watch.join();
    kit::WebEngine::shared().stopBeforeExit(0);
    return 0;
}
