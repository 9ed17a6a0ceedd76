#include "sys/SecretServiceStore.h"

#include <dlfcn.h>
#include <libsecret/secret.h>

#include <cstdlib>
#include <filesystem>
#include <optional>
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
    decltype(&secret_value_new) newValue = nullptr;
    decltype(&secret_value_get) valueBytes = nullptr;
    decltype(&secret_value_unref) unrefValue = nullptr;
    decltype(&g_error_free) freeError = nullptr;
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
    resolve(library.newValue, "secret_value_new");
    resolve(library.valueBytes, "secret_value_get");
    resolve(library.unrefValue, "secret_value_unref");
    resolve(library.freeError, "g_error_free");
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

// Logs and frees `error`; true when there was one.
bool failed(const SecretLibrary& library, GError* error, const char* doing) {
    if (!error) return false;
    Log::system(std::string("Keychain: the Secret Service failed to ") + doing + ": " + error->message);
    library.freeError(error);
    return true;
}

// The bus address the session would use, without autolaunching one.
bool sessionBusKnown() {
    if (const char* address = std::getenv("DBUS_SESSION_BUS_ADDRESS"); address && *address) return true;
    const char* runtime = std::getenv("XDG_RUNTIME_DIR");
    std::error_code ec;
    return runtime && *runtime && std::filesystem::exists(std::filesystem::path(runtime) / "bus", ec);
}

struct Lookup {
    std::optional<std::string> data;
    GError* error = nullptr;
};

Lookup lookup(const SecretLibrary& library, const KeychainQuery& query) {
    Lookup result;
    SecretValue* value = library.lookupBinary(schema(), nullptr, &result.error, "service", query.service.c_str(),
                                              "account", query.account.c_str(), nullptr);
    if (value) {
        gsize length = 0;
        const gchar* bytes = library.valueBytes(value, &length);
        result.data = std::string(bytes, length);
        library.unrefValue(value);
    }
    return result;
}

}  // namespace

bool SecretServiceStore::answers() {
    if (!sessionBusKnown()) return false;
    const SecretLibrary* library = secretLibrary();
    if (!library) return false;
    Lookup probe = lookup(*library, {"", ""});
    if (!probe.error) return true;
    library->freeError(probe.error);
    return false;
}

KeychainStatus SecretServiceStore::add(const KeychainQuery& query, const std::string& data) {
    const SecretLibrary* library = secretLibrary();
    if (!library) return KeychainStatus::WriteFailed;
    Lookup existing = lookup(*library, query);
    if (failed(*library, existing.error, "look up an item")) return KeychainStatus::WriteFailed;
    if (existing.data) return KeychainStatus::DuplicateItem;
    SecretValue* value =
        library->newValue(data.data(), static_cast<gssize>(data.size()), "application/octet-stream");
    GError* error = nullptr;
    library->storeBinary(schema(), SECRET_COLLECTION_DEFAULT, query.service.c_str(), value, nullptr, &error,
                         "service", query.service.c_str(), "account", query.account.c_str(), nullptr);
    library->unrefValue(value);
    return failed(*library, error, "store an item") ? KeychainStatus::WriteFailed : KeychainStatus::Success;
}

KeychainStatus SecretServiceStore::remove(const KeychainQuery& query) {
    const SecretLibrary* library = secretLibrary();
    if (!library) return KeychainStatus::WriteFailed;
    GError* error = nullptr;
    const gboolean removed = library->clear(schema(), nullptr, &error, "service", query.service.c_str(),
                                            "account", query.account.c_str(), nullptr);
    if (failed(*library, error, "remove an item")) return KeychainStatus::WriteFailed;
    return removed ? KeychainStatus::Success : KeychainStatus::ItemNotFound;
}

std::optional<std::string> SecretServiceStore::copyData(const KeychainQuery& query) {
    const SecretLibrary* library = secretLibrary();
    if (!library) return std::nullopt;
    Lookup found = lookup(*library, query);
    if (failed(*library, found.error, "look up an item")) return std::nullopt;
    return found.data;
}

}  // namespace sys
