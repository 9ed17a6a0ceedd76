/*
 * Keeps the pictures and the camera image in one process-wide object that the static accessors
 * read and replace.
 */
#include "kit/PhotoLibrary.h"

#include <utility>

namespace kit {

namespace {

struct Sources {
    std::vector<std::shared_ptr<const gfx::Image>> photos;
    std::shared_ptr<const gfx::Image> camera;
};

// Built on first use, so it does not depend on the initialization order of other globals.
Sources& sources() {
    static Sources shared;
    return shared;
}

}  // namespace

// Returns a reference to the live list, so a later setPhotos or reset changes what the caller
// sees.
const std::vector<std::shared_ptr<const gfx::Image>>& PhotoLibrary::photos() {
    return sources().photos;
}

void PhotoLibrary::setPhotos(std::vector<std::shared_ptr<const gfx::Image>> photos) {
    sources().photos = std::move(photos);
}

const std::shared_ptr<const gfx::Image>& PhotoLibrary::cameraImage() {
    return sources().camera;
}

void PhotoLibrary::setCameraImage(std::shared_ptr<const gfx::Image> image) {
    sources().camera = std::move(image);
}

void PhotoLibrary::reset() {
    sources() = {};
}

}  // namespace kit
