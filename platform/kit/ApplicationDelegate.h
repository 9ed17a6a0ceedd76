#pragma once

#include <memory>

namespace kit {

class Application;
class Window;

// The application's delegate: launch and lifecycle callbacks, all optional.
class ApplicationDelegate {
public:
    virtual ~ApplicationDelegate() = default;
    virtual bool didFinishLaunchingWithOptions(Application& application) { return true; }
    virtual void applicationDidBecomeActive(Application& application) {}
    virtual void applicationWillResignActive(Application& application) {}
    virtual void applicationDidEnterBackground(Application& application) {}
    virtual void applicationWillEnterForeground(Application& application) {}
    virtual void applicationWillTerminate(Application& application) {}
    virtual void applicationDidReceiveMemoryWarning(Application& application) {}
    // The delegate's main window, where the app places sheets and pickers; none by default.
    virtual std::shared_ptr<Window> delegateWindow() const { return nullptr; }
};

}  // namespace kit
