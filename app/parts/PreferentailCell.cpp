#include "parts/PreferentailCell.h"

#include <cmath>

#include "foundation/ColorHelpers.h"
#include "foundation/TextHelpers.h"
#include "kit/AttributedLabel.h"
#include "kit/GraphicsContext.h"
#include "kit/Label.h"
#include "kit/Nib.h"
#include "kit/Screen.h"
#include "model/PreferentailM.h"
#include "parts/NibLabel.h"

namespace ravo {

namespace {

constexpr const char* kNibName = "PreferentailCell";
constexpr const char* kNull = "<null>";
constexpr double kUnbounded = 1e7;

double descriptionWidth() {
    return kit::Screen::bounds().width() - 65;
}

gfx::Size descriptionSize(const std::string& text) {
    return sizeofWithFont(text, gfx::Font::systemFont(16), {descriptionWidth(), kUnbounded});
}

std::shared_ptr<PreferentailCell> buildCell() {
    const double width = kit::Screen::bounds().width();
    auto cell = std::make_shared<PreferentailCell>(kit::Rect(0, 0, width - 50, 110),
                                                   PreferentailCell::kReuseIdentifier);
    cell->setBackgroundColor(gfx::Color::whiteColor());
    cell->lableView = std::make_shared<kit::AttributedLabel>(kit::Rect(10, 3, 60, 20));
    cell->lableView->setFont(gfx::Font::systemFont(14));
    cell->contentView()->addSubview(cell->lableView);
    cell->preDesc = nibLabel(*cell->contentView(), kit::Rect(10, 32, width - 65, 20), 13, "#999999");
    auto content =
        nibLabel(*cell->contentView(), kit::Rect(10, PreferentailCell::kContentTop, width - 65, 20), 16, "#666666");
    content->setNumberOfLines(0);
    cell->preContent = content;
    return cell;
}

}  // namespace

void PreferentailCell::registerNib() {
    kit::Nib::registerNib(kNibName,
                          [](const std::shared_ptr<kit::Object>&) { return kit::Nib::Objects{buildCell()}; });
}

std::shared_ptr<PreferentailCell> PreferentailCell::create() {
    return kit::Nib::loadFirst<PreferentailCell>(kNibName);
}

void PreferentailCell::setDataSourceForPre(const PreferentailM& rule) {
    auto secondLine = preDesc.lock();
    auto description = preContent.lock();
    lableView->setText("");
    lableView->setTextColor(gfx::Color::whiteColor());
    const bool allNull = rule.preTagBodyColour == kNull && rule.preTagTop == kNull && rule.preDesc == kNull;
    if (!allNull) {
        if (rule.preType == "2") {
            lableView->setText(rule.preTagTop);
            lableView->setBackgroundColor(ColorRGBWithString("#ff6600"));
            lableView->setTextAlignment(gfx::TextAlignment::Center);
            if (secondLine && rule.preTagBodyColour != kNull) secondLine->setText(rule.preTagBodyColour);
        } else if (rule.preType == "1") {
            lableView->setText(rule.preTagTop);
            lableView->setBackgroundColor(gfx::Color::orange());
            const gfx::Font& font = lableView->font();
            kit::Rect tag = lableView->frame();
            tag.size.width = sizeofWithFont(rule.preTagTop + rule.preTagBody, font, {kUnbounded, kUnbounded}).width + 5;
            lableView->setFrame(tag);
            if (rule.preTagBody != kNull) {
                const double w = sizeofWithFont(rule.preTagTop, font, {200, kUnbounded}).width;
                auto body = std::make_shared<kit::Label>(
                    kit::Rect(w, 0, tag.width() - w - 1, tag.height() - 2));
                body->setBackgroundColor(gfx::Color::whiteColor());
                body->setTextColor(gfx::Color::orange());
                body->setFont(font);
                body->setTextAlignment(gfx::TextAlignment::Center);
                body->setText(rule.preTagBody);
                lableView->appendView(body, {0.8, 0, 0, 0}, kit::AttachmentAlignment::Center);
            }
            if (secondLine) secondLine->setText("");
        } else {
            lableView->setBackgroundColor(gfx::Color::whiteColor());
            if (secondLine) secondLine->setText(rule.preTagBodyColour);
        }
        if (description) description->setText(rule.preDesc);
    }
    const gfx::Size d = descriptionSize(rule.preDesc);
    if (secondLine) {
        secondLine->setHidden(rule.preTagBodyColour == kNull);
        if (rule.preTagBodyColour != kNull) {
            kit::Rect line = secondLine->frame();
            line.size.width = descriptionWidth();
            secondLine->setFrame(line);
        }
    }
    if (description) {
        const double lift = rule.preType == "1" ? 46 : 10;
        description->setFrame(kit::Rect(description->frame().x(), kContentTop - lift, d.width, d.height));
    }
}

double PreferentailCell::rowOfHightForPreferentail(const PreferentailM& rule) {
    const double h = std::ceil(descriptionSize(rule.preDesc).height);
    return rule.preTagBodyColour != kNull || rule.preType == "1" ? h + 25 : h + 65;
}

void PreferentailCell::drawRect(const kit::Rect& rect) {
    kit::TableViewCell::drawRect(rect);
    auto* context = kit::GraphicsContext::current();
    if (!context) return;
    context->setFillColor(ColorRGBWithString("#dddddd"));
    const kit::Rect bounds = this->bounds();
    context->fillRect(kit::Rect(5, bounds.height() - 1, bounds.width() - 10, 1 / kit::Screen::scale()));
}

}  // namespace ravo
