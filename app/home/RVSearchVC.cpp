/*
 * Runs the search screen, which switches between an idle look with a hint and an active one with a
 * blurred background and a table of past searches. Search bar callbacks reload the stored history
 * into cacheDataList, filter it into searchDataList and set isSearchState, which decides the list
 * the table reads. A submitted text or a tapped row ends in pushVC, which writes a new query into
 * the shared service and opens the list page. Code that changes either list or isSearchState must
 * call reloadTable, or rows and taps no longer match.
 */
#include "home/RVSearchVC.h"

#include <algorithm>

#include "api/RVClient.h"
#include "api/RVHomeService.h"
#include "foundation/ColorHelpers.h"
#include "foundation/ImageConversion.h"
#include "gfx/Image.h"
#include "home/RVHistoryListCell.h"
#include "home/RVListPageVC.h"
#include "kit/Animation.h"
#include "kit/Application.h"
#include "kit/Button.h"
#include "kit/ImageView.h"
#include "kit/Label.h"
#include "kit/NavigationController.h"
#include "kit/NavigationItem.h"
#include "kit/Screen.h"
#include "kit/SearchBar.h"
#include "kit/TableView.h"
#include "kit/TapGestureRecognizer.h"
#include "kit/TextField.h"
#include "parts/NoNetworkAlert.h"
#include "sys/NumberScan.h"
#include "sys/UserDefaults.h"

