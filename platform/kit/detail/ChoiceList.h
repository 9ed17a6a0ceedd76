#pragma once

#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "kit/TableViewDataSource.h"
#include "kit/TableViewDelegate.h"

namespace gfx {
class Image;
}

// Internal to kit: the list the system pickers show (photos, people, a person's numbers).
namespace kit::detail {

// A table of plain rows (a text, a detail text, a picture, a check mark) with an optional footer
// text, telling `onSelect` the index of a tapped row. Held by the screen showing it.
class ChoiceList : public TableViewDataSource, public TableViewDelegate {
public:
    struct Row {
        std::string text{};
        std::string detail{};
        std::shared_ptr<const gfx::Image> image{};
        bool checked = false;
    };

    static std::shared_ptr<ChoiceList> create(std::function<void(std::size_t)> onSelect,
                                              double rowHeight = 44);
    // The picture's centred square as a `side`-point square (at the screen's scale), for a row.
    static std::shared_ptr<const gfx::Image> thumbnail(const gfx::Image& picture, double side);

    const std::shared_ptr<TableView>& tableView() const { return table_; }
    const std::vector<Row>& rows() const { return rows_; }
    void setRows(std::vector<Row> rows);
    void setFooterText(const std::string& text);

    int numberOfRowsInSection(TableView& tableView, int section) override;
    std::shared_ptr<TableViewCell> cellForRowAtIndexPath(TableView& tableView,
                                                         const IndexPath& indexPath) override;
    void didSelectRowAtIndexPath(TableView& tableView, const IndexPath& indexPath) override;

private:
    explicit ChoiceList(std::function<void(std::size_t)> onSelect) : onSelect_(std::move(onSelect)) {}

    std::function<void(std::size_t)> onSelect_;
    std::shared_ptr<TableView> table_;
    std::vector<Row> rows_;
};

}  // namespace kit::detail
