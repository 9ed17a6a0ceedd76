#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "api/mmDAO.h"
#include "store/Predicate.h"

namespace ravo {

// The operations on stored objects, by entity name, behind ManagedObjectHelper.
namespace managed {

using Objects = std::vector<std::shared_ptr<store::Object>>;

std::shared_ptr<store::Object> createNew(std::string_view entity);
// Ordering keys: a leading "-" sorts descending on the rest of the key, any other key ascending,
// first key first. An offset or limit of 0 or less is not applied.
store::FetchRequest makeRequest(std::string_view entity, const std::optional<store::Predicate>& predicate,
                                const std::vector<std::string>& orderBy, int offset, int limit);
// On the main context; a fetch error is logged as "error: <message>" and gives no objects.
Objects filter(const store::FetchRequest& request);
// In the background; `completion` runs once on the main thread (no objects after an error).
void filterInBackground(const store::FetchRequest& request, std::function<void(Objects)> completion);
using Query = std::function<store::FetchResult(store::Context&, const std::string& entity)>;
void async(std::string_view entity, Query query,
           std::function<void(Objects, std::optional<store::Error>)> result);
bool deleteObject(const std::shared_ptr<store::Object>& object);

}  // namespace managed

// Class operations every entity class gets: `Entity` names its entity with `kEntityName` and is
// made from a stored object of the main context. Every operation is for the main thread; the
// background ones deliver there. Before the store is set up nothing is found or created.
template <class Entity>
class ManagedObjectHelper {
public:
    using Objects = std::vector<Entity>;

    // A new object in the main context; nothing is saved.
    static std::optional<Entity> createNew() {
        auto object = managed::createNew(Entity::kEntityName);
        return object ? std::optional<Entity>(Entity(std::move(object))) : std::nullopt;
    }

    // The shared stack's save: see mmDAO::save.
    static std::optional<store::Error> save(mmDAO::SaveCompletion completion) {
        return mmDAO::instance()->save(std::move(completion));
    }

    static store::FetchRequest makeRequest(const std::optional<store::Predicate>& predicate,
                                           const std::vector<std::string>& orderBy, int offset, int limit) {
        return managed::makeRequest(Entity::kEntityName, predicate, orderBy, offset, limit);
    }

    static Objects filter(const std::optional<store::Predicate>& predicate,
                          const std::vector<std::string>& orderBy, int offset, int limit) {
        return wrap(managed::filter(makeRequest(predicate, orderBy, offset, limit)));
    }

    static void filterOn(const std::optional<store::Predicate>& predicate,
                         const std::vector<std::string>& orderBy, int offset, int limit,
                         std::function<void(Objects)> completion) {
        managed::filterInBackground(makeRequest(predicate, orderBy, offset, limit),
                                    [completion = std::move(completion)](managed::Objects found) {
                                        if (completion) completion(wrap(std::move(found)));
                                    });
    }

    // The first match, or none.
    static std::optional<Entity> one(const store::Predicate& predicate) {
        return first(managed::filter(makeRequest(predicate, {}, 0, 1)));
    }

    static void oneOn(const store::Predicate& predicate,
                      std::function<void(std::optional<Entity>)> completion) {
        managed::filterInBackground(makeRequest(predicate, {}, 0, 1),
                                    [completion = std::move(completion)](managed::Objects found) {
                                        if (completion) completion(first(std::move(found)));
                                    });
    }

    // Marks the object deleted in the main context; nothing is saved.
    static bool delobject(const Entity& entity) { return managed::deleteObject(entity.object()); }

    // Runs `query` on a private context; `result` gets the objects (as main-context objects, in
    // the query's order) or the query's error, once, on the main thread.
    static void async(managed::Query query,
                      std::function<void(Objects, std::optional<store::Error>)> result) {
        managed::async(
            Entity::kEntityName, std::move(query),
            [result = std::move(result)](managed::Objects found, std::optional<store::Error> error) {
                if (result) result(wrap(std::move(found)), std::move(error));
            });
    }

private:
    static Objects wrap(managed::Objects objects) {
        Objects entities;
        entities.reserve(objects.size());
        for (auto& object : objects) entities.emplace_back(std::move(object));
        return entities;
    }

    static std::optional<Entity> first(managed::Objects objects) {
        return objects.empty() ? std::nullopt : std::optional<Entity>(Entity(std::move(objects.front())));
    }
};

}  // namespace ravo
