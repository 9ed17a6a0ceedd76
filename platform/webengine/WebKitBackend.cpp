#include "platform/webengine/WebKitBackend.h"

#include <dlfcn.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <future>
#include <utility>

#include "platform/webengine/EnvironmentProxy.h"
#include "platform/webengine/WebKitPage.h"

namespace webengine {

namespace {

gboolean runTask(gpointer data) {
    (*static_cast<std::function<void()>*>(data))();
    return G_SOURCE_REMOVE;
}

void dropTask(gpointer data) {
    delete static_cast<std::function<void()>*>(data);
}

// No page may write a file: a download that starts all the same (a link that asks for one) ends
// before it has a place to go.
void cancelDownload(WebKitWebContext*, WebKitDownload* download, gpointer) {
    webkit_download_cancel(download);
}

// The web processes' extension: in the folder beside this module.
std::string extensionFolder() {
    Dl_info info{};
    if (!dladdr(reinterpret_cast<void*>(&ravoWebEngineBackend), &info) || !info.dli_fname) return {};
    return (std::filesystem::path(info.dli_fname).parent_path() / "webprocess").string();
}

// The engine's requests go through the proxies the environment names, as the app's own requests do,
// but the held ones: the holder listens on this machine's loopback, which a proxy elsewhere cannot
// reach. Without a proxy in the environment, the system's settings stand (a desktop's reach loopback
// directly).
void useProxies(WebKitWebContext* context, const std::optional<EnvironmentProxy>& proxy,
                const NavigationHolder& holder) {
    if (!proxy) return;
    WebKitWebsiteDataManager* manager = webkit_web_context_get_website_data_manager(context);
    if (proxy->everyHostDirect) {
        webkit_website_data_manager_set_network_proxy_settings(manager, WEBKIT_NETWORK_PROXY_MODE_NO_PROXY,
                                                               nullptr);
        return;
    }
    std::vector<const char*> direct;
    for (const auto& host : proxy->direct) direct.push_back(host.c_str());
    if (!holder.host().empty()) direct.push_back(holder.host().c_str());
    direct.push_back(nullptr);
    WebKitNetworkProxySettings* settings = webkit_network_proxy_settings_new(
        proxy->anyScheme ? proxy->anyScheme->uri.c_str() : nullptr, direct.data());
    for (const auto& [scheme, each] : proxy->byScheme)
        webkit_network_proxy_settings_add_proxy_for_scheme(settings, scheme.c_str(), each.uri.c_str());
    webkit_website_data_manager_set_network_proxy_settings(manager, WEBKIT_NETWORK_PROXY_MODE_CUSTOM,
                                                           settings);
    webkit_network_proxy_settings_free(settings);
}

// Each web process is told where the holder listens ("" when it does not: nothing is held).
void initializeExtensions(WebKitWebContext* context, gpointer holder) {
    webkit_web_context_set_web_extensions_directory(context, extensionFolder().c_str());
    webkit_web_context_set_web_extensions_initialization_user_data(
        context, g_variant_new_string(static_cast<NavigationHolder*>(holder)->base().c_str()));
}

}  // namespace

bool WebKitBackend::start(std::function<void(const std::string&)> log, std::string* why) {
    const char* display = std::getenv("DISPLAY");
    if (!display || !*display) {
        if (why) *why = "no display for the web engine (DISPLAY is not set)";
        return false;
    }
    std::promise<bool> started;
    auto ready = started.get_future();
    // GTK belongs to the thread that initialises it; only that thread touches the engine.
    thread_ = std::thread([this, &started, log = std::move(log)] {
        if (!gtk_init_check(nullptr, nullptr)) {
            started.set_value(false);
            return;
        }
        loop_ = g_main_loop_new(nullptr, FALSE);
        context_ = webkit_web_context_new_ephemeral();
        g_signal_connect(context_, "download-started", G_CALLBACK(cancelDownload), nullptr);
        holder_ = std::make_unique<NavigationHolder>();
        holder_->start();
        // The variable is named, never its value: an address may hold a password.
        proxy_ = EnvironmentProxy::read([](const char* name) { return std::getenv(name); },
                                        [&log](const std::string& name) {
                                            log("web pages: the proxy in " + name +
                                                " is left out, the web engine cannot use its address");
                                        });
        useProxies(context_, proxy_, *holder_);
        g_signal_connect(context_, "initialize-web-extensions", G_CALLBACK(initializeExtensions),
                         holder_.get());
        started.set_value(true);
        g_main_loop_run(loop_);
        loopEnded_.set_value();
    });
    running_ = ready.get();
    if (!running_) {
        thread_.join();
        if (why) *why = std::string("the web engine cannot open the display ") + display;
    }
    return running_;
}

void WebKitBackend::post(std::function<void()> task) {
    if (running_) attach(std::move(task), G_PRIORITY_DEFAULT);
}

void WebKitBackend::attach(std::function<void()> task, gint priority) {
    // Always queued, never run in the caller: GTK must only ever run on the engine's thread.
    GSource* source = g_idle_source_new();
    g_source_set_priority(source, priority);
    g_source_set_callback(source, runTask, new std::function<void()>(std::move(task)), dropTask);
    g_source_attach(source, nullptr);
    g_source_unref(source);
}

std::shared_ptr<kit::WebEngineBackend::Page> WebKitBackend::createPage(Events events) {
    std::erase_if(pages_, [](const std::weak_ptr<Page>& page) { return page.expired(); });
    std::shared_ptr<Page> page =
        WebKitPage::create(context_, *holder_, proxy_ ? &*proxy_ : nullptr, std::move(events));
    pages_.push_back(page);
    return page;
}

void WebKitBackend::closePages() {
    for (const auto& weak : std::exchange(pages_, {})) {
        if (const auto page = weak.lock()) page->close();
    }
}

bool WebKitBackend::stop(double seconds) {
    if (!running_) return true;
    running_ = false;
    // Ahead of the loads still queued and of the display's events: the process is ending, and
    // what is queued would only start work (a page, the GL libraries) that nobody waits for.
    attach(
        [this] {
            closePages();
            g_main_loop_quit(loop_);
        },
        G_PRIORITY_HIGH);
    if (loopEnded_.get_future().wait_for(std::chrono::duration<double>(seconds)) != std::future_status::ready) {
        thread_.detach();
        return false;
    }
    thread_.join();
    return true;
}

}  // namespace webengine

extern "C" kit::WebEngineBackend* ravoWebEngineBackend() {
    static auto* backend = new webengine::WebKitBackend();  // lives as long as the process
    return backend;
}
