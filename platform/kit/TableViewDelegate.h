/*
 * Lets an object adjust a table's heights, section views and delete button, and hear about rows
 * being displayed and selected. Each method has a default, so an implementer overrides only what
 * it needs. It extends the scroll view delegate, so one object can take both scrolling and row
 * callbacks.
 */
#pragma once

#include <memory>
#include <optional>
#include <string>

#include "kit/IndexPath.h"
#include "kit/ScrollViewDelegate.h"
#include "kit/TableViewCell.h"

namespace kit {

class TableView;
class View;

// Optional answers are std::optional: none means the table's default (rowHeight, the section
// header and footer heights).
class TableViewDelegate : public ScrollViewDelegate {
public:
    // An empty optional differs from zero: 0 is an actual height, while nullopt leaves the choice
    // to the table.
    virtual std::optional<double> heightForRowAtIndexPath(TableView& tableView, const IndexPath& indexPath) {
        return std::nullopt;
    }
    // Screens may answer it; the table always asks the real heights.
    virtual std::optional<double> estimatedHeightForRowAtIndexPath(TableView& tableView,
                                                                   const IndexPath& indexPath) {
        return std::nullopt;
    }
    virtual std::optional<double> heightForHeaderInSection(TableView& tableView, int section) {
        return std::nullopt;
    }
    virtual std::optional<double> heightForFooterInSection(TableView& tableView, int section) {
        return std::nullopt;
    }
    // The base answer is null, meaning this delegate supplies no view of its own.
    virtual std::shared_ptr<View> viewForHeaderInSection(TableView& tableView, int section) {
        return nullptr;
    }
    virtual std::shared_ptr<View> viewForFooterInSection(TableView& tableView, int section) {
        return nullptr;
    }
    virtual void willDisplayCell(TableView& tableView, TableViewCell& cell, const IndexPath& indexPath) {}
    virtual void didEndDisplayingCell(TableView& tableView, TableViewCell& cell, const IndexPath& indexPath) {
    }
    virtual void didSelectRowAtIndexPath(TableView& tableView, const IndexPath& indexPath) {}
    virtual void didDeselectRowAtIndexPath(TableView& tableView, const IndexPath& indexPath) {}
    // Delete is the default style, but whether a row can be edited at all is a separate question,
    // put to the data source's canEditRowAtIndexPath.
    virtual TableViewCellEditingStyle editingStyleForRowAtIndexPath(TableView& tableView,
                                                                    const IndexPath& indexPath) {
        return TableViewCellEditingStyle::Delete;
    }
    virtual std::string titleForDeleteConfirmationButtonForRowAtIndexPath(TableView& tableView,
                                                                          const IndexPath& indexPath) {
        // The default title is the Chinese word for "delete"; override this to show another
        // language.
        return "删除";
    }
};

}  // namespace kit
