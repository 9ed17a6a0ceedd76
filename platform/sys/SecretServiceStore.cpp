#include "sys/SecretServiceStore.h"

#include <dlfcn.h>
#include <libsecret/secret.h>

#include <chrono>
#include <condition_variable>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <thread>
#include <type_traits>

#include "sys/Log.h"

namespace sys {

namespace {

// libsecret (and the crypto libraries it brings) loads when the Secret Service is first asked:
// runs that keep their items in files, headless ones always, never need it.
constexpr const char* kLibraryName = "libsecret-1.so.0";

struct SecretLibrary {
    decltype(&secret_password_lookup_binary_sync) lookupBinary = nullptr;
    decltype(&secret_password_store_binary_sync) storeBinary = nullptr;
    decltype(&secret_password_clear_sync) clear = nullptr;
    decltype(&secret_service_get_sync) getService = nullptr;
    decltype(&secret_collection_for_alias_sync) collectionForAlias = nullptr;
    decltype(&secret_collection_get_locked) collectionLocked = nullptr;
    decltype(&secret_service_unlock_sync) unlock = nullptr;
    decltype(&secret_value_new) newValue = nullptr;
    decltype(&secret_value_get) valueBytes = nullptr;
    decltype(&secret_value_unref) unrefValue = nullptr;
    decltype(&g_error_free) freeError = nullptr;
    decltype(&g_io_error_quark) ioErrorQuark = nullptr;
    decltype(&g_cancellable_new) newCancellable = nullptr;
    decltype(&g_cancellable_cancel) cancel = nullptr;
    decltype(&g_object_unref) unrefObject = nullptr;
};

std::optional<SecretLibrary> loadLibrary() {
    void* handle = ::dlopen(kLibraryName, RTLD_NOW | RTLD_LOCAL);
    if (!handle) return std::nullopt;
    SecretLibrary library;
    bool complete = true;
    auto resolve = [&](auto& function, const char* name) {
        function = reinterpret_cast<std::remove_reference_t<decltype(function)>>(::dlsym(handle, name));
        complete = complete && function;
    };
    resolve(library.lookupBinary, "secret_password_lookup_binary_sync");
    resolve(library.storeBinary, "secret_password_store_binary_sync");
    resolve(library.clear, "secret_password_clear_sync");
    resolve(library.getService, "secret_service_get_sync");
    resolve(library.collectionForAlias, "secret_collection_for_alias_sync");
    resolve(library.collectionLocked, "secret_collection_get_locked");
    resolve(library.unlock, "secret_service_unlock_sync");
    resolve(library.newValue, "secret_value_new");
    resolve(library.valueBytes, "secret_value_get");
    resolve(library.unrefValue, "secret_value_unref");
    resolve(library.freeError, "g_error_free");
    resolve(library.ioErrorQuark, "g_io_error_quark");
    resolve(library.newCancellable, "g_cancellable_new");
    resolve(library.cancel, "g_cancellable_cancel");
    resolve(library.unrefObject, "g_object_unref");
    if (complete) return library;
    ::dlclose(handle);
    return std::nullopt;
}

// None when libsecret is not installed.
const SecretLibrary* secretLibrary() {
    static const std::optional<SecretLibrary> library = loadLibrary();
    return library ? &*library : nullptr;
}

const SecretSchema* schema() {
    static const SecretSchema kSchema = {"com.ravo.travel.GenericPassword",
                                         SECRET_SCHEMA_NONE,
                                         {{"service", SECRET_SCHEMA_ATTRIBUTE_STRING},
                                          {"account", SECRET_SCHEMA_ATTRIBUTE_STRING},
                                          {nullptr, SECRET_SCHEMA_ATTRIBUTE_STRING}},
                                         0,
                                         nullptr,
                                         nullptr,
                                         nullptr,
                                         nullptr,
                                         nullptr,
                                         nullptr,
                                         nullptr};
    return &kSchema;
}

// The bus address the session would use, without autolaunching one.
bool sessionBusKnown() {
    if (const char* address = std::getenv("DBUS_SESSION_BUS_ADDRESS"); address && *address) return true;
    const char* runtime = std::getenv("XDG_RUNTIME_DIR");
    std::error_code ec;
    return runtime && *runtime && std::filesystem::exists(std::filesystem::path(runtime) / "bus", ec);
}

// What one libsecret call gave: the item's data (a lookup), whether it did what was asked (a store
// or a removal), whether the default collection is locked (asking that), or why it failed.
struct Answer {
    std::optional<std::string> data;
    bool done = false;
    bool locked = false;
    std::optional<std::string> error;
    bool late = false;  // the error is that no answer came in time
};

// Takes and frees `error`.
Answer failure(const SecretLibrary& library, GError* error) {
    Answer answer;
    answer.error = error->message;
    library.freeError(error);
    return answer;
}

// A keyring may put up a prompt (to create a collection, or to unlock one) and hold a call until
// someone answers it, and a busy or hung one may not answer at all; the app does not wait for that.
// A call not answered in time has no answer: never "unlocked", "no item" or "no Secret Service".
constexpr double kAnswerSeconds = 3;

// Runs `call` on a thread of its own and waits for it at most kAnswerSeconds. A call not answered in
// time is cancelled, which takes its prompt down, and counts as failed.
Answer bounded(const SecretLibrary& library, std::function<Answer(GCancellable*)> call) {
    struct Shared {
        std::mutex mutex;
        std::condition_variable ready;
        std::optional<Answer> answer;
    };
    auto shared = std::make_shared<Shared>();
    GCancellable* cancellable = library.newCancellable();
    std::thread([&library, shared, cancellable, call = std::move(call)] {
        Answer answer = call(cancellable);
        library.unrefObject(cancellable);
        std::lock_guard lock(shared->mutex);
        shared->answer = std::move(answer);
        shared->ready.notify_all();
    }).detach();
    std::unique_lock lock(shared->mutex);
    if (shared->ready.wait_for(lock, std::chrono::duration<double>(kAnswerSeconds),
                               [&] { return shared->answer.has_value(); }))
        return std::move(*shared->answer);
    // The thread still holds its own reference to the cancellable.
    library.cancel(cancellable);
    Answer late;
    late.error = "no answer within " + std::to_string(static_cast<int>(kAnswerSeconds)) + " s";
    late.late = true;
    return late;
}

// A lookup prompts to unlock a locked item it finds, unless it is of an item nobody stores.
Answer findItem(const SecretLibrary& library, const KeychainQuery& query) {
    return bounded(library, [&library, query](GCancellable* cancellable) {
        GError* error = nullptr;
        SecretValue* value = library.lookupBinary(schema(), cancellable, &error, "service", query.service.c_str(),
                                                  "account", query.account.c_str(), nullptr);
        if (error) return failure(library, error);
        Answer answer;
        answer.done = true;
        if (value) {
            gsize length = 0;
            const gchar* bytes = library.valueBytes(value, &length);
            answer.data = std::string(bytes, length);
            library.unrefValue(value);
        }
        return answer;
    });
}

// The session's default collection (a new reference), or null when there is none or on an error,
// which goes to `error`. Asking puts up no prompt.
SecretCollection* defaultCollection(const SecretLibrary& library, SecretService* service, GCancellable* cancellable,
                                    GError** error) {
    return library.collectionForAlias(service, SECRET_COLLECTION_DEFAULT, SECRET_COLLECTION_NONE, cancellable, error);
}

// Unlocks the default collection, waiting for the user's answer to the keyring's prompt however
// long it takes; false when the user dismissed it or it failed, none when the bus gave up waiting
// for the keyring (both logged).
std::optional<bool> unlockDefault(const SecretLibrary& library) {
    GError* error = nullptr;
    SecretService* service = library.getService(SECRET_SERVICE_NONE, nullptr, &error);
    SecretCollection* collection = service ? defaultCollection(library, service, nullptr, &error) : nullptr;
    bool unlocked = false;
    if (collection) {
        GList objects{collection, nullptr, nullptr};
        unlocked = library.unlock(service, &objects, nullptr, nullptr, &error) > 0;
        library.unrefObject(collection);
    }
    if (service) library.unrefObject(service);
    if (error) {
        Log::system(std::string("Keychain: the Secret Service failed to unlock the keyring: ") + error->message);
        const bool late = error->domain == library.ioErrorQuark() && error->code == G_IO_ERROR_TIMED_OUT;
        library.freeError(error);
        return late ? std::nullopt : std::optional<bool>(false);
    }
    return unlocked;
}

// Logs a failed call; true when it failed.
bool failed(const Answer& answer, const char* doing) {
    if (!answer.error) return false;
    Log::system(std::string("Keychain: the Secret Service failed to ") + doing + ": " + *answer.error);
    return true;
}

}  // namespace

SecretServiceStore::Presence SecretServiceStore::presence() {
    if (!sessionBusKnown()) return Presence::None;
    const SecretLibrary* library = secretLibrary();
    if (!library) return Presence::None;
    // A call the bus holds past the wait is with a service, a busy or hung one.
    const Answer answer = findItem(*library, {"", ""});
    if (answer.late) return Presence::Silent;
    return answer.error ? Presence::None : Presence::Answering;
}

std::optional<KeychainStatus> SecretServiceStore::tryAdd(const KeychainQuery& query,
                                                         const std::string& data) {
    const SecretLibrary* library = secretLibrary();
    if (!library) return KeychainStatus::WriteFailed;
    // A lookup that fails gives no answer, here as in lookup(); a store that fails is a refusal.
    const Answer existing = findItem(*library, query);
    if (failed(existing, "look up an item")) return std::nullopt;
    if (existing.data) return KeychainStatus::DuplicateItem;
    const Answer stored = bounded(*library, [library, query, data](GCancellable* cancellable) {
        SecretValue* value =
            library->newValue(data.data(), static_cast<gssize>(data.size()), "application/octet-stream");
        GError* error = nullptr;
        Answer answer;
        answer.done = library->storeBinary(schema(), SECRET_COLLECTION_DEFAULT, query.service.c_str(), value,
                                           cancellable, &error, "service", query.service.c_str(), "account",
                                           query.account.c_str(), nullptr);
        library->unrefValue(value);
        if (error) return failure(*library, error);
        // A prompt the user dismissed stores nothing and names no error.
        if (!answer.done) answer.error = "the keyring's prompt was dismissed";
        return answer;
    });
    return failed(stored, "store an item") ? KeychainStatus::WriteFailed : KeychainStatus::Success;
}

KeychainStatus SecretServiceStore::remove(const KeychainQuery& query) {
    const SecretLibrary* library = secretLibrary();
    if (!library) return KeychainStatus::WriteFailed;
    const Answer removed = bounded(*library, [library, query](GCancellable* cancellable) {
        GError* error = nullptr;
        Answer answer;
        answer.done = library->clear(schema(), cancellable, &error, "service", query.service.c_str(), "account",
                                     query.account.c_str(), nullptr);
        return error ? failure(*library, error) : answer;
    });
    if (failed(removed, "remove an item")) return KeychainStatus::WriteFailed;
    return removed.done ? KeychainStatus::Success : KeychainStatus::ItemNotFound;
}

LockableKeychainStore::LockState SecretServiceStore::lockState() {
    const SecretLibrary* library = secretLibrary();
    if (!library) return LockState::Unlocked;
    const Answer answer = bounded(*library, [library](GCancellable* cancellable) {
        GError* error = nullptr;
        SecretService* service = library->getService(SECRET_SERVICE_NONE, cancellable, &error);
        SecretCollection* collection = service ? defaultCollection(*library, service, cancellable, &error) : nullptr;
        if (service) library->unrefObject(service);
        if (error) return failure(*library, error);
        Answer answer;
        answer.locked = collection && library->collectionLocked(collection);
        if (collection) library->unrefObject(collection);
        return answer;
    });
    if (failed(answer, "tell whether the keyring is locked")) return LockState::Unknown;
    return answer.locked ? LockState::Locked : LockState::Unlocked;
}

void SecretServiceStore::requestUnlock(std::chrono::seconds after, UnlockAnswer done) {
    std::thread([after, done = std::move(done)] {
        std::this_thread::sleep_for(after);
        const SecretLibrary* library = secretLibrary();
        done(library ? unlockDefault(*library) : false);
    }).detach();
}

LockableKeychainStore::Lookup SecretServiceStore::lookup(const KeychainQuery& query) {
    const SecretLibrary* library = secretLibrary();
    if (!library) return {true, std::nullopt};
    Answer found = findItem(*library, query);
    if (failed(found, "look up an item")) return {};
    return {true, std::move(found.data)};
}

}  // namespace sys
