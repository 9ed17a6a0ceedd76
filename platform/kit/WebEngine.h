#pragma once

#include <atomic>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <string>
#include <vector>

namespace kit {

class WebEngineBackend;

// The web engine behind every web view: a module (libravo_webengine.so) loaded, and its thread
// started, when the first page is loaded, never before, so that a start that shows no web page
// pays nothing for it. The module is opened and the engine started on a thread of their own;
// the main run loop never waits for them, and the first page's calls wait in order until the
// engine runs. Pages render in separate web processes that the engine starts; the app's frames
// go on whatever a page does.
//
// The engine needs a display (DISPLAY). Without one, or without its module, it does not start
// and every load fails with the reason.
class WebEngine {
public:
    static WebEngine& shared();

    // Runs `task` on the engine's thread, in order, starting the engine first if need be. When
    // the engine cannot run here, `unavailable` (if any) runs instead on the main run loop, with
    // the reason.
    void post(std::function<void(WebEngineBackend&)> task,
              std::function<void(const std::string&)> unavailable = nullptr);
    // Whether the engine runs and takes tasks now (a task posted now runs without waiting for
    // the start).
    bool isReady() const;
    // Whether a page has asked for the engine (main thread).
    bool isRunning() const;
    // Ends the engine's thread for good, waiting for a start under way first, and closes the pages
    // still open with their processes; later tasks are dropped. A program that showed pages calls
    // it before it exits: the libraries the engine loaded on its way (GL, its compilers) are taken
    // down at exit before any handler the engine could register at its start, and must not be
    // under the engine's thread then. False when the thread has not ended within `seconds` (a
    // page's work holds it), and it is left running.
    bool stop(double seconds = 5);
    // What a program that may have shown pages does before it exits with `status`: stops the
    // engine, and when a page's work holds its thread, ends the process now with `status`
    // (std::_Exit), without the exit that would pull those libraries from under the thread.
    void stopBeforeExit(int status);

    // Work that will still report to the main run loop: the start, loads, paints, pending
    // decisions. The shell's tour player and the tests wait for it to end.
    static void addWork(int change) { busy_.fetch_add(change); }
    static int workInFlight() { return busy_.load(); }

private:
    enum class State { Idle, Starting, Running, Failed, Stopped };
    struct Pending {
        std::function<void(WebEngineBackend&)> task;
        std::function<void(const std::string&)> unavailable;
    };

    WebEngine() = default;
    // On the starting thread.
    void start();
    void started(WebEngineBackend* backend, const std::string& failure);
    void refuse(Pending pending) const;

    mutable std::mutex mutex_;
    std::condition_variable startEnded_;
    State state_ = State::Idle;
    std::vector<Pending> pending_;
    WebEngineBackend* backend_ = nullptr;
    std::string failure_;
    static inline std::atomic<int> busy_{0};
};

}  // namespace kit
