/*
 * Each stage starts from a reset shared application and loader, so the steps of opening run in a
 * fixed order.
 */
#include "support/app/ScreenStage.h"

#include "kit/Application.h"
#include "kit/FakeImageFetcher.h"
#include "kit/ImageLoader.h"
#include "kit/NavigationController.h"
#include "kit/Window.h"
#include "startup/BundleInterfaces.h"

namespace ravo::test {

ScreenStage ScreenStage::open(std::shared_ptr<kit::ViewController> root) {
    kit::Application::shared().reset();
    ScreenStage stage;
    stage.images = std::make_shared<kit::FakeImageFetcher>();
    // Set before the loader gets the fetcher, so that no picture is fetched with another timing.
    stage.images->timing = kit::FakeImageFetcher::Timing::Held;
    kit::ImageLoader::shared().setFetcher(stage.images);
    registerBundleInterfaces();
    stage.window = std::make_shared<kit::Window>();
    stage.window->makeKeyAndVisible();
    if (!root) root = std::make_shared<kit::ViewController>();
    // `root` is moved from here on; the stack is reached through `navigation`.
    stage.navigation = std::make_shared<kit::NavigationController>(std::move(root));
    stage.window->setRootViewController(stage.navigation);
    return stage;
}

}  // namespace ravo::test
