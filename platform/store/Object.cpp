/*
 * Gives access to one object's attribute values by name, under the store's mutex. A successful
 * setValue() also records the change in the object's context, which is how a later save finds it.
 * The context is referenced weakly, so holding an object does not keep its context alive.
 */
#include "store/Object.h"

#include "store/Context.h"
#include "store/Model.h"
#include "store/StoreShared.h"

namespace store {

Object::Object(Token, std::shared_ptr<StoreShared> shared, const std::shared_ptr<Context>& context,
               const Entity& entity, std::int64_t key, Values values)
    : shared_(std::move(shared)),
      context_(context),
      entity_(&entity),
      id_{entity.name, key},
      values_(std::move(values)) {}

// An unknown attribute and an absent value both give nullopt.
std::optional<std::string> Object::value(std::string_view attribute) const {
    auto index = entity_->attributeIndex(attribute);
    if (!index) return std::nullopt;
    std::lock_guard lock(shared_->mutex);
    return values_[*index];
}

bool Object::setValue(std::string_view attribute, std::optional<std::string> value) {
    auto index = entity_->attributeIndex(attribute);
    if (!index) return false;
    // Declared before the lock so a last reference to the context is dropped after unlocking.
    std::shared_ptr<Context> context = context_.lock();
    std::lock_guard lock(shared_->mutex);
    // A deleted object refuses new values, so what its context recorded at deletion stays as it
    // was.
    if (deleted_) return false;
    values_[*index] = std::move(value);
    // If the context is gone, the value changes in memory only and no save will carry it. For a
    // newly inserted object the record stays an insert.
    if (context) context->recordLocked(Context::ChangeKind::Updated, shared_from_this());
    return true;
}

bool Object::isDeleted() const {
    std::lock_guard lock(shared_->mutex);
    return deleted_;
}

}  // namespace store
