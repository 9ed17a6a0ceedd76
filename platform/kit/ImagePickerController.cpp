/*
 * Builds a root screen for the chosen source and carries the user's choice to the delegate. A
 * tapped photo or the camera button leads to `choose`, which either finishes at once or pushes an
 * editor whose button finishes with a cropped square as well. The cancel button goes straight to
 * the delegate. Neither ending closes the picker, so the delegate has to do that.
 */
#include "kit/ImagePickerController.h"

#include "gfx/Image.h"
#include "gfx/ImageOps.h"
#include "kit/BarButtonItem.h"
#include "kit/ImagePickerControllerDelegate.h"
#include "kit/MediaInfo.h"
#include "kit/NavigationItem.h"
#include "kit/PhotoLibrary.h"
#include "kit/detail/ChoiceListController.h"
#include "kit/detail/PhotoPreviewController.h"

namespace kit {

namespace {

constexpr double kPhotoRowHeight = 70;
constexpr double kThumbnailSide = 60;

}  // namespace

ImagePickerController::ImagePickerController() = default;

void ImagePickerController::loadView() {
    NavigationController::loadView();
    showSource();
}

bool ImagePickerController::isSourceTypeAvailable(ImagePickerSourceType sourceType) {
    // Sources other than the camera count as available even if the library holds no pictures.
    return sourceType != ImagePickerSourceType::Camera || PhotoLibrary::cameraImage() != nullptr;
}

void ImagePickerController::setSourceType(ImagePickerSourceType sourceType) {
    sourceType_ = sourceType;
    // Before the view is loaded the type is just recorded, and `loadView` builds the screen from
    // it later.
    if (isViewLoaded()) showSource();
}

void ImagePickerController::showSource() {
    // The screens call back through a weak pointer: the picker owns them.
    std::weak_ptr<ImagePickerController> weak = weakOf(this);
    auto cancel = std::make_shared<BarButtonItem>("取消", BarButtonItemStyle::Plain, [weak] {
        if (auto self = weak.lock()) self->cancel();
    });
    std::shared_ptr<ViewController> root;
    if (sourceType_ == ImagePickerSourceType::Camera) {
        // May be null when there is no camera picture: the screen is still built, but its button
        // then does nothing.
        const auto taken = PhotoLibrary::cameraImage();
        root = std::make_shared<detail::PhotoPreviewController>(
            "相机", taken, "拍照",
            [weak, taken] {
                auto self = weak.lock();
                if (self && taken) self->choose(taken);
            },
            false);
        root->navigationItem()->setLeftBarButtonItem(cancel);
    } else {
        // The row handler captures its own copy of this list, so a row's index still finds the
        // picture shown there if the library changes meanwhile.
        const auto photos = PhotoLibrary::photos();
        std::vector<detail::ChoiceList::Row> rows;
        for (std::size_t i = 0; i < photos.size(); ++i)
            rows.push_back({.text = "照片 " + std::to_string(i + 1),
                            .image = detail::ChoiceList::thumbnail(*photos[i], kThumbnailSide)});
        root = std::make_shared<detail::ChoiceListController>(
            "照片", std::move(rows),
            [weak, photos](std::size_t index) {
                if (auto self = weak.lock()) self->choose(photos[index]);
            },
            kPhotoRowHeight);
        root->navigationItem()->setRightBarButtonItem(cancel);
    }
    setViewControllers({root});
}

void ImagePickerController::choose(const std::shared_ptr<const gfx::Image>& image) {
    if (!allowsEditing_) {
        finish(image, nullptr);
        return;
    }
    auto editor = std::make_shared<detail::PhotoPreviewController>(
        "移动和缩放", image, "选取",
        [weak = std::weak_ptr<ImagePickerController>(weakOf(this)), image] {
            // The square is cut when the button is pressed, not when the editor opens, so going
            // back costs no crop.
            if (auto self = weak.lock()) self->finish(image, gfx::ImageOps::centredSquare(*image));
        },
        true);
    pushViewController(editor, true);
}

void ImagePickerController::finish(const std::shared_ptr<const gfx::Image>& original,
                                   std::shared_ptr<const gfx::Image> edited) {
    // The info lives on this stack frame and is passed by reference, so a delegate that needs it
    // after the call must copy it.
    MediaInfo info;
    info.set(MediaInfo::kOriginalImage, original);
    if (edited) info.set(MediaInfo::kEditedImage, std::move(edited));
    if (auto d = delegate()) d->didFinishPickingMediaWithInfo(*this, info);
}

void ImagePickerController::cancel() {
    if (auto d = delegate()) d->imagePickerControllerDidCancel(*this);
}

}  // namespace kit
