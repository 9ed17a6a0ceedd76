/*
 * Answers a table's questions about its contents: how many sections and rows, which cell, which
 * titles and which edits. Only the row count and the cell must be implemented; the defaults give
 * one section, no titles and no editable rows. The table is passed to each call, so one object can
 * serve several tables.
 */
#pragma once

#include <memory>
#include <optional>
#include <string>

#include "kit/IndexPath.h"
#include "kit/TableViewCell.h"

namespace kit {

class TableView;

class TableViewDataSource {
public:
    virtual ~TableViewDataSource() = default;
    virtual int numberOfSectionsInTableView(TableView& tableView) { return 1; }
    virtual int numberOfRowsInSection(TableView& tableView, int section) = 0;
    virtual std::shared_ptr<TableViewCell> cellForRowAtIndexPath(TableView& tableView,
                                                                 const IndexPath& indexPath) = 0;
    virtual std::optional<std::string> titleForHeaderInSection(TableView& tableView, int section) {
        return std::nullopt;
    }
    virtual std::optional<std::string> titleForFooterInSection(TableView& tableView, int section) {
        return std::nullopt;
    }
    // Rows that answer yes offer the delete button when swiped.
    virtual bool canEditRowAtIndexPath(TableView& tableView, const IndexPath& indexPath) { return false; }
    // Does nothing by default; a source with editable rows overrides it to change its data.
    virtual void commitEditingStyle(TableView& tableView, TableViewCellEditingStyle style,
                                    const IndexPath& indexPath) {}
};

}  // namespace kit
