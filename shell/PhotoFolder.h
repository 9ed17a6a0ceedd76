#pragma once

#include <filesystem>
#include <memory>
#include <vector>

namespace gfx {
class Image;
}

namespace ravo::shell {

// The pictures of a folder for the device's photo library: its PNG and JPEG files (by name
// extension, in any case) in name order, decoded. A file that does not decode is skipped with one
// log line naming it; other files and sub-folders are passed over.
std::vector<std::shared_ptr<const gfx::Image>> photosInFolder(const std::filesystem::path& folder);

// Fills the photo library with the folder's pictures; the camera takes the first of them (none:
// the device has no camera).
void fillPhotoLibrary(const std::filesystem::path& folder);

}  // namespace ravo::shell
