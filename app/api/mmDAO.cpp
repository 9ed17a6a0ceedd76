/*
 * Opens the app's store file at launch, replaces it with a new one when it can't be read, and
 * afterwards hands out contexts and saves changes. setupEnvModel() has to succeed first: until
 * then there is no store, the context getters give null and save() does nothing. The attribute
 * names in managedObjectModel() are the ones the model classes use to read and write their
 * objects.
 */
#include "api/mmDAO.h"

#include <system_error>
#include <vector>

#include "sys/AppDirectories.h"
#include "sys/Clock.h"
#include "sys/DateFormatter.h"
#include "sys/LazyInstance.h"
#include "sys/Log.h"

namespace ravo {
namespace {

// A function-local static is built on first use, and the language makes that safe when several
// threads arrive at once.
sys::LazyInstance<mmDAO>& sharedStack() {
    static sys::LazyInstance<mmDAO> stack;
    return stack;
}

constexpr const char* kCompanions[] = {"", "-wal", "-shm"};

// "RavoDB.sqlite" -> "RavoDB-damaged-20240102-030405.sqlite" (a number added when taken), so the
// three files keep forming one store that can be opened for inspection.
std::filesystem::path asideName(const std::filesystem::path& file) {
    const std::string stamp = sys::DateFormatter::format(sys::now(), "yyyyMMdd-HHmmss");
    const std::string stem = file.stem().string() + "-damaged-" + stamp;
    // The stamp only resolves seconds, so a second move within the same second finds the name
    // taken and gets "-2" before the extension. A failing existence check counts as a free name,
    // which keeps the loop from running on.
    for (int attempt = 1;; ++attempt) {
        const std::string suffix = attempt == 1 ? "" : "-" + std::to_string(attempt);
        auto candidate = file.parent_path() / (stem + suffix + file.extension().string());
        std::error_code ec;
        if (!std::filesystem::exists(candidate, ec)) return candidate;
    }
}

// Renames the store's files to `aside`; on a failure renames back what was moved, so the store
// stays whole where it was, and says why. A store that could not be moved is never deleted.
std::optional<std::string> moveAside(const std::filesystem::path& file, const std::filesystem::path& aside) {
    std::vector<std::string> moved;
    // Each companion must keep the main file's new name plus its own suffix, since SQLite finds
    // the write-ahead log by that name. If renaming "-wal" fails, the main file has already moved
    // and is renamed back.
    for (const char* companion : kCompanions) {
        const std::filesystem::path from = file.string() + companion;
        std::error_code ec;
        if (!std::filesystem::exists(from, ec)) continue;
        std::filesystem::rename(from, aside.string() + companion, ec);
        if (ec) {
            // The text is built before the renames back, because they reuse `ec` and would
            // overwrite the reason.
            const std::string why = from.filename().string() + ": " + ec.message();
            for (const auto& done : moved)
                std::filesystem::rename(aside.string() + done, file.string() + done, ec);
            return why;
        }
        moved.emplace_back(companion);
    }
    return std::nullopt;
}

// Only a file the store cannot read is moved aside; a busy or unreadable one is left as it is.
bool isUnusable(const store::Error& error) {
    return error.code == store::ErrorCode::Damaged || error.code == store::ErrorCode::Incompatible;
}

void logUnresolved(const store::Error& error, const std::filesystem::path& file) {
    sys::Log::system("Unresolved error " + error.message + ", {path = " + file.string() + ";}");
}

}  // namespace

std::shared_ptr<mmDAO> mmDAO::instance() {
    return sharedStack().get();
}

// A caller still holding a pointer from instance() keeps the old stack, and with it the open
// store, alive.
void mmDAO::resetInstance() {
    sharedStack().reset();
}

std::optional<store::Error> mmDAO::setupEnvModel(const std::string& modelName, const std::string& dbFile) {
    // Set before the model is built, since managedObjectModel() reads `modelName_`. Both names
    // stay set even when opening fails.
    modelName_ = modelName;
    dbFileName_ = dbFile;
    auto model = managedObjectModel();
    if (!model) return model.error();
    const auto file = applicationDocumentsDirectory() / dbFileName_;
    auto opened = store::ObjectStore::open(*model, file, busyTimeout);
    if (!opened) {
        logUnresolved(opened.error(), file);
        std::error_code ec;
        // A busy store or any other error goes straight back to the caller, and so does an error
        // with no file to move.
        if (!isUnusable(opened.error()) || !std::filesystem::exists(file, ec)) return opened.error();
        const auto aside = asideName(file);
        if (auto failure = moveAside(file, aside)) {
            sys::Log::system("Could not move the unusable store aside (" + *failure + "); left in place");
            return opened.error();
        }
        sys::Log::system("Moved the unusable store aside as " + aside.filename().string() +
                         "; opening a new one");
        // Tried once more only; if the new file fails as well, that second error is returned and
        // the old files stay under their aside name.
        opened = store::ObjectStore::open(*model, file, busyTimeout);
        if (!opened) {
            logUnresolved(opened.error(), file);
            return opened.error();
        }
    }
    // Assigned only after a successful open, so a failed set-up never exposes a half-opened store.
    store_ = std::move(*opened);
    return std::nullopt;
}

std::shared_ptr<store::Context> mmDAO::createPrivateObjectContext() {
    return store_ ? store_->newPrivateContext() : nullptr;
}

store::Result<store::Model> mmDAO::managedObjectModel() const {
    // The comparison is exact, so a mistyped name ends set-up before any file is touched.
    if (modelName_ != "RavoDB")
        return store::Error{store::ErrorCode::Invalid, "no model named " + modelName_};
    return store::Model::make(
        modelName_, {
                        {"RVLoginModel", {"loginName", "password", "isUninLogin", "isAutoLogin", "userID"}},
                        {"RVUserInfo",
                         {"bday", "canCommentCount", "headImg", "isBindUserCard", "realName", "score", "sex",
                          "userFrom", "userLevel", "userLevelNum", "userName", "ravoAccount", "ravoMoney"}},
                        {"RVStartPicModel", {"startTime", "endTime", "htmlURL", "isZoom", "url"}},
                    });
}

std::filesystem::path mmDAO::applicationDocumentsDirectory() {
    return sys::AppDirectories::documents();
}

std::optional<store::Error> mmDAO::save(SaveCompletion completion) {
    // Also covers a call before set-up, which returns none just as an unchanged context does.
    // Don't rely on `completion` to continue some work: in both cases it is dropped.
    if (!store_ || !store_->mainContext().hasChanges()) return std::nullopt;
    // A write error shows up only inside this callback, after save() has returned, so a returned
    // none doesn't mean the file was written. It is logged even when no completion was given.
    return store_->save([completion = std::move(completion)](std::optional<store::Error> error) {
        if (error) sys::Log::system("Store save failed: " + error->message);
        if (completion) completion(std::move(error));
    });
}

}  // namespace ravo
