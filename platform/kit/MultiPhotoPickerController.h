#pragma once

#include <cstddef>
#include <memory>
#include <vector>

#include "kit/ViewController.h"

namespace gfx {
class Image;
}

namespace kit {

class BarButtonItem;
class MultiPhotoPickerControllerDelegate;

namespace detail {
class ChoiceList;
}

// A screen for choosing several photos of the PhotoLibrary at once, shown inside a navigation
// controller the app presents: a list of the photos (a tap checks or unchecks one), the
// delegate's description of the photo count under it, "取消" on the left and "完成" on the right
// (enabled once a photo is checked). With `limitsMaximumNumberOfSelection` no more than
// `maximumNumberOfSelection` photos can be checked; without multiple selection a tap chooses
// one photo at once.
//
// Each chosen photo comes back as a record whose MediaInfo::kOriginalImage is the photo upright,
// at scale 1 and no larger than the screen in pixels (scaled down whole, proportions kept).
// Dismissing is the app's business.
class MultiPhotoPickerController : public ViewController {
public:
    MultiPhotoPickerController();

    std::shared_ptr<MultiPhotoPickerControllerDelegate> delegate() const { return delegate_.lock(); }
    void setDelegate(const std::weak_ptr<MultiPhotoPickerControllerDelegate>& delegate) {
        delegate_ = delegate;
    }
    bool allowsMultipleSelection() const { return allowsMultipleSelection_; }
    void setAllowsMultipleSelection(bool allows) { allowsMultipleSelection_ = allows; }
    std::size_t maximumNumberOfSelection() const { return maximumNumberOfSelection_; }
    void setMaximumNumberOfSelection(std::size_t maximum) { maximumNumberOfSelection_ = maximum; }
    bool limitsMaximumNumberOfSelection() const { return limitsMaximum_; }
    void setLimitsMaximumNumberOfSelection(bool limits) { limitsMaximum_ = limits; }

    // Library indexes of the checked photos, in the order checked.
    const std::vector<std::size_t>& selectedIndexes() const { return selected_; }

    void loadView() override;
    // Shows the library as it is now, with the delegate's description.
    void viewWillAppear(bool animated) override;

private:
    void toggle(std::size_t index);
    void finish(const std::vector<std::size_t>& indexes);
    void cancel();
    void refresh();

    std::weak_ptr<MultiPhotoPickerControllerDelegate> delegate_;
    bool allowsMultipleSelection_ = false;
    std::size_t maximumNumberOfSelection_ = 0;
    bool limitsMaximum_ = false;
    std::vector<std::size_t> selected_;
    // The library's photos as the list shows them, read as the screen appears.
    std::vector<std::shared_ptr<const gfx::Image>> thumbnails_;
    std::shared_ptr<detail::ChoiceList> list_;
    std::shared_ptr<BarButtonItem> done_;
};

}  // namespace kit
