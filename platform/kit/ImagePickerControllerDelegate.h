#pragma once

namespace kit {

class ImagePickerController;
class MediaInfo;

class ImagePickerControllerDelegate {
public:
    virtual ~ImagePickerControllerDelegate() = default;
    // The picture chosen: its original and, when editing is allowed, the edited one.
    virtual void didFinishPickingMediaWithInfo(ImagePickerController& picker, const MediaInfo& info) {}
    virtual void imagePickerControllerDidCancel(ImagePickerController& picker) {}
};

}  // namespace kit
