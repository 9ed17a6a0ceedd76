#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace gfx {
class Image;
}

namespace sdk {

// The screens' event, screen-name and share hooks. They take any arguments, none included, and
// have no visible effect. While recording is on (a test asks for it), each call is recorded in
// order; otherwise nothing is kept. Main thread only.
class EventHooks {
public:
    struct Event {
        std::optional<std::string> name;
        std::optional<std::string> screenName;

        bool operator==(const Event&) const = default;
    };

    struct Share {
        std::optional<std::string> text;
        std::shared_ptr<const gfx::Image> image;
        std::optional<std::string> url;
    };

    static void sendEventWithName(const std::optional<std::string>& name,
                                  const std::optional<std::string>& screenName);
    static void sendViewNameWithName(const std::optional<std::string>& name);
    static void shareWithText(const std::optional<std::string>& text, std::shared_ptr<const gfx::Image> image,
                              const std::optional<std::string>& url);

    static void setRecording(bool on);
    static const std::vector<Event>& events();
    static const std::vector<std::optional<std::string>>& viewNames();
    static const std::vector<Share>& shares();
    // Forgets the records and turns recording off.
    static void reset();

private:
    struct Records {
        std::vector<Event> events;
        std::vector<std::optional<std::string>> viewNames;
        std::vector<Share> shares;
        bool on = false;
    };
    static Records& recorded();
};

}  // namespace sdk
