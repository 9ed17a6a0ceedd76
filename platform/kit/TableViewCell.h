#pragma once

#include <functional>
#include <memory>
#include <string>

#include "gfx/Color.h"
#include "kit/View.h"

namespace kit {

class Button;
class ImageView;
class Label;
class TableView;

enum class TableViewCellStyle { Default, Value1, Value2, Subtitle };
enum class TableViewCellSelectionStyle { None, Blue, Gray, Default };
enum class TableViewCellAccessoryType {
    None,
    DisclosureIndicator,
    DetailDisclosureButton,
    Checkmark,
    DetailButton
};
enum class TableViewCellEditingStyle { None, Delete, Insert };

// A row of a table: a content view (with the text label, detail label and image view of the
// standard styles, made on first use), background and selected-background views, an accessory
// and a separator drawn by the table's settings. A new cell is 320 x 44 until the table sizes
// it. Touching it highlights it (unless its selection style is none) and a tap tells its
// table, which selects the row.
//
// Decision (views added to a cell): on version 7 the cell holds one wrapper view and views
// added to the cell go into it, so a control added to the cell has the cell as the superview
// of its superview, which screens use to find a tapped control's row; on other versions they are
// the cell's own subviews.
class TableViewCell : public View {
public:
    explicit TableViewCell(TableViewCellStyle style = TableViewCellStyle::Default,
                           const std::string& reuseIdentifier = {});
    explicit TableViewCell(const Rect& frame, const std::string& reuseIdentifier = {});

    TableViewCellStyle style() const { return style_; }
    const std::string& reuseIdentifier() const { return reuseIdentifier_; }
    void setReuseIdentifier(const std::string& identifier) { reuseIdentifier_ = identifier; }

    const std::shared_ptr<View>& contentView() const { return contentView_; }
    std::shared_ptr<Label> textLabel();
    std::shared_ptr<Label> detailTextLabel();
    std::shared_ptr<ImageView> imageView();

    const std::shared_ptr<View>& backgroundView() const { return backgroundView_; }
    void setBackgroundView(const std::shared_ptr<View>& view);
    std::shared_ptr<View> selectedBackgroundView();
    void setSelectedBackgroundView(const std::shared_ptr<View>& view);
    TableViewCellSelectionStyle selectionStyle() const { return selectionStyle_; }
    void setSelectionStyle(TableViewCellSelectionStyle style) { selectionStyle_ = style; }
    TableViewCellAccessoryType accessoryType() const { return accessoryType_; }
    void setAccessoryType(TableViewCellAccessoryType type);
    const std::shared_ptr<View>& accessoryView() const { return accessoryView_; }
    void setAccessoryView(const std::shared_ptr<View>& view);

    bool isSelected() const { return selected_; }
    void setSelected(bool selected) { setSelected(selected, false); }
    virtual void setSelected(bool selected, bool animated);
    bool isHighlighted() const { return highlighted_; }
    virtual void setHighlighted(bool highlighted, bool animated);
    bool isEditing() const { return editing_; }
    virtual void setEditing(bool editing, bool animated) { editing_ = editing; }
    bool showingDeleteConfirmation() const { return deleteButton_ != nullptr; }
    const std::shared_ptr<Button>& deleteConfirmationButton() const { return deleteButton_; }

    // Called by the table before it hands out a reused cell.
    virtual void prepareForReuse() {}

    // The table this cell is in (its superview), if any.
    std::shared_ptr<TableView> tableView() const;

    void addSubview(const std::shared_ptr<View>& view) override;
    void insertSubview(const std::shared_ptr<View>& view, int index) override;
    void layoutSubviews() override;
    void touchesBegan(const TouchSet& touches, const Event& event) override;
    void touchesMoved(const TouchSet& touches, const Event& event) override {}
    void touchesEnded(const TouchSet& touches, const Event& event) override;
    void touchesCancelled(const TouchSet& touches, const Event& event) override;
    void drawOverlay(gfx::Canvas& canvas) const override;

    // Set by the table.
    void setSeparator(bool shown, const gfx::Color& color, const EdgeInsets& inset);
    void showDeleteConfirmation(const std::string& title, std::function<void()> onDelete);
    void hideDeleteConfirmation();

private:
    void build();
    void showSelectionBackground();
    View& host();

    TableViewCellStyle style_ = TableViewCellStyle::Default;
    std::string reuseIdentifier_;
    std::shared_ptr<View> wrapper_;
    std::shared_ptr<View> contentView_;
    std::shared_ptr<Label> textLabel_;
    std::shared_ptr<Label> detailTextLabel_;
    std::shared_ptr<ImageView> imageView_;
    std::shared_ptr<View> backgroundView_;
    std::shared_ptr<View> selectedBackgroundView_;
    std::shared_ptr<View> accessoryView_;
    std::shared_ptr<ImageView> disclosure_;
    std::shared_ptr<Button> deleteButton_;
    TableViewCellSelectionStyle selectionStyle_ = TableViewCellSelectionStyle::Default;
    TableViewCellAccessoryType accessoryType_ = TableViewCellAccessoryType::None;
    bool selected_ = false;
    bool highlighted_ = false;
    bool editing_ = false;
    bool separatorShown_ = false;
    gfx::Color separatorColor_;
    EdgeInsets separatorInset_;
};

}  // namespace kit
