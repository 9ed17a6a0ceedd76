#include "kit/WebEngine.h"

#include <dlfcn.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <thread>

#include "kit/Screen.h"
#include "kit/WebEngineBackend.h"
#include "sys/Log.h"
#include "sys/RunLoop.h"

namespace kit {

namespace {

constexpr const char* kModuleName = "libravo_webengine.so";

// Beside the program first (a copied build), then where the build put it.
std::filesystem::path modulePath() {
    std::error_code error;
    const auto program = std::filesystem::read_symlink("/proc/self/exe", error);
    if (!error) {
        const auto beside = program.parent_path() / kModuleName;
        if (std::filesystem::exists(beside, error)) return beside;
    }
    return RAVO_WEBENGINE_MODULE;
}

// The engine's settings, made on the main thread before the engine's own threads read them (the
// environment is not safe to change while another thread reads it).
void prepareEnvironment(double screenScale) {
    // Pages are drawn at the screen's scale, as sharp as the rest of the app.
    const long scale = std::lround(screenScale);
    if (scale > 1) setenv("GDK_SCALE", std::to_string(scale).c_str(), 1);
    // Pages are painted by the processor, as the policy set on each view asks: without a graphics
    // card, the engine's painting on the GPU runs on a software GL that compiles its shaders for
    // every page's process. A setting made outside stays.
    setenv("WEBKIT_SKIA_ENABLE_CPU_RENDERING", "1", 0);
    // No accessibility bridge: the engine's windows are offscreen and never reach a screen reader,
    // and without a session bus the bridge forks a bus launcher from this threaded process, whose
    // child can hang on a lock another thread held at the fork, and the engine's thread with it.
    setenv("NO_AT_BRIDGE", "1", 0);
}

}  // namespace

WebEngine& WebEngine::shared() {
    static auto* engine = new WebEngine();  // never destroyed: its thread runs until exit
    return *engine;
}

bool WebEngine::isReady() const {
    std::lock_guard lock(mutex_);
    return state_ == State::Running;
}

bool WebEngine::isRunning() const {
    std::lock_guard lock(mutex_);
    return state_ != State::Idle;
}

void WebEngine::post(std::function<void(WebEngineBackend&)> task,
                     std::function<void(const std::string&)> unavailable) {
    std::unique_lock lock(mutex_);
    switch (state_) {
        case State::Running:
            backend_->post([backend = backend_, task = std::move(task)] { task(*backend); });
            return;
        case State::Failed:
            lock.unlock();
            refuse({std::move(task), std::move(unavailable)});
            return;
        case State::Stopped:
            return;  // the process is ending
        case State::Idle:
            state_ = State::Starting;
            addWork(+1);
            prepareEnvironment(Screen::scale());
            // The module's libraries take a second or two to map and start: never on the main loop.
            std::thread([this] { start(); }).detach();
            [[fallthrough]];
        case State::Starting:
            pending_.push_back({std::move(task), std::move(unavailable)});
            return;
    }
}

void WebEngine::refuse(Pending pending) const {
    if (!pending.unavailable) return;
    sys::RunLoop::main().post([unavailable = std::move(pending.unavailable), why = failure_] { unavailable(why); });
}

void WebEngine::start() {
    const auto path = modulePath();
    void* module = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!module) {
        const char* reason = dlerror();
        started(nullptr, "the web engine cannot be loaded: " + std::string(reason ? reason : path.string()));
        return;
    }
    auto* entry = reinterpret_cast<WebEngineBackend* (*)()>(dlsym(module, "ravoWebEngineBackend"));
    WebEngineBackend* backend = entry ? entry() : nullptr;
    if (!backend) {
        started(nullptr, "the web engine module has no entry point");
        return;
    }
    std::string why;
    if (!backend->start([](const std::string& line) { sys::Log::system(line); }, &why)) {
        started(nullptr, why);
        return;
    }
    // For a program that ends through exit() without stopping the engine first.
    std::atexit([] { shared().stop(); });
    started(backend, {});
}

bool WebEngine::stop(double seconds) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::duration_cast<std::chrono::steady_clock::duration>(
                                                                  std::chrono::duration<double>(seconds));
    WebEngineBackend* backend = nullptr;
    {
        std::unique_lock lock(mutex_);
        if (!startEnded_.wait_until(lock, deadline, [this] { return state_ != State::Starting; })) return false;
        if (state_ == State::Running) backend = backend_;
        state_ = State::Stopped;
    }
    // Not under the lock: a task on the engine's thread may post.
    const double left = std::chrono::duration<double>(deadline - std::chrono::steady_clock::now()).count();
    return !backend || backend->stop(std::max(0.0, left));
}

void WebEngine::stopBeforeExit(int status) {
    if (stop()) return;
    std::fflush(nullptr);
    std::_Exit(status);
}

void WebEngine::started(WebEngineBackend* backend, const std::string& failure) {
    std::vector<Pending> pending;
    {
        std::lock_guard lock(mutex_);
        backend_ = backend;
        failure_ = failure;
        state_ = backend ? State::Running : State::Failed;
        pending.swap(pending_);
        startEnded_.notify_all();
        // Queued in order while the lock keeps newer tasks behind them.
        if (backend) {
            for (auto& waiting : pending) {
                backend->post([backend, task = std::move(waiting.task)] { task(*backend); });
            }
        }
    }
    if (!backend) {
        for (auto& waiting : pending) refuse(std::move(waiting));
    }
    addWork(-1);
}

}  // namespace kit
