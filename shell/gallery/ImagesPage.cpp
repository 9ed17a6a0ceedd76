/*
 * Shows pictures from three sources: named resources, a canvas drawn in code and a remote address.
 * build() adds the groups in order, using row() to put several image views into one container that
 * append() can place as a single view. The drawn picture is shared by the content mode samples and
 * the round sample. The last button opens a browser over five remote pictures.
 */
#include "shell/gallery/ImagesPage.h"

#include "gfx/Canvas.h"
#include "gfx/Image.h"
#include "kit/ImageView.h"
#include "kit/ImageViewLoading.h"
#include "kit/Layer.h"
#include "kit/PhotoBrowser.h"
#include "kit/View.h"

namespace ravo::shell {

namespace {

constexpr int kPhotoCount = 5;

// A 2:1 sea-and-sun picture, so the content modes differ visibly.
std::shared_ptr<gfx::Image> drawnPicture() {
    gfx::Canvas canvas({120, 60}, 2);
    // The two bands are 36 and 24 high and together fill the canvas height of 60.
    canvas.fillRect({0, 0, 120, 36}, gfx::Color::fromRGB255(135, 206, 235));
    canvas.fillRect({0, 36, 120, 24}, gfx::Color::fromRGB255(30, 90, 160));
    canvas.fillEllipse({82, 8, 22, 22}, gfx::Color::orange());
    canvas.fillPolygon({{20, 40}, {60, 40}, {52, 50}, {26, 50}}, gfx::Color::whiteColor());
    return canvas.makeImage();
}

std::string photoName(int index) {
    // Callers count from 0 and the picture names from 1, so index 0 gives scene01.png.
    return GalleryPage::scenePictureName(index + 1);
}

constexpr double kSpacing = 8;

// The side of `count` squares side by side across `width`.
double squareSide(double width, int count) {
    // Four squares across 343 have three gaps: (343 - 24) / 4 = 79.75. Three squares have two
    // gaps: (343 - 16) / 3 = 109.
    return (width - kSpacing * (count - 1)) / count;
}

// Image views side by side, squares of `side`.
std::shared_ptr<kit::View> row(const std::vector<std::shared_ptr<kit::ImageView>>& views, double side) {
    // The container gets no frame here; append() sets it. The children are placed relative to the
    // container, so x starts at 0.
    auto container = std::make_shared<kit::View>();
    container->setBackgroundColor(gfx::Color::clear());
    double x = 0;
    for (const auto& view : views) {
        view->setFrame(kit::Rect(x, 0, side, side));
        container->addSubview(view);
        x += side + kSpacing;
    }
    return container;
}

}  // namespace

void ImagesPage::build() {
    appendCaption("资源图片");
    std::vector<std::shared_ptr<kit::ImageView>> icons;
    for (int i = 1; i <= 4; ++i) {
        auto icon = std::make_shared<kit::ImageView>(
            gfx::Image::named("icon_tabar" + std::to_string(i) + "_selected"));
        icon->setContentMode(kit::ContentMode::Center);
        icon->setBackgroundColor(gfx::Color::whiteColor());
        icons.push_back(icon);
    }
    const double iconSide = squareSide(contentWidth(), 4);
    append(row(icons, iconSide), iconSide);

    appendCaption("绘制的图片：缩放填满、等比适应、等比填充");
    auto picture = drawnPicture();
    std::vector<std::shared_ptr<kit::ImageView>> modes;
    for (auto mode : {kit::ContentMode::ScaleToFill, kit::ContentMode::ScaleAspectFit,
                      kit::ContentMode::ScaleAspectFill}) {
        auto view = std::make_shared<kit::ImageView>(picture);
        view->setContentMode(mode);
        // Under ScaleAspectFill a 2:1 picture in a square of 109 is drawn 218 wide, and without
        // clipping it would cover its neighbours.
        view->setClipsToBounds(true);
        view->setBackgroundColor(gfx::Color::white(0.85));
        modes.push_back(view);
    }
    const double modeSide = squareSide(contentWidth(), 3);
    append(row(modes, modeSide), modeSide);

    appendCaption("圆角与边框");
    auto round = std::make_shared<kit::ImageView>(picture);
    round->setContentMode(kit::ContentMode::ScaleAspectFill);
    // Half of the height of 80 given below. The view spans the width of its row, which is also 80,
    // so the result is a circle; change both numbers together.
    round->layer().setCornerRadius(40);
    round->layer().setMasksToBounds(true);
    round->layer().setBorderWidth(3);
    round->layer().setBorderColor(gfx::Color::fromRGB255(0x3b, 0xa5, 0xcc));
    append(row({round}, 80), 80);

    appendCaption("网络图片（夹具服务器）");
    auto remote = std::make_shared<kit::ImageView>();
    remote->setContentMode(kit::ContentMode::ScaleAspectFill);
    remote->setClipsToBounds(true);
    kit::setImageWithURL(remote, net::URL::fromString(images_ + photoName(0)),
                         gfx::Image::named("defaultLoadImage"));
    append(remote, 150);

    // A local copy lets the button's action work without capturing the page, so the button the
    // page owns holds no link back to it.
    const std::string images = images_;
    appendButton("打开相册浏览", [images] {
        std::vector<std::optional<net::URL>> photos;
        for (int i = 0; i < kPhotoCount; ++i) photos.push_back(net::URL::fromString(images + photoName(i)));
        auto browser = std::make_shared<kit::PhotoBrowser>();
        browser->setPhotos(photos);
        // Counted from 0 in the list just set, this is scene02.png.
        browser->setCurrentPhotoIndex(1);
        browser->show();
    });
}

}  // namespace ravo::shell
