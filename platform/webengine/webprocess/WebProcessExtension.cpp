// The app's code in the engine's web processes: it holds the requests the app asks it to.
#include <webkit2/webkit-web-extension.h>

#include <string>

#include "platform/webengine/webprocess/HeldRequests.h"

namespace {

void pageCreated(WebKitWebExtension*, WebKitWebPage* page, gpointer holder) {
    webengine::HeldRequests::attach(page, *static_cast<std::string*>(holder));
}

}  // namespace

// The holder's address comes with the process; without one, nothing is held.
extern "C" G_MODULE_EXPORT void webkit_web_extension_initialize_with_user_data(WebKitWebExtension* extension,
                                                                               GVariant* data) {
    if (!data || !g_variant_is_of_type(data, G_VARIANT_TYPE_STRING)) return;
    auto* holder = new std::string(g_variant_get_string(data, nullptr));  // for the process's life
    if (holder->empty()) return;
    g_signal_connect(extension, "page-created", G_CALLBACK(pageCreated), holder);
}
