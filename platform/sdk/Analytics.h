#pragma once

#include <optional>
#include <string>
#include <vector>

namespace sdk {

// Stand-in for the analytics SDK's page views. The app never starts it with an app key, so
// nothing is sent anywhere. While recording is on (a test asks for it), each begin and end is
// recorded in call order; otherwise nothing is kept. Main thread only.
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

    static void setRecording(bool on);
    static const std::vector<Record>& records();
    // Forgets the records and turns recording off.
    static void reset();

private:
    static std::vector<Record>& recorded();
    static bool& recording();
};

}  // namespace sdk
