/*
 * Builds the features content a single time and computes its height separately, without a cell.
 * Layout and height both read the detail through `featuresOf`, so they agree on the text, on the
 * number of photos and on when the row counts as empty. In the layout the photos are stacked in a
 * scroll view that is appended to the text label, and the label is then sized to hold both.
 */
#include "detail/RVFTTeSeCell.h"

#include <string>
#include <vector>

#include "detail/CardDrawing.h"
#include "detail/DetailJson.h"
#include "foundation/ColorHelpers.h"
#include "foundation/JsonRead.h"
#include "kit/AttributedLabel.h"
#include "kit/Layer.h"
#include "kit/Nib.h"
#include "kit/Screen.h"
#include "kit/ScrollView.h"
#include "model/RVFTProductDetail.h"
#include "parts/RVBaseImageView.h"

namespace ravo {

namespace {

constexpr const char* kNibName = "RVFTTeSeCell";
// A height limit far beyond real content, so that `sizeThatFits` is bound by the width alone.
constexpr double kUnbounded = 1e7;

double screenWidth() {
    return kit::Screen::bounds().width();
}

// P: one photo's height, 123 points on a 320-point screen.
double photoHeight() {
    return 123 * screenWidth() / 320;
}

struct Features {
    std::string text;
    std::vector<std::string> photos;  // one per entry of the list, "" without an address
    // A single photo without text counts as empty, while a single photo with text is shown.
    bool empty() const { return text.empty() && photos.size() < 2; }
};

// An entry without an address still takes a slot, so the photo count equals the length of the list
// in the layout and in the height.
Features featuresOf(const RVFTProductDetail& detail) {
    Features features;
    features.text = textEntry(detail.ProductFeature, "Desc");
    for (const nlohmann::json* entry : jsonElements(jsonField(detail.ProductFeature.get(), "PicList")))
        features.photos.push_back(textEntry(entry, "ImgUrl"));
    return features;
}

kit::Nib::Objects buildCell(const std::shared_ptr<kit::Object>&) {
    auto cell = std::make_shared<RVFTTeSeCell>(kit::Rect(0, 0, screenWidth(), 100), RVFTTeSeCell::kReuseIdentifier);
    // The caption ends at 16 + 18 = 34; the content label starts 4 points lower, at 38.
    auto caption = std::make_shared<kit::AttributedLabel>(kit::Rect(15, 16, 200, 18));
    caption->setFont(gfx::Font::systemFont(14));
    caption->setTextColor(ColorRGBWithString("#333333"));
    caption->setText("产品特色");
    cell->contentView()->addSubview(caption);
    return {cell};
}

}  // namespace

void RVFTTeSeCell::registerNib() {
    kit::Nib::registerNib(kNibName, buildCell);
}

std::shared_ptr<RVFTTeSeCell> RVFTTeSeCell::create() {
    return kit::Nib::loadFirst<RVFTTeSeCell>(kNibName);
}

void RVFTTeSeCell::awakeFromNib() {
    kit::TableViewCell::awakeFromNib();
    setSelectionStyle(kit::TableViewCellSelectionStyle::None);
}

void RVFTTeSeCell::setDataSource(const RVFTProductDetail& detail) {
    const Features features = featuresOf(detail);
    // Comes before the once-only check, so a cell that is already built is still hidden when it is
    // given a detail without features.
    if (features.empty()) setHidden(true);
    // Keeps a repeated call from adding a second label on top of the first.
    if (isAddDatas) return;
    isAddDatas = true;
    const double width = screenWidth();
    const double photo = photoHeight();
    labelView = std::make_shared<kit::AttributedLabel>(kit::Rect(15, 38, width - 20, 100));
    if (!features.text.empty()) {
        labelView->appendText(features.text);
        // Ends the text's last line, so the photos start on a line of their own.
        labelView->appendText("\n");
        labelView->setTextColor(ColorRGBWithString("#666666"));
        labelView->setFont(gfx::Font::systemFont(13));
    }
    const auto count = static_cast<double>(features.photos.size());
    // Each photo takes its height plus 10 points, less the gap after the last. On a 320-point
    // screen three photos give 3 * 133 - 10 = 389, with their tops at 3, 136 and 269.
    auto block = std::make_shared<kit::ScrollView>(kit::Rect(0, 0, width - 30, (photo + 10) * count - 10));
    for (std::size_t i = 0; i < features.photos.size(); ++i) {
        auto view = std::make_shared<RVBaseImageView>(
            kit::Rect(0, static_cast<double>(i) * (photo + 10) + 3, width - 30, photo));
        view->setContentMode(kit::ContentMode::ScaleAspectFill);
        view->setClipsToBounds(true);
        view->layer().setCornerRadius(8);
        view->layer().setMasksToBounds(true);
        view->setImageWithUrlStr(features.photos[i]);
        block->addSubview(view);
    }
    labelView->appendView(block);
    // Measured only after text and photos have both been appended, so the height includes them;
    // the label's first frame is just provisional.
    const double fitted = labelView->sizeThatFits({width - 30, kUnbounded}).height;
    labelView->setFrame(kit::Rect(15, 38, width - 30, fitted));
    contentView()->addSubview(labelView);
}

// Has to return 0 in exactly the cases where `setDataSource` hides the cell. The 38 is the top of
// the content label and the 30 is fixed room besides. On a 320-point screen, two photos and 40
// points of text give 246 + 40 + 68 = 354.
double RVFTTeSeCell::rowOfHright(const RVFTProductDetail& detail) {
    const Features features = featuresOf(detail);
    if (features.empty()) return 0;
    const double width = screenWidth();
    kit::AttributedLabel measure(kit::Rect(15, 0, width - 20, 100));
    measure.setFont(gfx::Font::systemFont(13));
    // The line break adds a line to the measured text; in the layout it stands after the text,
    // ahead of the photos.
    if (!features.text.empty()) measure.appendText("\n");
    measure.appendText(features.text);
    const double text = measure.sizeThatFits({width - 30, kUnbounded}).height;
    return photoHeight() * static_cast<double>(features.photos.size()) + text + 30 + 38;
}

void RVFTTeSeCell::drawRect(const kit::Rect& rect) {
    kit::TableViewCell::drawRect(rect);
    drawBoxedCard(bounds(), 8);
}

}  // namespace ravo
