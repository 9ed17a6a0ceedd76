#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "kit/Object.h"

namespace kit {

// Interface files as code: a builder registered under a nib name makes the file's top-level
// objects (in file order), sets the owner's outlets and wires actions to it. Loading runs the
// builder, then sends awakeFromNib to every object built (top-level objects and the views
// inside them), never to the owner. What a nib contains is its builder's business.
class Nib {
public:
    using Objects = std::vector<std::shared_ptr<Object>>;
    using Builder = std::function<Objects(const std::shared_ptr<Object>& owner)>;

    static void registerNib(const std::string& name, Builder builder);
    static void unregisterNib(const std::string& name);
    static bool exists(const std::string& name);

    // The nib's top-level objects, or none (logged) when no nib has that name.
    static Objects loadNibNamed(const std::string& name, const std::shared_ptr<Object>& owner = nullptr);

    // The first top-level object of type T, or none.
    template <class T>
    static std::shared_ptr<T> loadFirst(const std::string& name,
                                        const std::shared_ptr<Object>& owner = nullptr) {
        for (auto& object : loadNibNamed(name, owner)) {
            if (auto typed = std::dynamic_pointer_cast<T>(object)) return typed;
        }
        return nullptr;
    }
};

}  // namespace kit
