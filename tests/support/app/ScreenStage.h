#pragma once

#include <memory>

namespace kit {
class FakeImageFetcher;
class NavigationController;
class ViewController;
class Window;
}  // namespace kit

namespace ravo::test {

// Where the app's screens are tested: a reset application, pictures held by a fake fetcher until
// a test lets them through, every area's scenes registered, and a navigation stack on `root` (a
// plain screen when none is given) in a new key window.
struct ScreenStage {
    std::shared_ptr<kit::FakeImageFetcher> images;
    std::shared_ptr<kit::Window> window;
    std::shared_ptr<kit::NavigationController> navigation;

    static ScreenStage open(std::shared_ptr<kit::ViewController> root = nullptr);
};

}  // namespace ravo::test
