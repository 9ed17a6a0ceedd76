#include "kit/WebEngine.h"

#include <dlfcn.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>

#include "kit/Screen.h"
#include "kit/WebEngineBackend.h"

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

}  // namespace

WebEngine& WebEngine::shared() {
    static auto* engine = new WebEngine();  // never destroyed: its thread runs until exit
    return *engine;
}

WebEngineBackend* WebEngine::backend(std::string* why) {
    std::call_once(once_, [this] { load(); });
    if (!backend_ && why) *why = failure_.value_or("the web engine is not running");
    return backend_;
}

void WebEngine::load() {
    const auto path = modulePath();
    void* module = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!module) {
        const char* reason = dlerror();
        failure_ = "the web engine cannot be loaded: " + std::string(reason ? reason : path.string());
        return;
    }
    auto* entry = reinterpret_cast<WebEngineBackend* (*)()>(dlsym(module, "ravoWebEngineBackend"));
    WebEngineBackend* backend = entry ? entry() : nullptr;
    std::string why;
    if (!backend || !backend->start(Screen::scale(), &why)) {
        failure_ = backend ? why : "the web engine module has no entry point";
        return;
    }
    backend_ = backend;
    // The engine stops before the process takes its statics down under it.
    std::atexit([] {
        if (auto* running = shared().backend_) running->stop();
    });
}

}  // namespace kit
