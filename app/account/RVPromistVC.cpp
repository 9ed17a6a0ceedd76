/*
 * Puts one picture on the whole screen: the registered builder makes the image view and leaves it
 * in the page's weak outlet, and viewDidLoad then gives it the image that suits the screen.
 */
#include "account/RVPromistVC.h"

#include "gfx/Image.h"
#include "kit/ImageView.h"
#include "kit/Nib.h"
#include "kit/Screen.h"
#include "sys/Device.h"

namespace ravo {

namespace {

kit::Nib::Objects build(const std::shared_ptr<kit::Object>& owner) {
    auto root = std::make_shared<kit::View>(kit::Screen::bounds());
    root->setBackgroundColor(gfx::Color::whiteColor());
    auto picture = std::make_shared<kit::ImageView>(kit::Rect({0, 0}, kit::Screen::bounds().size));
    picture->setContentMode(kit::ContentMode::ScaleAspectFill);
    // Aspect fill can scale the picture past its frame, so the overflow is cut off.
    picture->setClipsToBounds(true);
    root->addSubview(picture);
    if (auto page = std::dynamic_pointer_cast<RVPromistVC>(owner)) page->promistImageView = picture;
    return kit::Nib::Objects{root};
}

// Only the 640 x 960 pixel screen has a picture of its own.
bool isSmallScreen() {
    const auto& facts = sys::Device::facts();
    // Points times scale gives pixels: 320 x 480 at scale 2 is 640 x 960.
    return facts.screenWidth * facts.scale == 640 && facts.screenHeight * facts.scale == 960;
}

}  // namespace

void RVPromistVC::registerNib() {
    kit::Nib::registerNib("RVPromistVC", build);
}

void RVPromistVC::viewDidLoad() {
    RVAnalyticsPageVC::viewDidLoad();
    // Without the outlet the page still loads and gets its title, but no picture.
    if (auto picture = promistImageView.lock())
        picture->setImage(gfx::Image::named(isSmallScreen() ? "bg_Promist@2x.png" : "bg_promist_568@2x.png"));
    setTitle("Ravo承诺");
}

}  // namespace ravo
