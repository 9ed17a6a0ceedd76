#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <variant>

namespace gfx {
class Image;
}

namespace kit {

// What a picker hands back for one picture: a mutable record of entries by key, each a picture
// or a text (the app adds its own, such as a description).
class MediaInfo {
public:
    static constexpr const char* kOriginalImage = "UIImagePickerControllerOriginalImage";
    static constexpr const char* kEditedImage = "UIImagePickerControllerEditedImage";

    using Value = std::variant<std::shared_ptr<const gfx::Image>, std::string>;

    void set(const std::string& key, Value value) { entries_[key] = std::move(value); }
    bool contains(const std::string& key) const { return entries_.count(key) > 0; }
    // The picture under `key`; none when absent or a text.
    std::shared_ptr<const gfx::Image> image(const std::string& key) const {
        const auto found = entries_.find(key);
        if (found == entries_.end()) return nullptr;
        const auto* image = std::get_if<std::shared_ptr<const gfx::Image>>(&found->second);
        return image ? *image : nullptr;
    }
    // The text under `key`; none when absent or a picture.
    std::optional<std::string> text(const std::string& key) const {
        const auto found = entries_.find(key);
        if (found == entries_.end()) return std::nullopt;
        const auto* text = std::get_if<std::string>(&found->second);
        return text ? std::optional(*text) : std::nullopt;
    }

private:
    std::map<std::string, Value> entries_;
};

}  // namespace kit
