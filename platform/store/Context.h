#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string_view>
#include <vector>

#include "store/Error.h"
#include "store/FetchRequest.h"
#include "store/Object.h"
#include "store/Result.h"

namespace sys {
class SerialQueue;
}

namespace store {

struct Entity;
struct Row;
class StoreFile;
struct StoreShared;

struct FetchResult {
    std::vector<std::shared_ptr<Object>> objects;
    std::optional<Error> error;
};

// A scratch space of objects over the store file. Contexts form a chain: the writer (private
// serial queue, the only context that writes the file), the main context (main thread, child of
// the writer) and short-lived private contexts (each on its own serial queue, children of the
// main context). A context is used on its own queue only: perform() gets there.
//
// A fetch sees the file with the unsaved changes of the context and of all its parents laid
// over it, so a row saved into the writer but not yet on disk is found by every context. A save
// moves the changes one step down the chain: into the parent, in memory; the writer writes them
// to the file in one transaction. A failed write keeps the changes in the writer (hasChanges()
// stays true) and returns the error; the next save tries them again. A save carries whole
// objects: when two contexts change the same object, the later save wins.
//
// Within a context an object is one instance: a fetch returns the instance already there,
// refreshed with the fetched values unless it has unsaved changes of its own.
class Context : public std::enable_shared_from_this<Context> {
public:
    enum class Kind { Writer, Main, Private };

    ~Context();
    Context(const Context&) = delete;
    Context& operator=(const Context&) = delete;

    // A new object of `entity` with every attribute absent; null for an unknown entity.
    std::shared_ptr<Object> insert(std::string_view entity);
    // Marks an object of this context deleted; false for null, another context's or an already
    // deleted object. An object inserted and deleted before any save vanishes without a trace.
    bool deleteObject(const std::shared_ptr<Object>& object);
    bool hasChanges() const;

    // Runs a fetch on the calling thread. An unknown entity or key is an Invalid error; an object
    // already in this context is returned as that same object.
    FetchResult fetch(const FetchRequest& request);
    // This context's objects for `ids`, in their order; one not yet in this context is read from
    // the parents' changes or, by key, from the file. Objects that no longer exist or are deleted
    // are left out; a read failure is the error.
    FetchResult objects(const std::vector<ObjectId>& ids);

    // Moves the changes into the parent, or (writer) writes them to the file.
    std::optional<Error> save();

    // Runs `task` on this context's queue: the main run loop or its private serial queue.
    void perform(std::function<void()> task);

private:
    friend class Object;
    friend class ObjectStore;

    enum class ChangeKind { Inserted, Updated, Deleted };
    struct Change {
        ChangeKind kind;
        std::shared_ptr<Object> object;
        std::uint64_t generation;
    };

    Context(std::shared_ptr<StoreShared> shared, std::shared_ptr<StoreFile> file,
            std::shared_ptr<Context> parent, Kind kind);
    static std::shared_ptr<Context> make(std::shared_ptr<StoreShared> shared, std::shared_ptr<StoreFile> file,
                                         std::shared_ptr<Context> parent, Kind kind);
    // Waits until the tasks queued so far have run (and released what they held).
    void drain();

    // The members named ...Locked expect the store's mutex held.
    void recordLocked(ChangeKind kind, const std::shared_ptr<Object>& object);
    std::shared_ptr<Object> registeredLocked(std::int64_t key) const;
    std::shared_ptr<Object> newObjectLocked(const Entity& entity, std::int64_t key, Object::Values values);
    std::shared_ptr<Object> adoptLocked(const Entity& entity, Row row);
    Result<std::shared_ptr<Object>> resolve(const ObjectId& id);
    std::vector<Row> pendingRows(const Entity& entity, std::optional<std::int64_t> onlyKey) const;
    void pushToParent();
    std::optional<Error> writeToFile();

    std::shared_ptr<StoreShared> shared_;
    std::shared_ptr<StoreFile> file_;
    std::shared_ptr<Context> parent_;
    std::shared_ptr<sys::SerialQueue> queue_;  // null for the main context

    // Under the store's mutex.
    std::map<std::int64_t, Change> changes_;
    std::map<std::int64_t, std::weak_ptr<Object>> registered_;
    std::size_t pruneAt_ = 64;
};

}  // namespace store
