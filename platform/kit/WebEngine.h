#pragma once

#include <atomic>
#include <mutex>
#include <optional>
#include <string>

namespace kit {

class WebEngineBackend;

// The web engine behind every web view: a module (libravo_webengine.so) loaded, and its thread
// started, when the first page is loaded, never before, so that a start that shows no web page
// pays nothing for it. Pages render in separate web processes that the engine starts; the
// app's frames go on whatever a page does.
//
// The engine needs a display (DISPLAY). Without one, or without its module, it does not start
// and every load fails with the reason.
class WebEngine {
public:
    static WebEngine& shared();

    // Loads and starts the engine once; none (and `why`) when it cannot run here.
    WebEngineBackend* backend(std::string* why = nullptr);
    // Whether a page has started the engine (main thread).
    bool isRunning() const { return backend_ != nullptr; }

    // Work that will still report to the main run loop: loads, paints, pending decisions.
    // The shell's tour player and the tests wait for it to end.
    static void addWork(int change) { busy_.fetch_add(change); }
    static int workInFlight() { return busy_.load(); }

private:
    WebEngine() = default;
    void load();

    std::once_flag once_;
    WebEngineBackend* backend_ = nullptr;
    std::optional<std::string> failure_;
    static inline std::atomic<int> busy_{0};
};

}  // namespace kit
