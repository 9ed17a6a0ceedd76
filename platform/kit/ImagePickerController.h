#pragma once

#include <memory>

#include "kit/NavigationController.h"

namespace gfx {
class Image;
}

namespace kit {

class ImagePickerControllerDelegate;

enum class ImagePickerSourceType { PhotoLibrary, Camera, SavedPhotosAlbum };

// The system's picture picker, presented modally by the app: from the photo library (a list of
// the PhotoLibrary's pictures, "取消" on the right) or from the camera (the camera's picture,
// "拍照" on the right, "取消" on the left). With `allowsEditing` a chosen picture opens in the
// editor, which outlines the square it is cut to; its "选取" gives the centred square of the
// picture (upright, scale 1) as the edited image. The delegate hears the result or the cancel;
// dismissing the picker is the app's business. Set the source before presenting.
class ImagePickerController : public NavigationController {
public:
    ImagePickerController();

    // The library always is; the camera when the PhotoLibrary has a camera picture.
    static bool isSourceTypeAvailable(ImagePickerSourceType sourceType);

    ImagePickerSourceType sourceType() const { return sourceType_; }
    void setSourceType(ImagePickerSourceType sourceType);
    bool allowsEditing() const { return allowsEditing_; }
    void setAllowsEditing(bool allows) { allowsEditing_ = allows; }
    // Hides the navigation controller's delegate: the picker's delegate serves both.
    std::shared_ptr<ImagePickerControllerDelegate> delegate() const { return delegate_.lock(); }
    void setDelegate(const std::weak_ptr<ImagePickerControllerDelegate>& delegate) { delegate_ = delegate; }

    // Builds the source's screen with the view.
    void loadView() override;

private:
    void showSource();
    void choose(const std::shared_ptr<const gfx::Image>& image);
    void finish(const std::shared_ptr<const gfx::Image>& original, std::shared_ptr<const gfx::Image> edited);
    void cancel();

    ImagePickerSourceType sourceType_ = ImagePickerSourceType::PhotoLibrary;
    bool allowsEditing_ = false;
    std::weak_ptr<ImagePickerControllerDelegate> delegate_;
};

}  // namespace kit
