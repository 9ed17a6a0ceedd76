/*
 * Shows one payment entry as a table cell that holds a table of its own and serves as that inner
 * table's data source and delegate. The inner rows take their texts from `payDic`, and their text
 * fields and buttons carry tags computed from `nRow`. A button tap climbs from the button to its
 * cell, which passes it to the cell's delegate; text fields report to that delegate directly.
 * Create cells with `initWithStyle`, since the constructor alone leaves the inner table
 * unconnected.
 */
#include "payment/PayCell.h"

#include "gfx/Image.h"
#include "kit/Button.h"
#include "kit/Label.h"
#include "kit/Screen.h"
#include "kit/TableView.h"
#include "kit/TextField.h"

namespace ravo {

namespace {

constexpr const char* kInnerRow = "payCellRow";

std::shared_ptr<kit::Label> caption(kit::View& row, const kit::Rect& frame, const std::string& text) {
    auto label = std::make_shared<kit::Label>(frame);
    label->setText(text);
    label->setFont(gfx::Font::boldSystemFont(13));
    label->setTextColor(gfx::Color::black());
    label->setHighlightedTextColor(gfx::Color::black());
    label->setTextAlignment(gfx::TextAlignment::Left);
    label->setBackgroundColor(gfx::Color::clear());
    row.addSubview(label);
    return label;
}

// The cell whose inner row holds `control`.
std::shared_ptr<PayCell> cellOf(const kit::View& control) {
    // The inner row is a plain table cell, so the cast passes over it and stops at the outer cell.
    // A button that is no longer inside a cell gives null, and its tap is dropped.
    for (auto view = control.superview(); view; view = view->superview()) {
        if (auto cell = std::dynamic_pointer_cast<PayCell>(view)) return cell;
    }
    return nullptr;
}

std::shared_ptr<kit::Button> bandButton(kit::View& row, const kit::Rect& frame, const std::string& title, long tag) {
    auto button = std::make_shared<kit::Button>(frame);
    button->setBackgroundImage(gfx::Image::named("btn_band.png"), kit::ControlState::Normal);
    button->setTitle(title, kit::ControlState::Normal);
    button->setTitleColor(gfx::Color::whiteColor(), kit::ControlState::Normal);
    button->titleLabel()->setFont(gfx::Font::boldSystemFont(13));
    button->setTag(tag);
    row.addSubview(button);
    return button;
}

}  // namespace

PayCell::PayCell(kit::TableViewCellStyle style, const std::string& reuseIdentifier, std::uint64_t row)
    : kit::TableViewCell(style, reuseIdentifier), nRow(row) {
    const kit::Rect screen = kit::Screen::bounds();
    payTableView =
        std::make_shared<kit::TableView>(kit::Rect(0, 0, screen.width(), screen.height() - 44), kit::TableViewStyle::Grouped);
    payTableView->setBackgroundColor(gfx::Color::clear());
    payTableView->setBackgroundView(nullptr);
    payTableView->setPagingEnabled(false);
    contentView()->addSubview(payTableView);
}

std::shared_ptr<PayCell> PayCell::initWithStyle(kit::TableViewCellStyle style, const std::string& reuseIdentifier,
                                                std::uint64_t row) {
    // The connection is made here because weak pointers to the cell can be formed only once a
    // shared pointer owns it. They are weak since the cell owns the inner table.
    auto cell = std::make_shared<PayCell>(style, reuseIdentifier, row);
    cell->payTableView->setDataSource(std::weak_ptr<kit::TableViewDataSource>(cell));
    cell->payTableView->setDelegate(std::weak_ptr<kit::TableViewDelegate>(cell));
    return cell;
}

std::string PayCell::value(const std::string& key) const {
    const auto found = payDic.find(key);
    // A missing key reads as empty text, so rows can be built before `payDic` is filled.
    return found == payDic.end() ? std::string() : found->second;
}

void PayCell::doSurePress(kit::Button& sender) {
    // Editing of the third password part ends before the delegate hears of the tap. The field is
    // missing while the password row has not been built, hence the check.
    if (auto lastPart = viewWithTag(passwordTag(nRow, 3))) lastPart->endEditing(true);
    if (auto delegate = Delegate()) delegate->doSurePress(sender);
}

void PayCell::payAddress(kit::Button& sender) {
    if (auto delegate = Delegate()) delegate->payAddress(sender);
}

void PayCell::cancleAddress(long value) {
    if (auto delegate = Delegate()) delegate->cancleAddress(value);
}

std::optional<double> PayCell::heightForRowAtIndexPath(kit::TableView&, const kit::IndexPath& indexPath) {
    // Row 1 is taller because it stacks position labels above the password fields, which reach
    // down to 30 + 25 = 55.
    return indexPath.row == 1 ? 60 : 40;
}

std::shared_ptr<kit::TableViewCell> PayCell::cellForRowAtIndexPath(kit::TableView&, const kit::IndexPath& indexPath) {
    const double width = kit::Screen::bounds().width();
    // Each call builds a new row instead of reusing one. After a reload the fields therefore show
    // what `payDic` holds, and typed text survives only if it was stored there.
    auto row = std::make_shared<kit::TableViewCell>(kit::TableViewCellStyle::Default, kInnerRow);
    row->textLabel()->setFont(gfx::Font::systemFont(14));
    row->setSelectionStyle(kit::TableViewCellSelectionStyle::None);
    auto& content = *row->contentView();
    // Text fields take the delegate as it is now, so set it before the inner table builds its
    // rows. The buttons look it up only when tapped.
    const std::weak_ptr<PayCellDelegate> delegate = delegate_;
    auto field = [&](const kit::Rect& frame, long tag, const std::string& key, kit::ReturnKeyType returnKey,
                     bool secret) {
        auto text = std::make_shared<kit::TextField>(frame);
        text->setDelegate(delegate);
        text->setKeyboardType(kit::KeyboardType::NumberPad);
        text->setBackgroundColor(gfx::Color::clear());
        text->setBorderStyle(kit::TextBorderStyle::RoundedRect);
        text->setReturnKeyType(returnKey);
        text->setSecureTextEntry(secret);
        text->setText(value(key));
        text->setTag(tag);
        content.addSubview(text);
    };
    switch (indexPath.row) {
        case 0:
            caption(content, kit::Rect(18, 8, 60, 18), "卡号");
            field(kit::Rect(80, 4, width - 180, 28), cardTag(nRow), "cardCode", kit::ReturnKeyType::Next, false);
            break;
        case 1: {
            caption(content, kit::Rect(18, 8, 60, 18), "支付密码");
            const double columns[] = {80, 128, 176};
            // Parts count from 1 because the number goes into keys and tags, while `columns`
            // counts from 0: part 2 stands at x = 128 and reads "cPass2" and "pass2".
            for (int part = 1; part <= 3; ++part) {
                const double x = columns[part - 1];
                auto position = std::make_shared<kit::Label>(kit::Rect(x, 8, 40, 20));
                position->setTextAlignment(gfx::TextAlignment::Center);
                position->setText(value("cPass" + std::to_string(part)));
                position->setTag(positionTag(nRow, part));
                content.addSubview(position);
                field(kit::Rect(x, 30, 40, 25), passwordTag(nRow, part), "pass" + std::to_string(part),
                      kit::ReturnKeyType::Next, true);
            }
            // The dashes sit in the gaps between the 40-point columns: the first gap runs from 120
            // to 128, the second from 168 to 176. The upper pair lies beside the position labels,
            // the lower pair beside the fields.
            for (const double x : {123.0, 171.0}) {
                for (const double y : {13.0, 36.0}) {
                    auto dash = std::make_shared<kit::Label>(kit::Rect(x, y, 4, 2));
                    dash->setText("-");
                    dash->setFont(gfx::Font::systemFont(16));
                    content.addSubview(dash);
                }
            }
            auto validate = bandButton(content, kit::Rect(240, 30, 40, 24), "验证", validateTag(nRow));
            // The handler captures nothing and finds the cell from the sender, so the button holds
            // no reference to the cell that contains it.
            validate->addTarget(kit::ControlEvent::TouchUpInside, [](kit::Control& sender) {
                if (auto cell = cellOf(sender)) cell->doSurePress(static_cast<kit::Button&>(sender));
            });
            break;
        }
        case 2: {
            caption(content, kit::Rect(18, 8, 200, 18), "余额");
            auto balance = caption(content, kit::Rect(80, 8, 200, 18), "¥ " + value("remainAmt"));
            balance->setNumberOfLines(0);
            balance->setTag(12);
            break;
        }
        // Any index above 2 builds the amount row.
        default: {
            caption(content, kit::Rect(18, 8, 200, 18), "支付")->setTag(12);
            field(kit::Rect(80, 4, width - 180, 28), amountTag(nRow), "handleMoney", kit::ReturnKeyType::Done, false);
            // The place follows the screen width: at 320 points the field spans 80 to 220 and this
            // button 240 to 280.
            auto accept = bandButton(content, kit::Rect(width - 80, 8, 40, 24), "确认", acceptTag(nRow));
            accept->addTarget(kit::ControlEvent::TouchUpInside, [](kit::Control& sender) {
                if (auto cell = cellOf(sender)) cell->payAddress(static_cast<kit::Button&>(sender));
            });
            break;
        }
    }
    return row;
}

}  // namespace ravo
