/*
 * Lists the photos of the library, keeps track of the checked ones and hands the chosen ones to
 * the delegate as records. loadView must run before viewWillAppear, since it creates the list that
 * the latter fills. A tap goes to toggle, which either finishes at once or changes selected_ and
 * calls refresh to rebuild the rows and the state of the done button. The selection is kept as
 * library indexes, so refresh and finish both check them against the number of photos.
 */
#include "kit/MultiPhotoPickerController.h"

#include <algorithm>
#include <cmath>

#include "gfx/Image.h"
#include "gfx/ImageOps.h"
#include "kit/BarButtonItem.h"
#include "kit/MediaInfo.h"
#include "kit/MultiPhotoPickerControllerDelegate.h"
#include "kit/NavigationItem.h"
#include "kit/PhotoLibrary.h"
#include "kit/Screen.h"
#include "kit/TableView.h"
#include "kit/detail/ChoiceList.h"

namespace kit {

namespace {

constexpr double kPhotoRowHeight = 70;
constexpr double kThumbnailSide = 60;

// The photo as the picker hands it over: scale 1, within the screen's pixels.
std::shared_ptr<const gfx::Image> screenSized(const std::shared_ptr<const gfx::Image>& photo) {
    const Rect screen = Screen::bounds();
    const double maxWidth = screen.width() * Screen::scale();
    const double maxHeight = screen.height() * Screen::scale();
    const double width = photo->pixelWidth();
    const double height = photo->pixelHeight();
    // The 1.0 keeps small photos from being enlarged. On a screen of 640 by 1136 pixels, a 2560 by
    // 1920 photo gets min(1, 0.25, 0.59) and comes out 640 by 480.
    const double factor = std::min({1.0, maxWidth / width, maxHeight / height});
    if (factor == 1 && photo->scale() == 1) return photo;
    // Rounding down could leave a very thin photo with no pixels on one side, hence the floor of
    // 1.
    const Size size{std::max(1.0, std::floor(width * factor)), std::max(1.0, std::floor(height * factor))};
    return gfx::ImageOps::scaled(*photo, size, 1);
}

}  // namespace

MultiPhotoPickerController::MultiPhotoPickerController() {
    done_ = std::make_shared<BarButtonItem>("完成", BarButtonItemStyle::Done);
    done_->setEnabled(false);
    navigationItem()->setRightBarButtonItem(done_);
    navigationItem()->setLeftBarButtonItem(
        std::make_shared<BarButtonItem>("取消", BarButtonItemStyle::Plain));
}

void MultiPhotoPickerController::loadView() {
    // The items and the list call back through weak pointers: this screen owns them.
    std::weak_ptr<MultiPhotoPickerController> weak = weakOf(this);
    done_->setAction([weak] {
        // The locked pointer keeps this screen alive until the delegate returns, even if the
        // delegate drops its last other owner.
        if (auto self = weak.lock()) self->finish(self->selected_);
    });
    navigationItem()->leftBarButtonItem()->setAction([weak] {
        if (auto self = weak.lock()) self->cancel();
    });
    list_ = detail::ChoiceList::create(
        [weak](std::size_t index) {
            if (auto self = weak.lock()) self->toggle(index);
        },
        kPhotoRowHeight);
    setView(list_->tableView());
}

void MultiPhotoPickerController::viewWillAppear(bool animated) {
    ViewController::viewWillAppear(animated);
    auto d = delegate();
    list_->setFooterText(d ? d->descriptionForNumberOfPhotos(*this, PhotoLibrary::photos().size())
                           : std::string());
    thumbnails_.clear();
    for (const auto& photo : PhotoLibrary::photos())
        thumbnails_.push_back(detail::ChoiceList::thumbnail(*photo, kThumbnailSide));
    // Comes after the thumbnails are rebuilt, because refresh takes their number as the size of
    // the library.
    refresh();
}

void MultiPhotoPickerController::toggle(std::size_t index) {
    if (!allowsMultipleSelection_) {
        finish({index});
        return;
    }
    const auto found = std::find(selected_.begin(), selected_.end(), index);
    if (found != selected_.end()) {
        selected_.erase(found);
    } else if (!limitsMaximum_ || selected_.size() < maximumNumberOfSelection_) {
        selected_.push_back(index);
    }
    refresh();
}

void MultiPhotoPickerController::refresh() {
    // Drops choices past the end of a library that has shrunk: with 5 photos left, a selection of
    // 6 and 2 becomes just 2.
    std::erase_if(selected_, [&](std::size_t index) { return index >= thumbnails_.size(); });
    std::vector<detail::ChoiceList::Row> rows;
    for (std::size_t i = 0; i < thumbnails_.size(); ++i) {
        const bool checked = std::find(selected_.begin(), selected_.end(), i) != selected_.end();
        rows.push_back(
            {.text = "照片 " + std::to_string(i + 1), .image = thumbnails_[i], .checked = checked});
    }
    list_->setRows(std::move(rows));
    done_->setEnabled(!selected_.empty());
}

void MultiPhotoPickerController::finish(const std::vector<std::size_t>& indexes) {
    const auto& photos = PhotoLibrary::photos();
    std::vector<MediaInfo> records;
    for (std::size_t index : indexes) {
        // The library is read afresh here, so an index it no longer has is skipped and the
        // delegate may get fewer records than indexes.
        if (index >= photos.size()) continue;
        MediaInfo record;
        record.set(MediaInfo::kOriginalImage, screenSized(photos[index]));
        records.push_back(std::move(record));
    }
    if (auto d = delegate()) d->didFinishPickingMediaWithInfo(*this, records);
}

void MultiPhotoPickerController::cancel() {
    if (auto d = delegate()) d->imagePickerControllerDidCancel(*this);
}

}  // namespace kit