namespace ravo {

namespace {

constexpr const char* kHouseBlue = "#3ba5cc";
constexpr const char* kIdleHint = "搜索目的地、主题或产品编号";
// The background takes longer to clear than to blur: 0.2 seconds when search starts, 0.5 when it
// ends.
constexpr double kBlurLevel = 0.5;
constexpr double kShowDuration = 0.2;
constexpr double kHideDuration = 0.5;
constexpr double kSearchBarTop = 20;
constexpr double kSearchBarHeight = 44;

kit::AutoresizingMask fill() {
    return kit::AutoresizingMask::FlexibleWidth | kit::AutoresizingMask::FlexibleHeight;
}

}  // namespace

RVSearchVC::RVSearchVC() {
    setTitle("搜索");
}

void RVSearchVC::loadView() {
    auto root = std::make_shared<kit::View>(kit::Screen::bounds());
    auto background = std::make_shared<kit::ImageView>(root->bounds());
    background->setContentMode(kit::ContentMode::ScaleAspectFill);
    background->setClipsToBounds(true);
    background->setAutoresizingMask(fill());
    root->addSubview(background);

    auto hint = std::make_shared<kit::Label>(kit::Rect(20, 0, root->bounds().width() - 40, 160));
    hint->setText(kIdleHint);
    hint->setFont(gfx::Font::systemFont(15));
    hint->setTextColor(gfx::Color::whiteColor());
    hint->setTextAlignment(gfx::TextAlignment::Center);
    hint->setNumberOfLines(0);
    hint->setAutoresizingMask(kit::AutoresizingMask::FlexibleWidth);
    root->addSubview(hint);

    // Added last, so the table lies over the hint and the background. Its clear colours let the
    // background show through, and showWithHideKeyBoard shows either the table or the hint, not
    // both.
    auto table = std::make_shared<kit::TableView>(root->bounds(), kit::TableViewStyle::Plain);
    table->setAutoresizingMask(fill());
    table->registerClass<RVHistoryListCell>(RVHistoryListCell::kReuseIdentifier);
    table->setSeparatorColor(gfx::Color::white(1, 0.3));
    root->addSubview(table);

    // These members are weak, so the views live only through root; the local pointers keep them
    // alive until setView hands root over.
    bgImageView = background;
    textLabel = hint;
    tableView = table;
    setView(root);
}

void RVSearchVC::viewDidLoad() {
    RVBaseVC::viewDidLoad();
    if (auto background = bgImageView.lock()) background->setImage(getStateImage(false));

    searchBar = std::make_shared<kit::SearchBar>(
        kit::Rect(0, kSearchBarTop, kit::Screen::bounds().width(), kSearchBarHeight));
    navigationItem()->setTitleView(searchBar);
    view()->setBackgroundColor(ColorRGBWithString(kHouseBlue));

    searchBar->setAutocapitalizationType(kit::AutocapitalizationType::None);
    searchBar->setPlaceholder("搜索");
    // A clear image takes the place of the bar's own backdrop.
    searchBar->setBackgroundImage(colorTransformToImage(gfx::Color::clear()));
    // Delegates are passed as weak pointers, because the screen owns the bar and the table and
    // must not be owned by them.
    searchBar->setDelegate(std::weak_ptr<kit::SearchBarDelegate>(kit::sharedOf(this)));
    searchBar->setTintColor(ColorRGBWithString(kHouseBlue));
    searchBar->searchField()->setReturnKeyType(kit::ReturnKeyType::Search);
    // setSearchButton can restyle the cancel button only if it exists among the bar's subviews, so
    // the button is shown just for that call and hidden again before the screen appears.
    searchBar->setShowsCancelButton(true);
    setSearchButton(*searchBar);
    searchBar->setShowsCancelButton(false);

    if (auto table = tableView.lock()) {
        table->setDelegate(std::weak_ptr<kit::TableViewDelegate>(kit::sharedOf(this)));
        table->setDataSource(std::weak_ptr<kit::TableViewDataSource>(kit::sharedOf(this)));
        // The screen opens idle, so the table stays hidden until editing begins.
        table->setHidden(true);
        table->setBackgroundColor(gfx::Color::clear());
        setFootTableView(*table);
    }
    initWithData();
}

void RVSearchVC::viewWillAppear(bool animated) {
    RVBaseVC::viewWillAppear(animated);
    kit::Application::shared().setStatusBarStyle(kit::StatusBarStyle::Default);
}

void RVSearchVC::viewDidLayoutSubviews() {
    RVBaseVC::viewDidLayoutSubviews();
    // Zero insets and margins let the separators run the full width; willDisplayCell sets them
    // again as rows come up.
    if (auto table = tableView.lock()) {
        table->setSeparatorInset({0, 0, 0, 0});
        table->setLayoutMargins({0, 0, 0, 0});
    }
    if (auto hint = textLabel.lock()) {
        kit::Rect frame = hint->frame();
        // Leaves one third of the free height above the hint: in a view 568 high with a hint of
        // 160, y is (568 - 160) / 3 = 136.
        frame.origin.y = (view()->bounds().height() - frame.height()) / 3;
        hint->setFrame(frame);
    }
}

// Returns to the stored history and drops the old matches. It leaves isSearchState alone, so
// callers set that themselves.
void RVSearchVC::initWithData() {
    cacheDataList = sys::UserDefaults::standard().stringArrayForKey(kHistoryKey);
    searchDataList.clear();
}

std::string RVSearchVC::backgroundImageName() {
    const kit::Rect screen = kit::Screen::bounds();
    const double scale = kit::Screen::scale();
    // Two screen heights share the width 320, so the pixel size decides: 320 by 480 at scale 2 is
    // 640 by 960 and takes the first picture, while 320 by 568 takes the second.
    if (screen.width() == 320) {
        const bool iphone4Mode = screen.width() * scale == 640 && screen.height() * scale == 960;
        return iphone4Mode ? "bg-iphone4-640x960.jpg" : "bg-iphone5-640x1136.jpg";
    }
    if (screen.width() == 375) return "bg-iphone6-750x1334.jpg";
    // The fallback for all remaining widths, not just one screen size.
    return "bg-plus-1080x1920.jpg";
}

std::shared_ptr<gfx::Image> RVSearchVC::getStateImage(bool blurred) {
    const std::string name = backgroundImageName();
    if (!blurred) return gfx::Image::named(name);
    // Blurred once and kept: every activation shows the same picture.
    static std::string keptName;
    // A single picture is kept, under the name it was made from; another name replaces it. Being
    // static, it is shared by all search screens and outlives them.
    static std::shared_ptr<gfx::Image> kept;
    if (!kept || keptName != name) {
        kept = blurryImage(gfx::Image::named(name), kBlurLevel);
        keptName = name;
    }
    return kept;
}

void RVSearchVC::setSearchButton(kit::SearchBar& bar) {
    if (bar.subviews().empty()) return;
    // The cancel button has no accessor used here, so it is looked up among the children of the
    // bar's first subview, from the back, and the last kit::Button wins. If there is none, the bar
    // keeps its own look. This depends on how the bar nests its views.
    const auto& inner = bar.subviews().front()->subviews();
    auto last = std::find_if(inner.rbegin(), inner.rend(),
                             [](const auto& view) { return kit::isKindOf<kit::Button>(view.get()); });
    if (last == inner.rend()) return;
    auto button = std::static_pointer_cast<kit::Button>(*last);
    button->setTitle("取消", kit::ControlState::Normal);
    button->titleLabel()->setFont(gfx::Font::systemFont(15));
    button->setBackgroundColor(gfx::Color::clear());
    button->setTitleColor(ColorRGBWithString(kHouseBlue), kit::ControlState::Normal);
}

void RVSearchVC::setFootTableView(kit::TableView& table) {
    // The footer starts with no height; reloadTable stretches it, and only then can it receive
    // taps.
    auto footer = std::make_shared<kit::View>(kit::Rect(0, 0, table.bounds().width(), 0));
    footer->setBackgroundColor(gfx::Color::clear());
    footer->addGestureRecognizer(std::make_shared<kit::TapGestureRecognizer>([weak = kit::weakOf(this)] {
        if (auto self = weak.lock()) self->tapView();
    }));
    table.setTableFooterView(footer);
}

// The one switch between the two looks: true for active, false for idle. It leaves the bar's text
// and both lists alone, so callers that want an empty field clear it themselves.
void RVSearchVC::showWithHideKeyBoard(bool show) {
    auto background = bgImageView.lock();
    auto hint = textLabel.lock();
    auto table = tableView.lock();
    if (show) {
        // The block captures local variables by reference, so it relies on animate running it
        // before this method returns.
        kit::Animation::animate(kShowDuration, [&] {
            if (background) background->setImage(getStateImage(true));
        });
        searchBar->setShowsCancelButton(true);
        searchBar->setShowsCancelButton(true, true);
        if (hint) hint->setHidden(true);
        if (table) table->setHidden(false);
        return;
    }
    kit::Animation::animate(kHideDuration, [&] {
        if (background) background->setImage(getStateImage(false));
    });
    searchBar->setShowsCancelButton(false, true);
    // Gives up the keyboard together with the cancel button, so each way back to idle also ends
    // editing.
    searchBar->resignFirstResponder();
    if (hint) hint->setHidden(false);
    if (table) table->setHidden(true);
}

void RVSearchVC::pushVC(const std::string& text) {
    if (!service) return;
    auto page = std::make_shared<RVListPageVC>(service);
    // A fresh model replaces the whole previous query, so no filter or sort order from an earlier
    // list carries over. The page was given the same service, so the model has to be in place
    // before the push makes it load.
    RVListPgeModel query;
    query.destination = text;
    query.isSearch = true;
    // A text that starts with a non-zero number is a product number ("123", "12abc").
    query.isProductSearch = sys::intValue(text) != 0;
    query.city = RVClient::shareInstance()->startCity;
    query.travelClassID = "0";
    service->listPageModel = query;
    page->setHidesBottomBarWhenPushed(true);
    if (auto navigation = navigationController()) navigation->pushViewController(page, true);
}

void RVSearchVC::tapView() {
    searchBar->setText("");
    showWithHideKeyBoard(false);
}

bool RVSearchVC::searchBarShouldBeginEditing(kit::SearchBar& bar) {
    setSearchButton(bar);
    return true;
}

void RVSearchVC::searchBarTextDidBeginEditing(kit::SearchBar& bar) {
    // Editing starts on the full history, not on matches left from an earlier search.
    isSearchState = false;
    initWithData();
    reloadTable();
    setSearchButton(bar);
    showWithHideKeyBoard(true);
}

void RVSearchVC::textDidChange(kit::SearchBar& bar, const std::string& searchText) {
    // The history is read again before filtering, so each keystroke searches the complete stored
    // list and not the last matches: going from "ab" back to "a" can bring entries back.
    initWithData();
    isSearchState = !bar.text().empty();
    searchDataList = RVHomeService::searchDataList(searchText, cacheDataList);
    reloadTable();
}

void RVSearchVC::searchBarSearchButtonClicked(kit::SearchBar& bar) {
    initWithData();
    isSearchState = true;
    const std::string text = bar.text();
    // The text is compared with the history just reloaded, so a repeated search adds no second
    // entry and causes no write.
    if (!RVHomeService::isContentDatas(text, cacheDataList)) {
        cacheDataList.push_back(text);
        storeHistory();
    }
    reloadTable();
    pushVC(text);
}

void RVSearchVC::searchBarCancelButtonClicked(kit::SearchBar& bar) {
    bar.setText("");
    showWithHideKeyBoard(false);
}

int RVSearchVC::numberOfRowsInSection(kit::TableView&, int) {
    // The extra row clears the history: with 3 matches there are 4 rows, and row 3 is that one. It
    // is present even with no match, but not in the plain history list.
    if (isSearchState) return static_cast<int>(searchDataList.size()) + 1;
    return static_cast<int>(cacheDataList.size());
}

std::shared_ptr<kit::TableViewCell> RVSearchVC::cellForRowAtIndexPath(kit::TableView& table,
                                                                      const kit::IndexPath& indexPath) {
    auto cell = table.dequeueReusableCellWithIdentifier(RVHistoryListCell::kReuseIdentifier, indexPath);
    cell->setBackgroundColor(gfx::Color::clear());
    cell->contentView()->setBackgroundColor(gfx::Color::clear());
    auto row = std::dynamic_pointer_cast<RVHistoryListCell>(cell);
    if (!row) return cell;
    const auto& list = isSearchState ? searchDataList : cacheDataList;
    const auto index = static_cast<std::size_t>(indexPath.row);
    if (index < list.size()) {
        // The cell shows either an entry or the clearing row; index equal to the list's size is
        // the extra row counted by numberOfRowsInSection.
        row->showEntry(list[index]);
    } else {
        row->showClearing();
    }
    return cell;
}

void RVSearchVC::willDisplayCell(kit::TableView& table, kit::TableViewCell&, const kit::IndexPath&) {
    table.setSeparatorInset({0, 0, 0, 0});
    table.setLayoutMargins({0, 0, 0, 0});
}

void RVSearchVC::didSelectRowAtIndexPath(kit::TableView&, const kit::IndexPath& indexPath) {
    const auto index = static_cast<std::size_t>(indexPath.row);
    // Handled before the range check below, which would reject this index, and before the network
    // check, since clearing needs no connection.
    if (isSearchState && index == searchDataList.size()) {
        // The entire history goes, not just the entries that matched.
        cacheDataList.clear();
        storeHistory();
        reloadTable();
        return;
    }
    const auto& list = isSearchState ? searchDataList : cacheDataList;
    if (indexPath.row < 0 || index >= list.size()) return;
    if (!RVClient::shareInstance()->isNetworkActive()) {
        showNoNetworkAlert();
        return;
    }
    // Copied, so the text no longer depends on the list while the screen goes back to idle.
    const std::string text = list[index];
    showWithHideKeyBoard(false);
    pushVC(text);
}

void RVSearchVC::scrollViewDidScroll(kit::ScrollView& scrollView) {
    // Only scrolling in the history table ends typing. The lists and isSearchState aren't touched
    // here, so this method leaves the rows as they were.
    if (&scrollView != tableView.lock().get()) return;
    searchBar->setText("");
    searchBar->resignFirstResponder();
}

void RVSearchVC::touchesBegan(const kit::TouchSet&, const kit::Event&) {
    showWithHideKeyBoard(false);
}

void RVSearchVC::reloadTable() {
    auto table = tableView.lock();
    if (!table) return;
    table->reloadData();
    // The footer takes the room under the rows, so a tap there returns to idle.
    if (const auto& footer = table->tableFooterView()) {
        // The content height includes the footer, so its present height is taken off first. With a
        // table 500 high and content 300 including a footer of 100, the rows take 200 and the
        // footer becomes 300; rows taller than the table give 0.
        const double rows = table->contentSize().height - footer->frame().height();
        kit::Rect frame = footer->frame();
        frame.size = {table->bounds().width(), std::max(0.0, table->bounds().height() - rows)};
        footer->setFrame(frame);
        // Set again so that the table takes up the footer's new height.
        table->setTableFooterView(footer);
    }
}

// Writes cacheDataList as a whole, so callers change that list first; what they removed is gone
// from the store too.
void RVSearchVC::storeHistory() {
    auto& defaults = sys::UserDefaults::standard();
    defaults.setStringArray(kHistoryKey, cacheDataList);
    defaults.synchronize();
}

}  // namespace ravo
