#pragma once

#include <memory>
#include <optional>
#include <vector>

#include "kit/ImageLoader.h"
#include "kit/View.h"
#include "net/URL.h"

namespace kit {

class ImageView;
class Label;
class ScrollView;

// A full-screen viewer of remote pictures: black, one page per address (as given; an absent
// address shows an empty page), swiped sideways, with "2/5" under the pictures. The current
// photo and its neighbours load when shown (through the image loader, so cached pictures come
// at once); each page loads once. A tap anywhere closes it.
//
// The index may be set before or after the photos; show clamps it to the photos and covers the
// key window. A browser without photos shows nothing.
class PhotoBrowser : public View {
public:
    explicit PhotoBrowser(ImageLoader& loader = ImageLoader::shared());
    ~PhotoBrowser() override;

    const std::vector<std::optional<net::URL>>& photos() const { return photos_; }
    void setPhotos(const std::vector<std::optional<net::URL>>& photos);
    int currentPhotoIndex() const { return index_; }
    void setCurrentPhotoIndex(int index);

    void show();
    void close();
    bool isShowing() const { return superviewPointer() != nullptr; }

    std::shared_ptr<ImageView> imageViewAtIndex(int index) const;
    // "2/5" for the second of five.
    const std::shared_ptr<Label>& indexLabel() const { return indexLabel_; }

    void layoutSubviews() override;

private:
    class Pager;

    void build();
    void showIndex(int index);
    void loadAround(int index);
    void pageSettled();

    ImageLoader& loader_;
    std::vector<std::optional<net::URL>> photos_;
    int index_ = 0;
    std::shared_ptr<Pager> pager_;
    std::shared_ptr<ScrollView> scroll_;
    std::shared_ptr<Label> indexLabel_;
    std::vector<std::shared_ptr<ImageView>> imageViews_;
    std::vector<bool> loadStarted_;
};

}  // namespace kit
