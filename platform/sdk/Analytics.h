#pragma once

#include <optional>
#include <string>
#include <vector>

namespace sdk {

// Stand-in for the analytics SDK's page views. The app never starts it with an app key, so
// nothing is sent anywhere: each begin and end is only recorded, in call order. Main thread only.
class Analytics {
public:
    enum class PageEvent { Begin, End };

    struct Record {
        PageEvent event = PageEvent::Begin;
        // The page name as given (a screen's title, which may be absent).
        std::optional<std::string> pageName;

        bool operator==(const Record&) const = default;
    };

    static void beginLogPageView(const std::optional<std::string>& pageName);
    static void endLogPageView(const std::optional<std::string>& pageName);

    static const std::vector<Record>& records();
    static void reset();

private:
    static std::vector<Record>& recorded();
};

}  // namespace sdk
