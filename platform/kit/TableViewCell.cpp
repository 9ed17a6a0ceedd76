/*
 * Builds a table row from a content view plus optional background, selection, accessory and
 * delete-button views, and places them all in layoutSubviews. Setters that change what is shown
 * store the new value and ask for layout, so the geometry is worked out in one place. Selection
 * and touch highlight are separate flags that meet in showSelectionBackground. A touch sets the
 * highlight if the table allows it, and lifting clears it before the tap goes to the table. On
 * system version 7 most children live in a wrapper view, which host() hides from the other
 * methods, while backgrounds and the delete button hang on the cell itself.
 */
#include "kit/TableViewCell.h"

#include <algorithm>

#include "gfx/Canvas.h"
#include "gfx/TextLayout.h"
#include "kit/Button.h"
#include "kit/ImageView.h"
#include "kit/Label.h"
#include "kit/TableView.h"
#include "kit/detail/Glyphs.h"
#include "sys/Device.h"

namespace kit {

namespace {

constexpr double kMargin = 15;
// Room taken from the content's width for a built-in accessory type; a custom accessory view takes
// its own width plus kMargin instead.
constexpr double kAccessoryWidth = 33;
const Rect kDefaultFrame(0, 0, 320, 44);

// Labels and image views show their highlighted look while the cell is selected or touched.
void highlightDescendants(View& view, bool highlighted) {
    for (auto& sub : view.subviews()) {
        if (auto* label = dynamic_cast<Label*>(sub.get())) label->setHighlighted(highlighted);
        if (auto* image = dynamic_cast<ImageView*>(sub.get())) image->setHighlighted(highlighted);
        highlightDescendants(*sub, highlighted);
    }
}

}  // namespace

TableViewCell::TableViewCell(TableViewCellStyle style, const std::string& reuseIdentifier)
    : View(kDefaultFrame), style_(style), reuseIdentifier_(reuseIdentifier) {
    build();
}

// No style is passed here, so style_ keeps its in-class value, Default.
TableViewCell::TableViewCell(const Rect& frame, const std::string& reuseIdentifier)
    : View(frame), reuseIdentifier_(reuseIdentifier) {
    build();
}

void TableViewCell::build() {
    setBackgroundColor(gfx::Color::whiteColor());
    Rect b({0, 0}, bounds().size);
    contentView_ = std::make_shared<View>(b);
    if (sys::Device::majorVersion() == 7) {
        wrapper_ = std::make_shared<View>(b);
        View::addSubview(wrapper_);
    }
    // The qualified call skips this class's addSubview override. Layout code dereferences
    // contentView_ without a check, so it has to exist once construction ends.
    host().View::addSubview(contentView_);
}

// The parent for the content view, accessory and chevron. Code that tests whether such a view is
// still attached must compare its superview with this, not with the cell.
View& TableViewCell::host() {
    return wrapper_ ? *wrapper_ : *this;
}

void TableViewCell::addSubview(const std::shared_ptr<View>& view) {
    // The second test keeps the wrapper from being added to itself.
    if (wrapper_ && view != wrapper_) {
        wrapper_->addSubview(view);
    } else {
        View::addSubview(view);
    }
}

void TableViewCell::insertSubview(const std::shared_ptr<View>& view, int index) {
    if (wrapper_ && view != wrapper_) {
        // With a wrapper, the index counts among the wrapper's children; otherwise it counts among
        // the cell's own, where background views also sit.
        wrapper_->insertSubview(view, index);
    } else {
        View::insertSubview(view, index);
    }
}

std::shared_ptr<Label> TableViewCell::textLabel() {
    if (!textLabel_) {
        textLabel_ = std::make_shared<Label>();
        contentView_->addSubview(textLabel_);
        // The new label has no useful frame until layoutSubviews gives it one for the cell's
        // style.
        setNeedsLayout();
    }
    return textLabel_;
}

std::shared_ptr<Label> TableViewCell::detailTextLabel() {
    if (!detailTextLabel_) {
        detailTextLabel_ = std::make_shared<Label>();
        detailTextLabel_->setFont(gfx::Font::systemFont(style_ == TableViewCellStyle::Subtitle ? 12 : 17));
        detailTextLabel_->setTextColor(gfx::Color::white(0.56));
        if (style_ == TableViewCellStyle::Value1)
            detailTextLabel_->setTextAlignment(gfx::TextAlignment::Right);
        contentView_->addSubview(detailTextLabel_);
        setNeedsLayout();
    }
    return detailTextLabel_;
}

std::shared_ptr<ImageView> TableViewCell::imageView() {
    if (!imageView_) {
        imageView_ = std::make_shared<ImageView>();
        imageView_->setContentMode(ContentMode::Center);
        contentView_->addSubview(imageView_);
        setNeedsLayout();
    }
    return imageView_;
}

void TableViewCell::setBackgroundView(const std::shared_ptr<View>& view) {
    // The old view is detached only while it is still this cell's child, so one that has since
    // moved to another parent stays there.
    if (backgroundView_ && backgroundView_->superviewPointer() == this)
        backgroundView_->removeFromSuperview();
    backgroundView_ = view;
    // Index 0 puts the background behind everything else; going through View keeps it outside the
    // wrapper.
    if (view) View::insertSubview(view, 0);
    setNeedsLayout();
}

std::shared_ptr<View> TableViewCell::selectedBackgroundView() {
    if (!selectedBackgroundView_) {
        selectedBackgroundView_ = std::make_shared<View>();
        selectedBackgroundView_->setBackgroundColor(gfx::Color::white(0.85));
    }
    return selectedBackgroundView_;
}

void TableViewCell::setSelectedBackgroundView(const std::shared_ptr<View>& view) {
    if (selectedBackgroundView_ && selectedBackgroundView_->superviewPointer() == this) {
        selectedBackgroundView_->removeFromSuperview();
    }
    selectedBackgroundView_ = view;
    // Run at once so that a cell already selected or touched swaps to the new view. Passing null
    // while the selection shows brings back the grey default, because the getter makes one on
    // demand.
    showSelectionBackground();
}

void TableViewCell::setAccessoryType(TableViewCellAccessoryType type) {
    accessoryType_ = type;
    setNeedsLayout();
}

void TableViewCell::setAccessoryView(const std::shared_ptr<View>& view) {
    if (accessoryView_ && accessoryView_->superviewPointer() == &host())
        accessoryView_->removeFromSuperview();
    accessoryView_ = view;
    if (view) host().View::addSubview(view);
    setNeedsLayout();
}

void TableViewCell::setSelected(bool selected, bool) {
    selected_ = selected;
    showSelectionBackground();
}

void TableViewCell::setHighlighted(bool highlighted, bool) {
    highlighted_ = highlighted;
    showSelectionBackground();
}

// Brings the cell's look in line with both flags, so it must run after either changes. A selected
// cell keeps its background when a touch ends, since selected_ alone is enough. Only labels and
// images below the content view follow the highlight.
void TableViewCell::showSelectionBackground() {
    bool show = (selected_ || highlighted_) && selectionStyle_ != TableViewCellSelectionStyle::None;
    highlightDescendants(*contentView_, show);
    if (!show) {
        if (selectedBackgroundView_ && selectedBackgroundView_->superviewPointer() == this) {
            selectedBackgroundView_->removeFromSuperview();
        }
        return;
    }
    auto view = selectedBackgroundView();
    // Goes just above the background view when there is one, otherwise to the very back, so the
    // content stays in front in both cases.
    View::insertSubview(view, backgroundView_ && backgroundView_->superviewPointer() == this ? 1 : 0);
    view->setFrame(Rect({0, 0}, bounds().size));
}

std::shared_ptr<TableView> TableViewCell::tableView() const {
    // Walks the whole parent chain, so views between the cell and its table do no harm; null means
    // the cell is in no table.
    for (View* v = superviewPointer(); v; v = v->superviewPointer()) {
        if (auto* table = dynamic_cast<TableView*>(v)) return sharedOf(table);
    }
    return nullptr;
}

// Places every part from the current bounds. In a 320-wide cell with a chevron, the content is 320
// - 33 = 287 wide and a Default label gets 287 - 15 - 15 = 257. A custom accessory 50 wide takes
// 65, leaving 255 for the content.
void TableViewCell::layoutSubviews() {
    Rect b({0, 0}, bounds().size);
    double deleteWidth = deleteButton_ ? deleteButton_->frame().width() : 0;
    double accessoryWidth = 0;
    if (accessoryView_) {
        accessoryWidth = accessoryView_->frame().width() + kMargin;
    } else if (accessoryType_ != TableViewCellAccessoryType::None) {
        accessoryWidth = kAccessoryWidth;
    }
    if (wrapper_) wrapper_->setFrame(b);
    if (backgroundView_) backgroundView_->setFrame(b);
    if (selectedBackgroundView_) selectedBackgroundView_->setFrame(b);
    // The delete button shifts the content left without narrowing it: with an 80-wide button the
    // content starts at -80 and the button at 240 in a 320-wide cell.
    contentView_->setFrame(Rect(-deleteWidth, 0, std::max(0.0, b.width() - accessoryWidth), b.height()));
    if (deleteButton_) deleteButton_->setFrame(Rect(b.width() - deleteWidth, 0, deleteWidth, b.height()));

    // A custom accessory view wins over the chevron, which is created on first need and then kept
    // for later use.
    bool disclosure = !accessoryView_ && accessoryType_ == TableViewCellAccessoryType::DisclosureIndicator;
    if (disclosure && !disclosure_) {
        disclosure_ = std::make_shared<ImageView>(detail::disclosureChevron());
        disclosure_->setTintColor(gfx::Color::white(0.78));
    }
    if (disclosure_) {
        if (disclosure) {
            if (disclosure_->superviewPointer() != &host()) host().View::addSubview(disclosure_);
            Size s = disclosure_->bounds().size;
            disclosure_->setFrame(Rect(b.width() - kMargin - s.width - deleteWidth,
                                       (b.height() - s.height) / 2, s.width, s.height));
        } else if (disclosure_->superviewPointer()) {
            disclosure_->removeFromSuperview();
        }
    }
    if (accessoryView_) {
        Size s = accessoryView_->bounds().size;
        accessoryView_->setFrame(Rect(b.width() - kMargin - s.width - deleteWidth,
                                      (b.height() - s.height) / 2, s.width, s.height));
    }

    Rect content({0, 0}, contentView_->bounds().size);
    double x = kMargin;
    // An image view without an image takes no room, so the text starts at the margin. A 30-wide
    // image moves the text to 15 + 30 + 15 = 60.
    if (imageView_ && imageView_->image()) {
        Size s = imageView_->sizeThatFits({});
        imageView_->setFrame(Rect(kMargin, (content.height() - s.height) / 2, s.width, s.height));
        x = kMargin + s.width + kMargin;
    }
    double width = std::max(0.0, content.width() - x - kMargin);
    switch (style_) {
        case TableViewCellStyle::Subtitle:
            // In a 44-high cell the title spans 5.28 to 25.08 and the detail 24.2 to 39.6.
            if (textLabel_)
                textLabel_->setFrame(Rect(x, content.height() * 0.12, width, content.height() * 0.45));
            if (detailTextLabel_)
                detailTextLabel_->setFrame(Rect(x, content.height() * 0.55, width, content.height() * 0.35));
            break;
        case TableViewCellStyle::Value1:
        case TableViewCellStyle::Value2:
            // Each label gets half the text width: with 290 available, they start at 15 and 160
            // and are 145 wide.
            if (textLabel_) textLabel_->setFrame(Rect(x, 0, width / 2, content.height()));
            if (detailTextLabel_)
                detailTextLabel_->setFrame(Rect(x + width / 2, 0, width / 2, content.height()));
            break;
        case TableViewCellStyle::Default:
            if (textLabel_) textLabel_->setFrame(Rect(x, 0, width, content.height()));
            break;
    }
}

void TableViewCell::touchesBegan(const TouchSet&, const Event&) {
    auto table = tableView();
    if (table && table->allowsSelection() && !table->isShowingDeleteConfirmation())
        setHighlighted(true, false);
}

void TableViewCell::touchesEnded(const TouchSet&, const Event&) {
    // Cleared before the table hears of the tap, so any background left afterwards comes from
    // selection. The tap is reported even if touchesBegan did not highlight the cell.
    setHighlighted(false, false);
    if (auto table = tableView()) table->cellTapped(*this);
}

void TableViewCell::touchesCancelled(const TouchSet&, const Event&) {
    setHighlighted(false, false);
}

void TableViewCell::setSeparator(bool shown, const gfx::Color& color, const EdgeInsets& inset) {
    separatorShown_ = shown;
    separatorColor_ = color;
    separatorInset_ = inset;
}

void TableViewCell::drawOverlay(gfx::Canvas& canvas) const {
    if (!separatorShown_) return;
    // The line lies on the bottom edge, and the insets shorten it: a left inset of 15 in a
    // 320-wide cell draws from 15 to 320.
    double y = bounds().height();
    canvas.hairline({separatorInset_.left, y}, {bounds().width() - separatorInset_.right, y},
                    separatorColor_);
}

void TableViewCell::showDeleteConfirmation(const std::string& title, std::function<void()> onDelete) {
    // Removes any earlier button first, so a cell holds at most one.
    hideDeleteConfirmation();
    deleteButton_ = std::make_shared<Button>();
    deleteButton_->setBackgroundColor(gfx::Color(1, 0.23, 0.19));
    deleteButton_->setTitle(title, ControlState::Normal);
    deleteButton_->setTitleColor(gfx::Color::whiteColor(), ControlState::Normal);
    deleteButton_->addTarget(ControlEvent::TouchUpInside, std::move(onDelete));
    // The title gets 30 points of padding with a floor of 80: a 40-wide title gives 80, a 60-wide
    // one gives 90.
    double width = std::max(80.0, deleteButton_->sizeThatFits({}).width + 30);
    // The frame must be set here because layoutSubviews reads the button's width from it to shift
    // the content.
    deleteButton_->setFrame(Rect(bounds().width() - width, 0, width, bounds().height()));
    View::addSubview(deleteButton_);
    setNeedsLayout();
}

void TableViewCell::hideDeleteConfirmation() {
    if (!deleteButton_) return;
    deleteButton_->removeFromSuperview();
    // A null pointer is what marks the confirmation as closed: layout then counts a delete width
    // of 0 and the content slides back.
    deleteButton_.reset();
    setNeedsLayout();
}

}  // namespace kit
