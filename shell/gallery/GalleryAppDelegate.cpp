/*
 * Starts the gallery and builds its window. launch() creates the delegate and gives it to the
 * shared application; didFinishLaunchingWithOptions() then puts three navigation stacks in a tab
 * bar and shows the window.
 */
#include "shell/gallery/GalleryAppDelegate.h"

#include "gfx/Image.h"
#include "kit/Application.h"
#include "kit/NavigationController.h"
#include "kit/Screen.h"
#include "kit/TabBarController.h"
#include "kit/TabBarItem.h"
#include "kit/Window.h"
#include "shell/FoundationDemoController.h"
#include "shell/gallery/GalleryMenuController.h"
#include "shell/gallery/TablePage.h"

namespace ravo::shell {

namespace {

// Wraps `root` in its own navigation stack, so pushes in one tab leave the others alone. The tab's
// text is read from root->title() here, so a root must have set its title by the end of its
// constructor.
std::shared_ptr<kit::NavigationController> tab(const std::shared_ptr<kit::ViewController>& root, int icon) {
    auto navigation = std::make_shared<kit::NavigationController>(root);
    const std::string name = "icon_tabar" + std::to_string(icon);
    auto original = [](const std::string& image) {
        auto picture = gfx::Image::named(image);
        // Keeps the icon's own colours instead of the bar's tint. An icon that isn't found gives a
        // null picture.
        return picture ? picture->withRenderingMode(gfx::RenderingMode::AlwaysOriginal) : nullptr;
    };
    navigation->setTabBarItem(std::make_shared<kit::TabBarItem>(root->title(), original(name + "_normal"),
                                                                original(name + "_selected")));
    return navigation;
}

}  // namespace

std::shared_ptr<GalleryAppDelegate> GalleryAppDelegate::launch(const ServerAddresses& addresses) {
    auto delegate = std::make_shared<GalleryAppDelegate>(addresses);
    kit::Application::shared().launch(delegate);
    return delegate;
}

bool GalleryAppDelegate::didFinishLaunchingWithOptions(kit::Application&) {
    // Held in a member so that the window outlives this call.
    window = std::make_shared<kit::Window>(kit::Screen::bounds());
    auto tabs = std::make_shared<kit::TabBarController>();
    tabs->setViewControllers({tab(std::make_shared<GalleryMenuController>(addresses_), 1),
                              tab(std::make_shared<TablePage>(), 2),
                              tab(std::make_shared<FoundationDemoController>(false), 3)});
    window->setRootViewController(tabs);
    window->makeKeyAndVisible();
    return true;
}

}  // namespace ravo::shell
