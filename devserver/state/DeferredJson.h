#pragma once

#include <memory>
#include <mutex>
#include <nlohmann/json.hpp>
#include <string>
#include <utility>

namespace devserver {

// A JSON value kept as its text until it is first read, then parsed once and kept. The catalog
// holds its products this way: a run reads few of them, and the text takes a fifth of the
// memory of the parsed value. Reads take the parsed value's own calls; copies share it. Safe to
// read from any thread.
class DeferredJson {
public:
    DeferredJson() = default;
    // Text that parses (as `dump()` makes it).
    explicit DeferredJson(std::string text);

    // Null when made empty.
    const nlohmann::json& json() const;
    operator const nlohmann::json&() const { return json(); }

    template <class... Args>
    decltype(auto) value(Args&&... args) const {
        return json().value(std::forward<Args>(args)...);
    }
    template <class Key>
    decltype(auto) at(const Key& key) const {
        return json().at(key);
    }
    template <class Key>
    decltype(auto) operator[](const Key& key) const {
        return json()[key];
    }
    template <class Key>
    bool contains(const Key& key) const {
        return json().contains(key);
    }
    template <class Key>
    auto find(const Key& key) const {
        return json().find(key);
    }
    auto end() const { return json().end(); }

private:
    struct Parsed {
        std::string text;
        std::once_flag once;
        nlohmann::json value;
    };
    std::shared_ptr<Parsed> parsed_;
};

}  // namespace devserver
