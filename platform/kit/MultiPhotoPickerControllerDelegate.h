#pragma once

#include <cstddef>
#include <string>
#include <vector>

namespace kit {

class MediaInfo;
class MultiPhotoPickerController;

class MultiPhotoPickerControllerDelegate {
public:
    virtual ~MultiPhotoPickerControllerDelegate() = default;
    // One record per chosen photo, in the order chosen.
    virtual void didFinishPickingMediaWithInfo(MultiPhotoPickerController& picker,
                                               const std::vector<MediaInfo>& info) {}
    virtual void imagePickerControllerDidCancel(MultiPhotoPickerController& picker) {}
    // The text under the photos for a library of `numberOfPhotos`; empty shows none.
    virtual std::string descriptionForNumberOfPhotos(MultiPhotoPickerController& picker,
                                                     std::size_t numberOfPhotos) {
        return {};
    }
};

}  // namespace kit
