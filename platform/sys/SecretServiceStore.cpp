#include "sys/SecretServiceStore.h"

#include <libsecret/secret.h>

#include <cstdlib>
#include <filesystem>

#include "sys/Log.h"

namespace sys {

namespace {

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
bool failed(GError* error, const char* doing) {
    if (!error) return false;
    Log::system(std::string("Keychain: the Secret Service failed to ") + doing + ": " + error->message);
    g_error_free(error);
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

Lookup lookup(const KeychainQuery& query) {
    Lookup result;
    SecretValue* value =
        secret_password_lookup_binary_sync(schema(), nullptr, &result.error, "service", query.service.c_str(),
                                           "account", query.account.c_str(), nullptr);
    if (value) {
        gsize length = 0;
        const gchar* bytes = secret_value_get(value, &length);
        result.data = std::string(bytes, length);
        secret_value_unref(value);
    }
    return result;
}

}  // namespace

bool SecretServiceStore::answers() {
    if (!sessionBusKnown()) return false;
    Lookup probe = lookup({"", ""});
    if (!probe.error) return true;
    g_error_free(probe.error);
    return false;
}

KeychainStatus SecretServiceStore::add(const KeychainQuery& query, const std::string& data) {
    Lookup existing = lookup(query);
    if (failed(existing.error, "look up an item")) return KeychainStatus::WriteFailed;
    if (existing.data) return KeychainStatus::DuplicateItem;
    SecretValue* value =
        secret_value_new(data.data(), static_cast<gssize>(data.size()), "application/octet-stream");
    GError* error = nullptr;
    secret_password_store_binary_sync(schema(), SECRET_COLLECTION_DEFAULT, query.service.c_str(), value,
                                      nullptr, &error, "service", query.service.c_str(), "account",
                                      query.account.c_str(), nullptr);
    secret_value_unref(value);
    return failed(error, "store an item") ? KeychainStatus::WriteFailed : KeychainStatus::Success;
}

KeychainStatus SecretServiceStore::remove(const KeychainQuery& query) {
    GError* error = nullptr;
    const gboolean removed =
        secret_password_clear_sync(schema(), nullptr, &error, "service", query.service.c_str(), "account",
                                   query.account.c_str(), nullptr);
    if (failed(error, "remove an item")) return KeychainStatus::WriteFailed;
    return removed ? KeychainStatus::Success : KeychainStatus::ItemNotFound;
}

std::optional<std::string> SecretServiceStore::copyData(const KeychainQuery& query) {
    Lookup found = lookup(query);
    if (failed(found.error, "look up an item")) return std::nullopt;
    return found.data;
}

}  // namespace sys
