#pragma once

#include <memory>
#include <string>
#include <vector>

#include "kit/Object.h"

namespace kit {

class BarButtonItem;
class View;

// What a navigation bar shows for one screen: the title or a title view, the items on either
// side, and the back item the next screen's back control takes its title from. A left item
// replaces the back control; an empty custom view (0 x 0) hides it.
class NavigationItem : public Object {
public:
    explicit NavigationItem(const std::string& title = {}) : title_(title) {}

    const std::string& title() const { return title_; }
    void setTitle(const std::string& title);
    const std::shared_ptr<View>& titleView() const { return titleView_; }
    void setTitleView(const std::shared_ptr<View>& view);
    const std::shared_ptr<BarButtonItem>& backBarButtonItem() const { return backItem_; }
    void setBackBarButtonItem(const std::shared_ptr<BarButtonItem>& item);
    bool hidesBackButton() const { return hidesBackButton_; }
    void setHidesBackButton(bool hides, bool animated = false);

    std::shared_ptr<BarButtonItem> leftBarButtonItem() const;
    void setLeftBarButtonItem(const std::shared_ptr<BarButtonItem>& item, bool animated = false);
    const std::vector<std::shared_ptr<BarButtonItem>>& leftBarButtonItems() const { return left_; }
    void setLeftBarButtonItems(const std::vector<std::shared_ptr<BarButtonItem>>& items,
                               bool animated = false);
    std::shared_ptr<BarButtonItem> rightBarButtonItem() const;
    void setRightBarButtonItem(const std::shared_ptr<BarButtonItem>& item, bool animated = false);
    const std::vector<std::shared_ptr<BarButtonItem>>& rightBarButtonItems() const { return right_; }
    void setRightBarButtonItems(const std::vector<std::shared_ptr<BarButtonItem>>& items,
                                bool animated = false);

    // The bar showing this item, told about changes.
    void setHost(const std::weak_ptr<View>& host) { host_ = host; }

private:
    void changed();

    std::string title_;
    std::shared_ptr<View> titleView_;
    std::shared_ptr<BarButtonItem> backItem_;
    std::vector<std::shared_ptr<BarButtonItem>> left_;
    std::vector<std::shared_ptr<BarButtonItem>> right_;
    bool hidesBackButton_ = false;
    std::weak_ptr<View> host_;
};

}  // namespace kit
