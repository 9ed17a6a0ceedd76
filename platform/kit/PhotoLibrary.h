#pragma once

#include <memory>
#include <vector>

namespace gfx {
class Image;
}

namespace kit {

// The device's photo library and camera, which the pickers read. On this system both are
// sources that tests and the shell fill: the library is a list of pictures, the camera the one
// picture it takes. Main thread only.
class PhotoLibrary {
public:
    static const std::vector<std::shared_ptr<const gfx::Image>>& photos();
    static void setPhotos(std::vector<std::shared_ptr<const gfx::Image>> photos);
    // What the camera takes; none means the device has no camera.
    static const std::shared_ptr<const gfx::Image>& cameraImage();
    static void setCameraImage(std::shared_ptr<const gfx::Image> image);
    // An empty library and no camera (test isolation).
    static void reset();
};

}  // namespace kit
