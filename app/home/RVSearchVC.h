#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "kit/SearchBarDelegate.h"
#include "kit/TableViewDataSource.h"
#include "kit/TableViewDelegate.h"
#include "parts/RVBaseVC.h"

namespace gfx {
class Image;
}

namespace kit {
class ImageView;
class Label;
class SearchBar;
class TableView;
}  // namespace kit

namespace ravo {

class RVHomeService;

// The search screen, root of the second tab (scene "searchVC" of the storyboard "RVSearchSB").
// A search bar in the navigation bar; while it is active the screen shows, over a blurred
// picture, the local search history or the entries matching the typed text (by text or by
// pinyin) with a clearing row, and opens the product list in search mode for a keyword. The
// history lives in the user defaults ("searchCacheData"), oldest first, without duplicates;
// the screen sends no request of its own.
class RVSearchVC : public RVBaseVC,
                   public kit::SearchBarDelegate,
                   public kit::TableViewDataSource,
                   public kit::TableViewDelegate {
public:
    RVSearchVC();

    // Set by the tab bar before the view loads; carries the query to the list page.
    void setService(const std::shared_ptr<RVHomeService>& service) { this->service = service; }
    std::shared_ptr<RVHomeService> service;

    std::weak_ptr<kit::ImageView> bgImageView;
    std::shared_ptr<kit::SearchBar> searchBar;
    // The idle hint.
    std::weak_ptr<kit::Label> textLabel;
    std::weak_ptr<kit::TableView> tableView;
    std::vector<std::string> cacheDataList;
    std::vector<std::string> searchDataList;
    // Whether the table lists the suggestions and the clearing row rather than the history.
    bool isSearchState = false;

    // The scene: background picture, idle hint and the table with its row prototype.
    void loadView() override;
    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void viewDidLayoutSubviews() override;
    kit::StatusBarStyle preferredStatusBarStyle() const override { return kit::StatusBarStyle::Default; }
    bool prefersStatusBarHidden() const override { return false; }

    // Reads the history again and empties the suggestions.
    void initWithData();
    // The background picture for the screen size, blurred when asked.
    static std::shared_ptr<gfx::Image> getStateImage(bool blurred);
    // The bundle name of the background picture for the main screen.
    static std::string backgroundImageName();
    // Restyles the bar's cancel button: "取消" in the house blue, 15 points, clear background.
    static void setSearchButton(kit::SearchBar& searchBar);
    // An empty, clear footer under the rows; a tap on it returns to idle.
    void setFootTableView(kit::TableView& table);
    // Active (blurred picture, table, cancel button) or idle (plain picture, hint, no keyboard).
    void showWithHideKeyBoard(bool show);
    // Opens the list page in search mode for the text.
    void pushVC(const std::string& text);
    void tapView();

    // Search bar.
    bool searchBarShouldBeginEditing(kit::SearchBar& bar) override;
    void searchBarTextDidBeginEditing(kit::SearchBar& bar) override;
    void textDidChange(kit::SearchBar& bar, const std::string& searchText) override;
    void searchBarSearchButtonClicked(kit::SearchBar& bar) override;
    void searchBarCancelButtonClicked(kit::SearchBar& bar) override;

    // Table.
    int numberOfRowsInSection(kit::TableView& table, int section) override;
    std::shared_ptr<kit::TableViewCell> cellForRowAtIndexPath(kit::TableView& table,
                                                              const kit::IndexPath& indexPath) override;
    void willDisplayCell(kit::TableView& table, kit::TableViewCell& cell,
                         const kit::IndexPath& indexPath) override;
    void didSelectRowAtIndexPath(kit::TableView& table, const kit::IndexPath& indexPath) override;
    void scrollViewDidScroll(kit::ScrollView& scrollView) override;

    // A touch on the screen's own view returns to idle; the text stays.
    void touchesBegan(const kit::TouchSet& touches, const kit::Event& event) override;

    static constexpr const char* kHistoryKey = "searchCacheData";

private:
    void reloadTable();
    void storeHistory();
};

}  // namespace ravo
