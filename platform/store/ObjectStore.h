#pragma once

#include <chrono>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>

#include "store/Context.h"
#include "store/Error.h"
#include "store/FetchRequest.h"
#include "store/Model.h"
#include "store/Result.h"

namespace store {

class StoreFile;
struct StoreShared;

// The object store: entities with text attributes in one SQLite file, reached through a writer
// context (the only one that writes the file, on its own serial queue), the main context (main
// thread, its child) and short-lived private children of the main context for background work.
//
// Opening migrates an older file of the same model (see StoreSchema.h for what migrates) and
// fails with Damaged or Incompatible rather than touching a file it cannot use; deciding what to
// do with that file is the caller's part. The store is the file plus its "-wal" and "-shm"
// companions (WAL journal, see StoreFile.h): move or delete the three together. One process
// opens a file at a time; opening waits up to `busyTimeout` for another connection's lock and
// then fails with Busy, leaving the file alone. Destroying the store finishes the saves already
// asked for; the file closes then, or when the last background fetch under way has delivered.
class ObjectStore {
public:
    using SaveCompletion = std::function<void(std::optional<Error>)>;
    using FetchCompletion = std::function<void(FetchResult)>;
    using Query = std::function<FetchResult(Context&)>;

    static constexpr std::chrono::milliseconds kDefaultBusyTimeout{5000};

    static Result<std::unique_ptr<ObjectStore>> open(
        Model model, const std::filesystem::path& file,
        std::chrono::milliseconds busyTimeout = kDefaultBusyTimeout);
    ~ObjectStore();
    ObjectStore(const ObjectStore&) = delete;
    ObjectStore& operator=(const ObjectStore&) = delete;

    const Model& model() const;
    Context& writerContext() { return *writer_; }
    Context& mainContext() { return *main_; }
    // A new private context, child of the main context, with a serial queue of its own.
    std::shared_ptr<Context> newPrivateContext();

    // Call on the main thread. Moves the main context's changes into the writer, which writes
    // everything it holds (earlier failed writes included) to the file on its queue. `completion`
    // then runs on the main loop, once, with the writer's error or none, even when there was
    // nothing to write: a caller that wants nothing to happen then asks hasChanges() first.
    // Before it runs, the changes are already visible to every fetch. Returns the error of the
    // main context's own save (the move into the writer).
    std::optional<Error> save(SaveCompletion completion);

    // Runs `query` on a new private context and delivers its result on the main loop: the same
    // objects, in the same order, as objects of the main context (Context::objects; objects
    // deleted meanwhile are left out), or the query's error with no objects. Only object ids
    // cross threads.
    void fetchInBackground(Query query, FetchCompletion completion);
    void fetchInBackground(FetchRequest request, FetchCompletion completion);

private:
    ObjectStore(std::shared_ptr<StoreShared> shared, std::shared_ptr<StoreFile> file,
                std::shared_ptr<Context> writer, std::shared_ptr<Context> main);

    std::shared_ptr<StoreShared> shared_;
    std::shared_ptr<StoreFile> file_;
    std::shared_ptr<Context> writer_;
    std::shared_ptr<Context> main_;
};

}  // namespace store
