#pragma once

#include <glib.h>
#include <glib-object.h>
#include <gio/gio.h>

#include <functional>
#include <memory>
#include <utility>

namespace webengine {

// One engine callback: GLib's asynchronous calls take a function and a pointer.
struct Async {
    std::function<void(GObject*, GAsyncResult*)> done;
};

inline void onAsync(GObject* source, GAsyncResult* result, gpointer data) {
    std::unique_ptr<Async> async(static_cast<Async*>(data));
    async->done(source, result);
}

inline gpointer then(std::function<void(GObject*, GAsyncResult*)> done) {
    return new Async{std::move(done)};
}

// Runs `task` on the engine's loop `milliseconds` from now.
inline void after(guint milliseconds, std::function<void()> task) {
    g_timeout_add_full(
        G_PRIORITY_DEFAULT, milliseconds,
        [](gpointer data) -> gboolean {
            (*static_cast<std::function<void()>*>(data))();
            return G_SOURCE_REMOVE;
        },
        new std::function<void()>(std::move(task)), [](gpointer data) { delete static_cast<std::function<void()>*>(data); });
}

// Runs `done` once `count` steps have each called the returned step.
inline std::function<void()> countdown(int count, std::function<void()> done) {
    if (count <= 0) {
        done();
        return [] {};
    }
    auto left = std::make_shared<int>(count);
    return [left, done = std::move(done)] {
        if (--*left == 0) done();
    };
}

}  // namespace webengine
