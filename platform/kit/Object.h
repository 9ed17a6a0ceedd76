#pragma once

#include <memory>
#include <string>
#include <typeinfo>

namespace kit {

// Root of the kit's object classes (views, layers, controllers, recognizers, bar items).
//
// Class tests (Decision): `className()` gives the unqualified name of the dynamic class
// ("Label", "RVListPageVC"), read from the C++ type, so subclasses need not declare it.
// `isMemberOf<T>` is the exact-class test (a subclass does not count), `isKindOf<T>` the
// kind-of test. Objects live in std::shared_ptr; `sharedOf(this)` and `weakOf(this)` give
// typed owners from inside a member function (empty while the object is being built).
class Object : public std::enable_shared_from_this<Object> {
public:
    virtual ~Object() = default;

    std::string className() const;

    // Sent by the nib loader to every object it built, after all outlets are wired.
    virtual void awakeFromNib() {}
};

template <class T>
bool isKindOf(const Object* object) {
    return dynamic_cast<const T*>(object) != nullptr;
}
template <class T>
bool isKindOf(const std::shared_ptr<const Object>& object) {
    return isKindOf<T>(object.get());
}

template <class T>
bool isMemberOf(const Object* object) {
    return object && typeid(*object) == typeid(T);
}
template <class T>
bool isMemberOf(const std::shared_ptr<const Object>& object) {
    return isMemberOf<T>(object.get());
}

template <class T>
std::shared_ptr<T> sharedOf(T* object) {
    if (!object) return nullptr;
    auto owner = object->weak_from_this().lock();
    if (!owner) return nullptr;
    return std::shared_ptr<T>(owner, object);
}

template <class T>
std::weak_ptr<T> weakOf(T* object) {
    return sharedOf(object);
}

}  // namespace kit
