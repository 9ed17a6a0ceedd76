#pragma once

#include <chrono>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "store/ObjectStore.h"

namespace ravo {

// The app's object store stack: the writer context (the only one that writes the file), the
// main context (main thread; every object handed to callers lives there) and short-lived
// private contexts for background fetches. One per process, set up at launch.
class mmDAO {
public:
    using SaveCompletion = std::function<void(std::optional<store::Error>)>;

    // The shared stack, made on first use (safe from any thread).
    static std::shared_ptr<mmDAO> instance();
    // Drops the shared stack, closing its store (tests: the next launch starts afresh).
    static void resetInstance();

    // Remembers the names, then opens the store file `dbFile` of the documents folder with the
    // model `modelName`, migrating an older file. A file the store cannot read (damaged, or no
    // lightweight migration brings it to the model) is logged, moved aside together with its
    // "-wal" and "-shm" companions under a dated name, and a fresh store is opened: it holds only
    // the last login and the profile, which the next login rebuilds. Any other failure leaves the
    // files untouched and is returned, as is a failure to move the files aside or to open the
    // fresh store; the caller then ends the process. Busy: another process held the store's lock
    // for longer than `busyTimeout`.
    std::optional<store::Error> setupEnvModel(const std::string& modelName, const std::string& dbFile);
    // How long opening waits for another connection's lock on the store.
    std::chrono::milliseconds busyTimeout = store::ObjectStore::kDefaultBusyTimeout;

    // Null before set-up.
    store::ObjectStore* objectStore() { return store_.get(); }
    store::Context* bgObjectContext() { return store_ ? &store_->writerContext() : nullptr; }
    store::Context* mainObjectContext() { return store_ ? &store_->mainContext() : nullptr; }
    std::shared_ptr<store::Context> createPrivateObjectContext();

    const std::string& modelName() const { return modelName_; }
    const std::string& dbFileName() const { return dbFileName_; }

    // The model of `modelName`: "RavoDB" with its three entities; an error for any other name.
    store::Result<store::Model> managedObjectModel() const;
    static std::filesystem::path applicationDocumentsDirectory();

    // Call on the main thread. With no unsaved change in the main context nothing happens and
    // `completion` is never called. Otherwise the changes move to the writer, which writes them
    // on its own queue; `completion` then runs on the main thread with the writer's error (also
    // logged) or none.
    // Returns the main context's own save error (none when there was nothing to save).
    std::optional<store::Error> save(SaveCompletion completion);

private:
    std::string modelName_;
    std::string dbFileName_;
    std::unique_ptr<store::ObjectStore> store_;
};

}  // namespace ravo
