/*
 * Keeps unsaved object changes in memory and moves them down the chain of contexts to the file.
 * Editing an object records a change under its key; save() copies the changes into the parent, and
 * in the writer turns them into one batch for the file. Reads go the other way: the pending
 * changes of the whole chain are collected and combined with what the file holds, then turned into
 * this context's own instances. One mutex, shared by the store, guards changes, registries and
 * object values, and is released while the file is read or written.
 */
#include "store/Context.h"

#include <algorithm>

#include "store/StoreFile.h"
#include "store/StoreShared.h"
#include "sys/RunLoop.h"
#include "sys/SerialQueue.h"

namespace store {

Context::Context(std::shared_ptr<StoreShared> shared, std::shared_ptr<StoreFile> file,
                 std::shared_ptr<Context> parent, Kind kind)
    : shared_(std::move(shared)), file_(std::move(file)), parent_(std::move(parent)) {
    // The main context keeps queue_ null, which perform() reads as "use the main run loop" and
    // drain() as "nothing to wait for".
    if (kind != Kind::Main) {
        queue_ = std::make_shared<sys::SerialQueue>(kind == Kind::Writer ? "store.writer" : "store.private");
    }
}

// Objects are created with shared_from_this(), so a context has to be owned by a shared_ptr from
// the start; the constructor is private, which rules out std::make_shared.
std::shared_ptr<Context> Context::make(std::shared_ptr<StoreShared> shared, std::shared_ptr<StoreFile> file,
                                       std::shared_ptr<Context> parent, Kind kind) {
    return std::shared_ptr<Context>(new Context(std::move(shared), std::move(file), std::move(parent), kind));
}

Context::~Context() {
    // A serial queue cannot join its own thread: when the last reference to this context goes
    // on its own queue, the queue is handed to the main loop and destroyed there.
    if (queue_ && queue_->isCurrent()) sys::RunLoop::main().post([queue = std::move(queue_)] {});
}

std::shared_ptr<Object> Context::insert(std::string_view entityName) {
    const Entity* entity = shared_->model.entity(entityName);
    if (!entity) return nullptr;
    std::int64_t key = ++shared_->lastKey;
    std::lock_guard lock(shared_->mutex);
    auto object = newObjectLocked(*entity, key, Object::Values(entity->attributes.size()));
    recordLocked(ChangeKind::Inserted, object);
    return object;
}

bool Context::deleteObject(const std::shared_ptr<Object>& object) {
    // Tested before locking, so the temporary reference to the context is released before the
    // mutex is taken.
    if (!object || object->context_.lock().get() != this) return false;
    std::lock_guard lock(shared_->mutex);
    if (object->deleted_) return false;
    object->deleted_ = true;
    recordLocked(ChangeKind::Deleted, object);
    return true;
}

bool Context::hasChanges() const {
    std::lock_guard lock(shared_->mutex);
    return !changes_.empty();
}

// Keeps one change per key, merging a new one into the old. Inserted followed by Updated stays
// Inserted, since the parent or file has not seen the row yet; Updated followed by Deleted becomes
// Deleted. The change holds the object strongly, so an edited object survives until it is saved
// even if no caller keeps it.
void Context::recordLocked(ChangeKind kind, const std::shared_ptr<Object>& object) {
    std::int64_t key = object->id_.key;
    // The number is new for each recording; writeToFile() compares it to tell whether a key was
    // changed again during a write.
    std::uint64_t generation = ++shared_->generation;
    auto found = changes_.find(key);
    if (found == changes_.end()) {
        changes_.emplace(key, Change{kind, object, generation});
        return;
    }
    Change& change = found->second;
    // A deletion is final: no later change for this key replaces it.
    if (change.kind == ChangeKind::Deleted) return;
    // An insert that never left this context leaves no trace when deleted. The writer keeps the
    // deletion instead: the insert may be part of a write in flight.
    if (kind == ChangeKind::Deleted && change.kind == ChangeKind::Inserted && parent_) {
        changes_.erase(found);
        return;
    }
    if (kind == ChangeKind::Deleted || change.kind != ChangeKind::Inserted) change.kind = kind;
    change.generation = generation;
}

std::shared_ptr<Object> Context::registeredLocked(std::int64_t key) const {
    auto found = registered_.find(key);
    return found == registered_.end() ? nullptr : found->second.lock();
}

std::shared_ptr<Object> Context::newObjectLocked(const Entity& entity, std::int64_t key,
                                                 Object::Values values) {
    auto object = std::make_shared<Object>(Object::Token{}, shared_, shared_from_this(), entity, key,
                                           std::move(values));
    registered_[key] = object;
    // Entries of released objects stay in the map until a sweep. Doubling the threshold keeps
    // sweeps rare: 50 live entries after a sweep put the next one at 100, while 10 leave it at the
    // minimum of 64.
    if (registered_.size() >= pruneAt_) {
        std::erase_if(registered_, [](const auto& entry) { return entry.second.expired(); });
        pruneAt_ = std::max<std::size_t>(64, registered_.size() * 2);
    }
    return object;
}

// Reuses the live instance for the key, which is what keeps an object unique within its context; a
// second instance would let two callers edit different copies of one row.
std::shared_ptr<Object> Context::adoptLocked(const Entity& entity, Row row) {
    if (auto existing = registeredLocked(row.key)) {
        // An unchanged object takes the latest values; a changed one keeps its own.
        if (!changes_.count(row.key)) existing->values_ = std::move(row.values);
        return existing;
    }
    return newObjectLocked(entity, row.key, std::move(row.values));
}

// Copies the unsaved rows of this context and its parents, one per key in ascending key order.
// Deleted rows are included with their flag, so that they can hide the file's row. If the writer
// holds an update of key 7 and this context has deleted it, the result is key 7 marked deleted.
// Takes the mutex itself, so callers must not hold it.
std::vector<Row> Context::pendingRows(const Entity& entity, std::optional<std::int64_t> onlyKey) const {
    std::vector<const Context*> chain;
    for (const Context* context = this; context; context = context->parent_.get()) chain.push_back(context);
    std::map<std::int64_t, Row> rows;
    std::lock_guard lock(shared_->mutex);
    // From the writer down, so a nearer context's change wins.
    for (auto context = chain.rbegin(); context != chain.rend(); ++context) {
        for (const auto& [key, change] : (*context)->changes_) {
            if (change.object->entity_ != &entity || (onlyKey && key != *onlyKey)) continue;
            rows[key] = Row{key, change.kind == ChangeKind::Deleted, change.object->values_};
        }
    }
    std::vector<Row> result;
    for (auto& [key, row] : rows) result.push_back(std::move(row));
    return result;
}

FetchResult Context::fetch(const FetchRequest& request) {
    const Entity* entity = shared_->model.entity(request.entity);
    if (!entity) return {{}, Error{ErrorCode::Invalid, "unknown entity " + request.entity}};
    // The pending changes are taken before the file is read: a write landing in between is then
    // seen in both, which the overlay makes harmless, rather than in neither.
    std::vector<Row> pending = pendingRows(*entity, std::nullopt);
    auto rows = file_->select(*entity, request, pending);
    if (!rows) return {{}, rows.error()};
    FetchResult result;
    std::lock_guard lock(shared_->mutex);
    for (auto& row : *rows) result.objects.push_back(adoptLocked(*entity, std::move(row)));
    return result;
}

// A null object means that the row does not exist or is deleted; an error means that the file
// could not be read. The search goes from this context's live instances to the chain's pending
// changes and only then to the file.
Result<std::shared_ptr<Object>> Context::resolve(const ObjectId& id) {
    const Entity* entity = shared_->model.entity(id.entity);
    if (!entity) return std::shared_ptr<Object>();
    {
        std::lock_guard lock(shared_->mutex);
        if (auto existing = registeredLocked(id.key)) return existing->deleted_ ? nullptr : existing;
    }
    std::optional<Row> row;
    std::vector<Row> pending = pendingRows(*entity, id.key);
    if (!pending.empty()) {
        if (pending.front().deleted) return std::shared_ptr<Object>();
        // A change carries the whole object, so its row is complete and the file need not be read.
        row = std::move(pending.front());
    } else {
        auto found = file_->lookup(*entity, id.key);
        if (!found) return found.error();
        if (!*found) return std::shared_ptr<Object>();
        row = std::move(**found);
    }
    std::lock_guard lock(shared_->mutex);
    // The mutex was released during the lookup, so adoptLocked() checks the registry again instead
    // of creating a second instance.
    return adoptLocked(*entity, std::move(*row));
}

FetchResult Context::objects(const std::vector<ObjectId>& ids) {
    FetchResult result;
    for (const auto& id : ids) {
        auto object = resolve(id);
        if (!object) return {{}, object.error()};
        if (*object) result.objects.push_back(std::move(*object));
    }
    return result;
}

std::optional<Error> Context::save() {
    if (!parent_) return writeToFile();
    pushToParent();
    return std::nullopt;
}

void Context::pushToParent() {
    std::lock_guard lock(shared_->mutex);
    for (const auto& [key, change] : changes_) {
        const Object& source = *change.object;
        auto target = parent_->registeredLocked(key);
        // The empty values are filled by the next statement, before the mutex is released, so no
        // reader meets an object without its attribute slots.
        if (!target) target = parent_->newObjectLocked(*source.entity_, key, {});
        target->values_ = source.values_;
        if (source.deleted_) target->deleted_ = true;
        parent_->recordLocked(change.kind, target);
    }
    changes_.clear();
}

// Copies the changes under the mutex and writes them without it, so other contexts can go on
// working during the write. On failure changes_ is left as it was, ready for the next save.
std::optional<Error> Context::writeToFile() {
    std::vector<RowChange> batch;
    std::vector<std::pair<std::int64_t, std::uint64_t>> sent;
    {
        std::lock_guard lock(shared_->mutex);
        for (const auto& [key, change] : changes_) {
            const Object& object = *change.object;
            batch.push_back({object.entity_, Row{key, change.kind == ChangeKind::Deleted, object.values_}});
            sent.emplace_back(key, change.generation);
        }
    }
    if (batch.empty()) return std::nullopt;
    if (auto error = file_->write(batch)) return error;
    // Changes recorded again while the write ran stay for the next save.
    std::lock_guard lock(shared_->mutex);
    // If key 7 was sent with generation 5 and edited during the write, its change now has a higher
    // generation and is kept; an untouched one still has 5 and is removed.
    for (const auto& [key, generation] : sent) {
        auto found = changes_.find(key);
        if (found != changes_.end() && found->second.generation == generation) changes_.erase(found);
    }
    return std::nullopt;
}

void Context::drain() {
    // The queue is serial, so this empty task runs only after those queued before it.
    if (queue_) queue_->sync([] {});
}

void Context::perform(std::function<void()> task) {
    if (queue_) {
        queue_->async(std::move(task));
    } else {
        sys::RunLoop::main().post(std::move(task));
    }
}

}  // namespace store
