#pragma once

#include <filesystem>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace sys {

// Persistent typed values of the app (arrays of texts, booleans), kept as one JSON file under
// the app home's Preferences/ folder.
//
// Decision: every change is written at once (atomically: a reader sees the old or the new
// file), so synchronize() only repeats the write and reports whether the file is current. A
// file that cannot be read as a defaults file is logged and replaced by an empty one; the
// values then read as absent. Safe to use from any thread.
class UserDefaults {
public:
    // The defaults of the current app home. The reference stays valid until the home moves or
    // resetStandard() runs; the file is then read again, as by a new process.
    static UserDefaults& standard();
    static void resetStandard();

    explicit UserDefaults(std::filesystem::path file);
    ~UserDefaults();
    UserDefaults(const UserDefaults&) = delete;
    UserDefaults& operator=(const UserDefaults&) = delete;

    // Absent or not an array of texts: an empty array (the caller's own mutable copy).
    std::vector<std::string> stringArrayForKey(const std::string& key) const;
    void setStringArray(const std::string& key, const std::vector<std::string>& value);

    // Absent or not a boolean: false (a number reads as its truth).
    bool boolForKey(const std::string& key) const;
    void setBool(const std::string& key, bool value);

    bool hasKey(const std::string& key) const;
    void removeObjectForKey(const std::string& key);

    bool synchronize();

    const std::filesystem::path& file() const { return file_; }

private:
    struct Values;
    void load();
    bool save();  // called with mutex_ held

    std::filesystem::path file_;
    mutable std::mutex mutex_;
    std::unique_ptr<Values> values_;
};

}  // namespace sys
