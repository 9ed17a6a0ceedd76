/*
 * Reads one folder's pictures and hands them to the kit's photo library. photosInFolder collects
 * the candidate paths, sorts them and then decodes them one by one; fillPhotoLibrary passes the
 * result on. An unreadable folder leads to an empty library and no camera picture, with a log
 * line, not to a failure of the caller.
 */
#include "shell/PhotoFolder.h"

#include <algorithm>
#include <cctype>
#include <string>
#include <system_error>

#include "gfx/Image.h"
#include "kit/PhotoLibrary.h"
#include "sys/Log.h"

namespace ravo::shell {

namespace {

bool isPictureName(const std::filesystem::path& file) {
    std::string extension = file.extension().string();
    // The lambda takes unsigned char because std::tolower is undefined for negative values, which
    // bytes of a non-ASCII name can be.
    std::transform(extension.begin(), extension.end(), extension.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return extension == ".png" || extension == ".jpg" || extension == ".jpeg";
}

}  // namespace

std::vector<std::shared_ptr<const gfx::Image>> photosInFolder(const std::filesystem::path& folder) {
    std::vector<std::filesystem::path> files;
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator(folder, error)) {
        // Each entry has its own code, so a failed check skips that entry and is not reported as a
        // folder error.
        std::error_code fileError;
        if (entry.is_regular_file(fileError) && isPictureName(entry.path())) files.push_back(entry.path());
    }
    if (error)
        sys::Log::system("ravo: cannot read the photo folder " + folder.string() + ": " + error.message());
    // Directory iteration has no specified order; sorting makes the camera's picture repeatable.
    std::sort(files.begin(), files.end());
    std::vector<std::shared_ptr<const gfx::Image>> photos;
    for (const auto& file : files) {
        if (auto image = gfx::Image::photoFromFile(file)) {
            photos.push_back(std::move(image));
        } else {
            sys::Log::system("ravo: " + file.string() +
                             " is no PNG or JPEG picture; not in the photo library");
        }
    }
    return photos;
}

void fillPhotoLibrary(const std::filesystem::path& folder) {
    auto photos = photosInFolder(folder);
    // This has to come first: the next line moves the vector away.
    kit::PhotoLibrary::setCameraImage(photos.empty() ? nullptr : photos.front());
    kit::PhotoLibrary::setPhotos(std::move(photos));
}

}  // namespace ravo::shell
