#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>

#include "kit/TableViewCell.h"
#include "kit/TableViewDataSource.h"
#include "kit/TableViewDelegate.h"
#include "kit/TextFieldDelegate.h"

namespace kit {
class Button;
class TableView;
}  // namespace kit

namespace ravo {

// What the gift-card row hands on to its screen: its two buttons and every text field's events.
class PayCellDelegate : public kit::TextFieldDelegate {
public:
    // "验证": validate the card (the button's tag is the row number × 10).
    virtual void doSurePress(kit::Button& sender) = 0;
    // "确认": accept the amount.
    virtual void payAddress(kit::Button& sender) = 0;
    virtual void cancleAddress(long) {}
};

// The card row of the gift-card screen: an inner table of four rows (card number; the three-part
// password with the grid positions asked for and "验证"; the balance; the amount with "确认"),
// showing the values of `payDic`. It keeps no values of its own: the screen rebuilds it.
class PayCell : public kit::TableViewCell, public kit::TableViewDataSource, public kit::TableViewDelegate {
public:
    using Values = std::map<std::string, std::string>;

    PayCell(kit::TableViewCellStyle style, const std::string& reuseIdentifier, std::uint64_t row);
    // A new cell with its inner table wired to it.
    static std::shared_ptr<PayCell> initWithStyle(kit::TableViewCellStyle style, const std::string& reuseIdentifier,
                                                  std::uint64_t row);

    std::shared_ptr<PayCellDelegate> Delegate() const { return delegate_.lock(); }
    void setDelegate(const std::weak_ptr<PayCellDelegate>& delegate) { delegate_ = delegate; }
    void setPayDic(const Values& values) { payDic = values; }

    void doSurePress(kit::Button& sender);
    void payAddress(kit::Button& sender);
    void cancleAddress(long value);

    int numberOfRowsInSection(kit::TableView& table, int section) override { return 4; }
    std::optional<double> heightForRowAtIndexPath(kit::TableView& table, const kit::IndexPath& indexPath) override;
    std::shared_ptr<kit::TableViewCell> cellForRowAtIndexPath(kit::TableView& table,
                                                              const kit::IndexPath& indexPath) override;

    std::shared_ptr<kit::TableView> payTableView;
    std::uint64_t nRow = 0;
    Values payDic;

    // Tags of the row numbered n.
    static long cardTag(std::uint64_t n) { return static_cast<long>(n) * 100 + 1; }
    static long passwordTag(std::uint64_t n, int part) { return static_cast<long>(n) * 100 + 1 + part; }
    static long amountTag(std::uint64_t n) { return static_cast<long>(n) * 100 + 5; }
    static long positionTag(std::uint64_t n, int part) { return static_cast<long>(n) * 100 + 10 + part; }
    static long validateTag(std::uint64_t n) { return static_cast<long>(n) * 10; }
    static long acceptTag(std::uint64_t n) { return static_cast<long>(n); }

private:
    std::string value(const std::string& key) const;
    std::weak_ptr<PayCellDelegate> delegate_;
};

}  // namespace ravo
