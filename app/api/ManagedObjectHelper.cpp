/*
 * Runs the untyped store operations behind the entity templates. Each one asks mmDAO for the store
 * at the moment of the call, so a call made before setup yields an empty result and a later one
 * works. Foreground calls use the main context, while background fetches go through the store and
 * hand their result to a callback.
 */
#include "api/ManagedObjectHelper.h"

#include "sys/Log.h"
#include "sys/RunLoop.h"

namespace ravo::managed {
namespace {

store::ObjectStore* objectStore() {
    return mmDAO::instance()->objectStore();
}

}  // namespace

std::shared_ptr<store::Object> createNew(std::string_view entity) {
    auto* store = objectStore();
    return store ? store->mainContext().insert(entity) : nullptr;
}

store::FetchRequest makeRequest(std::string_view entity, const std::optional<store::Predicate>& predicate,
                                const std::vector<std::string>& orderBy, int offset, int limit) {
    store::FetchRequest request;
    request.entity = std::string(entity);
    request.predicate = predicate;
    for (const std::string& key : orderBy) {
        // With {"-date", "name"} the rows sort by date descending, then by name ascending. An
        // empty key fails the first test, which guards front(), and is passed on as an ascending
        // key.
        if (!key.empty() && key.front() == '-')
            request.sortKeys.push_back({key.substr(1), false});
        else
            request.sortKeys.push_back({key, true});
    }
    // A negative value becomes 0, which stands for "not applied".
    request.offset = std::max(offset, 0);
    request.limit = std::max(limit, 0);
    return request;
}

Objects filter(const store::FetchRequest& request) {
    auto* store = objectStore();
    if (!store) return {};
    auto found = store->mainContext().fetch(request);
    if (found.error) {
        sys::Log::system("error: " + found.error->message);
        return {};
    }
    return std::move(found.objects);
}

void filterInBackground(const store::FetchRequest& request, std::function<void(Objects)> completion) {
    auto* store = objectStore();
    if (!store) {
        // Posted rather than called directly, so the completion runs after this function has
        // returned, as callers of a background fetch expect. It is called unchecked here and must
        // not be empty; the template's wrapper does the null test.
        sys::RunLoop::main().post([completion = std::move(completion)] { completion({}); });
        return;
    }
    store->fetchInBackground(request, [completion = std::move(completion)](store::FetchResult found) {
        if (found.error) {
            sys::Log::system("error: " + found.error->message);
            // Drops whatever came with the error, so a caller never takes a partial result for a
            // full one.
            found.objects.clear();
        }
        completion(std::move(found.objects));
    });
}

void async(std::string_view entity, Query query,
           std::function<void(Objects, std::optional<store::Error>)> result) {
    auto* store = objectStore();
    if (!store) {
        sys::RunLoop::main().post([result = std::move(result)] {
            // Unlike the filters, this path hands the error to the caller and does not log it.
            result({}, store::Error{store::ErrorCode::Invalid, "the object store is not set up"});
        });
        return;
    }
    // The query runs after this function may have returned, so the entity name is copied out of
    // the string view, whose text could be gone by then.
    store->fetchInBackground([name = std::string(entity), query = std::move(query)](
                                 store::Context& context) { return query(context, name); },
                             [result = std::move(result)](store::FetchResult found) {
                                 result(std::move(found.objects), std::move(found.error));
                             });
}

bool deleteObject(const std::shared_ptr<store::Object>& object) {
    auto* store = objectStore();
    return store && store->mainContext().deleteObject(object);
}

}  // namespace ravo::managed
