/*
 * Keeps a JSON object in memory as the working copy and rewrites the whole file after a change.
 * Construction loads the file, getters read only the memory, and setters change it and then call
 * save(). standard() hands out one shared instance tied to the current preferences path. Each
 * instance's mutex covers both its values and the write, while a separate one guards the shared
 * pointer.
 */
#include "sys/UserDefaults.h"

#include <nlohmann/json.hpp>

#include "sys/AppDirectories.h"
#include "sys/FileManager.h"
#include "sys/Log.h"

namespace sys {

namespace fs = std::filesystem;

namespace {

const char* const kFileName = "ravo.defaults.json";

std::mutex gStandardMutex;
std::unique_ptr<UserDefaults> gStandard;

}  // namespace

struct UserDefaults::Values {
    nlohmann::json object = nlohmann::json::object();
};

UserDefaults& UserDefaults::standard() {
    fs::path file = AppDirectories::preferences() / kFileName;
    std::lock_guard lock(gStandardMutex);
    // Comparing paths on each call is how a moved home is noticed; replacing the instance ends
    // references to the old one.
    if (!gStandard || gStandard->file() != file) gStandard = std::make_unique<UserDefaults>(file);
    return *gStandard;
}

void UserDefaults::resetStandard() {
    std::lock_guard lock(gStandardMutex);
    gStandard.reset();
}

UserDefaults::UserDefaults(fs::path file) : file_(std::move(file)), values_(std::make_unique<Values>()) {
    load();
}

UserDefaults::~UserDefaults() = default;

void UserDefaults::load() {
    std::lock_guard lock(mutex_);
    // A missing file just leaves the values empty; it is neither logged nor created here.
    if (!FileManager::fileExists(file_)) return;
    auto content = FileManager::readFile(file_);
    // With exceptions off, bad JSON gives a discarded value, as a failed read does, so one
    // is_object() test covers both and also turns away a top-level array.
    nlohmann::json parsed = content ? nlohmann::json::parse(*content, nullptr, false)
                                    : nlohmann::json(nlohmann::json::value_t::discarded);
    if (parsed.is_object()) {
        values_->object = std::move(parsed);
        return;
    }
    Log::system("UserDefaults: unreadable file " + file_.string() + " replaced by empty defaults");
    save();
}

bool UserDefaults::save() {
    // Texts that are not UTF-8 are stored with replacement characters rather than lost.
    std::string text = values_->object.dump(1, '\t', false, nlohmann::json::error_handler_t::replace);
    if (FileManager::writeAtomically(file_, text)) return true;
    Log::system("UserDefaults: could not write " + file_.string());
    return false;
}

std::vector<std::string> UserDefaults::stringArrayForKey(const std::string& key) const {
    std::lock_guard lock(mutex_);
    auto it = values_->object.find(key);
    if (it == values_->object.end() || !it->is_array()) return {};
    std::vector<std::string> result;
    for (const auto& item : *it) {
        // One item of another type voids the whole array: ["a", 1] reads as empty, not as ["a"].
        if (!item.is_string()) return {};
        result.push_back(item.get<std::string>());
    }
    return result;
}

void UserDefaults::setStringArray(const std::string& key, const std::vector<std::string>& value) {
    std::lock_guard lock(mutex_);
    // The new value stays in memory even if the write fails; save() logs that, and synchronize()
    // can try again.
    values_->object[key] = value;
    save();
}

bool UserDefaults::boolForKey(const std::string& key) const {
    std::lock_guard lock(mutex_);
    auto it = values_->object.find(key);
    if (it == values_->object.end()) return false;
    if (it->is_boolean()) return it->get<bool>();
    if (it->is_number()) return it->get<double>() != 0;
    return false;
}

void UserDefaults::setBool(const std::string& key, bool value) {
    std::lock_guard lock(mutex_);
    values_->object[key] = value;
    save();
}

bool UserDefaults::hasKey(const std::string& key) const {
    std::lock_guard lock(mutex_);
    return values_->object.contains(key);
}

void UserDefaults::removeObjectForKey(const std::string& key) {
    std::lock_guard lock(mutex_);
    // Removing an absent key leaves the file untouched.
    if (values_->object.erase(key) > 0) save();
}

bool UserDefaults::synchronize() {
    std::lock_guard lock(mutex_);
    return save();
}

}  // namespace sys
