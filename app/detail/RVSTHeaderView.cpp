/*
 * Builds a product's photo header in code and lays it out again when the size or the product
 * changes. The views are created once; setViewFrame() is the single layout pass, reached from
 * waking, from setDataSource() with a new product and from reloadViewSize() with the stored one.
 * That pass places the button, photo, strip and price area at once but posts the name's layout and
 * the hiding of the badge to the main run loop, so those settle later. The tag and the price
 * content are added once, guarded by labeView and isAdd.
 */
#include "detail/RVSTHeaderView.h"

#include "detail/RVBaseDetailView.h"
#include "foundation/Conversion.h"
#include "foundation/PriceText.h"
#include "foundation/TextHelpers.h"
#include "gfx/Image.h"
#include "kit/AttributedLabel.h"
#include "kit/Button.h"
#include "kit/ImageView.h"
#include "kit/Label.h"
#include "kit/Layer.h"
#include "kit/Nib.h"
#include "kit/Screen.h"
#include "parts/RVBaseImageView.h"
#include "parts/RVPriceLable.h"
#include "sys/NumberScan.h"
#include "sys/RunLoop.h"

namespace ravo {

namespace {

constexpr const char* kNibName = "RVSTHeaderView";
constexpr double kNameStrip = 40;

double screenWidth() {
    return kit::Screen::bounds().width();
}

std::string text(const std::optional<std::string>& value) {
    return value.value_or("");
}

// The interface file: photo, tag backdrop, name strip with name and badge, price area and the
// favourite button, for a header as wide as the screen.
kit::Nib::Objects buildHeader(const std::shared_ptr<kit::Object>&) {
    // The height is three quarters of the width, the ratio setViewFrame() also falls back to: a
    // screen 320 wide gives 240.
    const double width = screenWidth();
    const double height = width * 3 / 4;
    auto header = std::make_shared<RVSTHeaderView>(kit::Rect(0, 0, width, height));
    auto photo = std::make_shared<RVBaseImageView>(kit::Rect(0, 0, width, height));
    header->addSubview(photo);
    // The header holds the photo, like the badge below, only weakly; being subviews keeps them
    // alive once this function's own pointers are gone.
    header->productImageView = photo;

    header->bgLabelView = std::make_shared<RVBaseDetailView>(kit::Rect(-10, 16, 120, 24));
    header->addSubview(header->bgLabelView);

    header->bgProductNameView = std::make_shared<kit::View>(kit::Rect(0, height - kNameStrip, width, kNameStrip));
    header->bgProductNameView->setBackgroundColor(gfx::Color::white(0, 0.45));
    header->addSubview(header->bgProductNameView);
    header->productNameLabel = std::make_shared<kit::Label>(kit::Rect(8, height - kNameStrip, width - 100, 40));
    header->productNameLabel->setFont(gfx::Font::systemFont(15));
    header->productNameLabel->setTextColor(gfx::Color::whiteColor());
    header->productNameLabel->setNumberOfLines(2);
    header->addSubview(header->productNameLabel);
    auto badge = std::make_shared<kit::ImageView>(kit::Rect(8, height - 30, 20, 20));
    badge->setImage(gfx::Image::named("icon_list_orvex"));
    badge->setHidden(true);
    header->addSubview(badge);
    header->isOrvexProductImageView = badge;

    header->priceLableView = std::make_shared<kit::AttributedLabel>(kit::Rect(width - 90, height - 40, 95, 40));
    header->addSubview(header->priceLableView);

    header->saveButton = std::make_shared<kit::Button>(kit::Rect(width - 45, 12, 40, 40));
    // The header owns the button and the button owns this closure, so a strong capture would form
    // a cycle and the header would never be freed.
    header->saveButton->addTarget(kit::ControlEvent::TouchUpInside, [weak = std::weak_ptr(header)] {
        if (auto self = weak.lock()) self->ClickSaveButton();
    });
    header->addSubview(header->saveButton);
    return {header};
}

}  // namespace

void RVSTHeaderView::registerNib() {
    kit::Nib::registerNib(kNibName, buildHeader);
}

std::shared_ptr<RVSTHeaderView> RVSTHeaderView::create() {
    return kit::Nib::loadFirst<RVSTHeaderView>(kNibName);
}

void RVSTHeaderView::awakeFromNib() {
    kit::View::awakeFromNib();
    setViewFrame(nullptr, frame());
}

void RVSTHeaderView::setDataSource(const std::vector<std::string>& photos, const RVFTProductDetail& detail) {
    if (auto photo = productImageView.lock()) photo->setImageWithUrlStr(photos.empty() ? "" : photos.front());
    // The header keeps its own copy, so reloadViewSize() can lay out again after the caller's
    // detail is gone.
    product = detail;
    setViewFrame(&*product, frame());
    if (!labeView) buildTag(detail);
}

void RVSTHeaderView::buildTag(const RVFTProductDetail& detail) {
    labeView = std::make_shared<kit::AttributedLabel>(kit::Rect(8, 18, 110, 20));
    labeView->setFont(gfx::Font::systemFont(14));
    labeView->setText(shown(detail.ProductType) + " | " + shown(detail.GoCity) + "出发");
    // One line as wide as the text (a city name of any length), short of the favourite button.
    const double fitted = labeView->sizeThatFits({0, 20}).width;
    labeView->setFrame(kit::Rect(8, 18, std::min(fitted, screenWidth() - 96), 20));
    kit::Rect backdrop = bgLabelView->frame();
    // The backdrop starts at -10, which puts its left corners beyond the header's edge, and the 36
    // extra points leave 18 to the right of the text: a tag 100 wide ends at 108, its backdrop at
    // 126.
    backdrop.size.width = labeView->frame().width() + 36;
    bgLabelView->setFrame(backdrop);
    labeView->setTextColor(gfx::Color::whiteColor());
    labeView->setBackgroundColor(gfx::Color::clear());
    bgLabelView->layer().setCornerRadius(6);
    bgLabelView->layer().setMasksToBounds(true);
    addSubview(labeView);
}

void RVSTHeaderView::reloadViewSize(const kit::Rect& rect) {
    setViewFrame(product ? &*product : nullptr, rect);
}

// Takes only the height from rect; position and width stay those of the current frame. A null
// detail gives an empty name, the plain favourite image, a hidden badge and no price content.
void RVSTHeaderView::setViewFrame(const RVFTProductDetail* detail, const kit::Rect& rect) {
    const double width = screenWidth();
    kit::Rect button = saveButton->frame();
    button.origin.x = width - button.width() - 5;
    saveButton->setFrame(button);

    // A height of exactly 240 is kept; on a screen 375 wide, a height of 200 becomes 281.25.
    const double height = rect.height() >= 240 ? rect.height() : width * 3 / 4;
    kit::Rect own = frame();
    own.size.height = height;
    setFrame(own);
    if (auto photo = productImageView.lock()) photo->setFrame(kit::Rect(0, 0, own.width(), height));

    const bool favourite = detail && detail->IsFavoriteProductP == "1";
    saveButton->setImage(gfx::Image::named(favourite ? "btn_saveSelected.png" : "btn_save.png"),
                         kit::ControlState::Normal);
    priceLableView->setTextColor(gfx::Color::whiteColor());

    const std::optional<std::string> minPrice = detail ? detail->MinPrice : std::nullopt;
    double priceWidth = 0;
    // The measured width decides how much of the strip is left for the name. A missing price does
    // not equal "0", so it is measured in the other branch.
    if (minPrice == "0") {
        priceWidth = sizeofWithFont("请电询", productNameLabel->font(), {1000, 2000}).width;
    } else {
        priceWidth = sizeofWithFont("￥ " + shown(minPrice), gfx::Font::systemFont(20), {10000, 20000}).width;
        priceLableView->setFont(gfx::Font::systemFont(14));
    }

    const std::string name = detail ? text(detail->ProductName) : std::string();
    // The closure takes copies and a weak reference because it may run after detail or the header
    // is gone. It is posted before isOrvexProduct() posts its own change, which starts from the
    // name frame set here.
    sys::RunLoop::main().post([weak = kit::weakOf(this), name, height, width, priceWidth] {
        auto self = weak.lock();
        if (!self) return;
        self->productNameLabel->setText(name);
        // With a width of 320 and a price 80 wide the name spans 33 to 233, clear of the badge at
        // 8 to 28 and of the price area starting at 240.
        self->productNameLabel->setFrame(kit::Rect(33, height - kNameStrip, width - 40 - priceWidth, 40));
        if (auto badge = self->isOrvexProductImageView.lock()) {
            kit::Rect place = badge->frame();
            place.origin.y = height - 30;
            badge->setFrame(place);
        }
    });
    bgProductNameView->setFrame(kit::Rect(0, height - kNameStrip, width, kNameStrip));
    priceLableView->setFrame(kit::Rect(width - priceWidth, height - kNameStrip, priceWidth + 5, 40));
    isOrvexProduct(detail && sys::integerValue(text(detail->IsPraise)) != 0);
    // Appending adds to what the price label already holds, so isAdd lets only one pass fill it. A
    // missing or empty price leaves isAdd false, and a later product can still fill the area.
    if (detail && !isAdd && minPrice && !minPrice->empty()) fillPrice(*detail, priceWidth);
}

void RVSTHeaderView::fillPrice(const RVFTProductDetail& detail, double priceWidth) {
    isAdd = true;
    const std::string minPrice = text(detail.MinPrice);
    if (minPrice == "0") {
        priceLableView->appendText("请电询");
        return;
    }
    // Makes the CheapPrice label as tall as the space it gets: 40 points when alone, 20 above the
    // list price. detail is captured by reference, so the lambda must not outlive this call.
    auto price = [priceWidth, &detail](double height) {
        auto label = std::make_shared<kit::Label>(kit::Rect(5, 0, priceWidth, height));
        label->setBackgroundColor(gfx::Color::clear());
        label->setFont(gfx::Font::systemFont(14));
        label->setTextColor(gfx::Color::whiteColor());
        label->setTextAlignment(gfx::TextAlignment::Center);
        label->setAttributedText(getUnitAttributedstr("￥", text(detail.CheapPrice)));
        return label;
    };
    // The prices are compared as integers, not as text; the second line with MinPrice follows only
    // when they differ.
    if (sys::integerValue(text(detail.CheapPrice)) == sys::integerValue(minPrice)) {
        priceLableView->appendView(price(40));
        return;
    }
    priceLableView->appendView(price(20));
    priceLableView->appendText("\n");
    auto listPrice = std::make_shared<RVPriceLable>(kit::Rect(5, 20, priceWidth, 20));
    listPrice->setText("￥ " + minPrice);
    listPrice->setTextColor(gfx::Color::whiteColor());
    listPrice->setBackgroundColor(gfx::Color::clear());
    listPrice->setTextAlignment(gfx::TextAlignment::Center);
    listPrice->setFont(gfx::Font::systemFont(13));
    listPrice->setLineType(2);
    priceLableView->appendView(listPrice);
}

// Showing leaves the name frame alone, since setViewFrame() already starts the name at 33, to the
// right of the badge.
void RVSTHeaderView::isOrvexProduct(bool shown) {
    auto badge = isOrvexProductImageView.lock();
    if (!badge) return;
    if (shown) {
        badge->setHidden(false);
        return;
    }
    sys::RunLoop::main().post([weak = kit::weakOf(this)] {
        auto self = weak.lock();
        if (!self) return;
        auto badge = self->isOrvexProductImageView.lock();
        if (!badge) return;
        badge->setHidden(true);
        kit::Rect name = self->productNameLabel->frame();
        // A name frame at 33 and 200 wide becomes one at 8 and 220 wide. The badge's width is
        // added to the current width, so each hiding relies on a layout pass having reset the
        // frame first.
        name.origin.x = 8;
        name.size.width += badge->frame().width();
        self->productNameLabel->setFrame(name);
    });
}

// Does nothing without a callback. The image is not switched here; setViewFrame() picks it from
// IsFavoriteProductP at the next layout.
void RVSTHeaderView::ClickSaveButton() {
    if (saveButtonData) saveButtonData();
}

}  // namespace ravo
