// The list page's interface file, title, bottom bar with its three sheets, and the price
// comparison with its one-time hint.
#include "api/RVHomeService.h"
#include "foundation/ColorHelpers.h"
#include "foundation/EventHooks.h"
#include "gfx/Image.h"
#include "home/ListPageTexts.h"
#include "home/RVDestinationPicker.h"
#include "home/RVListPagePicker.h"
#include "home/RVListPageSortPicker.h"
#include "home/RVListPageVC.h"
#include "home/RVVertical.h"
#include "kit/BarButtonItem.h"
#include "kit/Button.h"
#include "kit/ImageView.h"
#include "kit/Label.h"
#include "kit/NavigationItem.h"
#include "kit/Nib.h"
#include "kit/Screen.h"
#include "kit/ScrollView.h"
#include "kit/TapGestureRecognizer.h"
#include "kit/Window.h"
#include "parts/AppWindow.h"
#include "sys/NumberScan.h"
#include "sys/UserDefaults.h"

namespace ravo {

namespace {

constexpr const char* kNibName = "RVListPageVC";
constexpr const char* kScreenName = "线路列表页";
constexpr double kBarHeight = 50;
// These tags are the only link between a button and its case in onclickFootBar, whose switch
// ignores a tag it doesn't list.
constexpr long kDestinationTag = 100;
constexpr long kFilterTag = 101;
constexpr long kSortTag = 102;
const char* const kOpenColor = "#3ba5cc";
const char* const kClosedColor = "#666666";

struct FootButton {
    long tag;
    const char* title;
    const char* arrow;
};
// The order here is a contract with buildPage, which hands entries 0, 1 and 2 to the btnAll,
// btnSearch and btnPrice outlets by index. If two rows were swapped, a tap would open one sheet
// and recolour another button. The arrow names end in _unchecked, the same images setFootButton
// picks for a closed sheet.
const FootButton kFootButtons[] = {{kDestinationTag, "目的地", "icon_pro_list_destination_unchecked"},
                                   {kFilterTag, "筛选", "icon_pro_list_search_unchecked"},
                                   {kSortTag, "排序", "icon_pro_list_sort_unchecked"}};

// Unset and empty count alike as no text.
bool hasText(const std::optional<std::string>& text) {
    return text && !text->empty();
}

// The interface file: the pager under a bottom bar of three titled buttons with their arrows,
// split by two separators.
kit::Nib::Objects buildPage(const std::shared_ptr<kit::Object>& owner) {
    const kit::Rect screen = kit::Screen::bounds();
    auto root = std::make_shared<kit::View>(screen);
    root->setBackgroundColor(gfx::Color::whiteColor());
    auto pager = std::make_shared<kit::ScrollView>(screen);
    pager->setPagingEnabled(true);
    pager->setShowsHorizontalScrollIndicator(false);
    pager->setShowsVerticalScrollIndicator(false);
    root->addSubview(pager);
    // On a screen 640 points high the bar starts at 640 - 50 = 590. The flexible top margin keeps
    // it at the bottom edge when the root view is resized.
    auto bar =
        std::make_shared<kit::View>(kit::Rect(0, screen.height() - kBarHeight, screen.width(), kBarHeight));
    bar->setAutoresizingMask(kit::AutoresizingMask::FlexibleTopMargin | kit::AutoresizingMask::FlexibleWidth);
    root->addSubview(bar);

    // An owner of another class gives a null page: the views are still built, but no outlet is set
    // and button taps find nothing to call.
    auto page = std::dynamic_pointer_cast<RVListPageVC>(owner);
    std::vector<std::shared_ptr<kit::Button>> buttons;
    std::vector<std::shared_ptr<kit::ImageView>> arrows;
    for (const FootButton& entry : kFootButtons) {
        // Buttons start with an empty frame, because their widths depend on the kind of query;
        // layoutBottomBar places them and their arrows.
        auto button = std::make_shared<kit::Button>(kit::Rect(), kit::ButtonType::Custom);
        button->setTag(entry.tag);
        button->setTitle(entry.title, kit::ControlState::Normal);
        button->setTitleColor(ColorRGBWithString(kClosedColor), kit::ControlState::Normal);
        button->titleLabel()->setFont(gfx::Font::systemFont(14));
        // The handler holds the page weakly, since the page comes to own this view tree and a
        // strong pointer would close an ownership cycle. The downcast holds because this target is
        // added to a kit::Button and nothing else.
        button->addTarget(kit::ControlEvent::TouchUpInside,
                          [weak = std::weak_ptr(page)](kit::Control& sender) {
                              if (auto self = weak.lock())
                                  self->onclickFootBar(static_cast<const kit::Button&>(sender));
                          });
        bar->addSubview(button);
        auto arrow = std::make_shared<kit::ImageView>(gfx::Image::named(entry.arrow));
        arrow->setContentMode(kit::ContentMode::ScaleAspectFit);
        bar->addSubview(arrow);
        buttons.push_back(button);
        arrows.push_back(arrow);
    }
    // On a screen 360 points wide the separators stand at 120 and 240, each 50 - 20 = 30 high with
    // 10 points free above and below. The three-button layout counts on these positions and
    // doesn't set them again.
    auto line1 = std::make_shared<RVVertical>(kit::Rect(screen.width() / 3, 10, 1, kBarHeight - 20));
    auto line2 = std::make_shared<RVVertical>(kit::Rect(2 * screen.width() / 3, 10, 1, kBarHeight - 20));
    bar->addSubview(line1);
    bar->addSubview(line2);

    // The button and arrow outlets are read back through weak pointers, so it is the tree under
    // root that keeps those views alive.
    if (page) {
        page->myScrollView = pager;
        page->viewWIthFooter = bar;
        page->btnAll = buttons[0];
        page->btnSearch = buttons[1];
        page->btnPrice = buttons[2];
        page->imageAll = arrows[0];
        page->imageSearch = arrows[1];
        page->imagePrice = arrows[2];
        page->line1 = line1;
        page->line2 = line2;
    }
    return kit::Nib::Objects{root};
}

// A button across its share of the bar, its arrow at the right of that share.
void placeFootButton(const std::weak_ptr<kit::Button>& weakButton,
                     const std::weak_ptr<kit::ImageView>& weakArrow, double x, double width) {
    if (auto button = weakButton.lock()) button->setFrame(kit::Rect(x, 0, width, kBarHeight));
    // With x 120 and width 120 the arrow starts at 120 + 120 - 24 = 216 and ends at 226, 14 points
    // short of the share's right edge; (50 - 8) / 2 = 21 centres it vertically.
    if (auto arrow = weakArrow.lock())
        arrow->setFrame(kit::Rect(x + width - 24, (kBarHeight - 8) / 2, 10, 8));
}

// The three sheets have differently named hide methods, so the caller passes the way to close one.
// A null sheet or one that isn't showing is left alone, which spares it a second close.
template <class Sheet, class Close>
void closeIfShown(const std::shared_ptr<Sheet>& sheet, Close close) {
    if (sheet && sheet->showState) close(*sheet);
}

}  // namespace

// Only ties buildPage to the name; the views are built when the interface file is loaded, so this
// has to run before the first list page loads its view.
void RVListPageVC::registerNib() {
    kit::Nib::registerNib(kNibName, buildPage);
}

// Needs service to be set already. Until this has run, onclickFootBar finds null sheets and
// ignores taps.
void RVListPageVC::buildSheets() {
    destinationPicker = RVDestinationPicker::initWithService(service);
    listPagePicker = RVListPagePicker::initWithService(service);
    listSortPicker = RVListPageSortPicker::initWithService(service);
}

void RVListPageVC::layoutBottomBar() {
    const double width = kit::Screen::applicationFrame().width();
    const auto& query = service->listPageModel;
    // A search has no destination to switch, so the bar drops to two halves: at width 360 the
    // filter button takes 0 to 180 and the sort button 180 to 360.
    if (query.isSearch || query.isProductSearch) {
        // The explicit conversions give the braced list a single element type, so one loop can
        // hide a button, an image view and a separator.
        for (const auto& hidden :
             {std::weak_ptr<kit::View>(btnAll), std::weak_ptr<kit::View>(imageAll), line1}) {
            if (auto view = hidden.lock()) view->setHidden(true);
        }
        placeFootButton(btnSearch, imageSearch, 0, width / 2);
        placeFootButton(btnPrice, imagePrice, width / 2, width / 2);
        // Of the two separators line2 is the one kept, moved from two thirds to the middle between
        // the remaining buttons.
        if (auto line = line2.lock()) line->setFrame(kit::Rect(width / 2, 10, 1, kBarHeight - 20));
        return;
    }
    placeFootButton(btnAll, imageAll, 0, width / 3);
    placeFootButton(btnSearch, imageSearch, width / 3, width / 3);
    placeFootButton(btnPrice, imagePrice, 2 * width / 3, width / 3);
}

void RVListPageVC::setTitleTextView() {
    // The text is computed anew on each call, so this must be called again after a change to the
    // destination or to isNationwide.
    lblTitle->setText(getDetinationStr());
    lblTitle->setFrame(kit::Rect(0, 0, 180, 44));
}

void RVListPageVC::setDetination() {
    auto button = btnAll.lock();
    // The title depends on the travel class; when there is none for it, the button keeps the one
    // it has.
    const auto title = destinationButtonTitle(service->listPageModel.travelClassID);
    if (button && title) button->setTitle(*title, kit::ControlState::Normal);
}

void RVListPageVC::creatRightBtn() {
    // The comparison button is offered just for travel class 1 with a destination to compare. An
    // unset class is scanned as empty text.
    if (sys::intValue(service->listPageModel.travelClassID.value_or("")) != 1 || getDetinationStr().empty())
        return;
    // The button is held by the page as rightBtn, so its action must not own the page in turn.
    setRightButtonWithTitle("", gfx::Image::named("btn_listpage_right"), nullptr, nullptr, nullptr,
                            [weak = kit::weakOf(this)] {
                                if (auto self = weak.lock()) self->tapRight();
                            });
}

void RVListPageVC::setRightButtonWithTitle(const std::string& title, const ImagePtr& image,
                                           const ImagePtr& highlightedImage, const ImagePtr& bgImg,
                                           const ImagePtr& highlightedBgImage, Action action) {
    const kit::Rect frame(12, 0, 35, 35);
    rightBtn = std::make_shared<kit::Button>(frame);
    rightBtn->setTitle(title, kit::ControlState::Normal);
    rightBtn->titleLabel()->setFont(gfx::Font::boldSystemFont(14));
    rightBtn->setAdjustsImageWhenHighlighted(true);
    rightBtn->setImage(image, kit::ControlState::Normal);
    rightBtn->setImage(highlightedImage, kit::ControlState::Highlighted);
    rightBtn->setBackgroundImage(bgImg, kit::ControlState::Normal);
    rightBtn->setBackgroundImage(highlightedBgImage, kit::ControlState::Highlighted);
    rightBtn->addTarget(kit::ControlEvent::TouchUpInside, std::move(action));
    // The bar item takes a plain view, so the button is wrapped in a container, and rightBtn keeps
    // it reachable afterwards.
    auto container = std::make_shared<kit::View>(frame);
    container->addSubview(rightBtn);
    auto item = std::make_shared<kit::BarButtonItem>(container);
    item->setBackgroundVerticalPositionAdjustment(0, kit::BarMetrics::Default);
    navigationItem()->setRightBarButtonItem(item);
}

void RVListPageVC::tapRight() {
    sendEventWithName("线路列表页_比价", kScreenName);
    // The sort order and isNationwide are both set before refresh, so the request and the rows it
    // brings are made with the new state. cellForRowAtIndexPath passes isNationwide on to each
    // cell it fills.
    service->listPageModel.orderBy = 2;
    // The comparison is offered once: the button goes away here, and destinationChosen doesn't
    // bring it back while isNationwide is true.
    navigationItem()->setRightBarButtonItem(nullptr);
    isNationwide = true;
    setTitleTextView();
    refresh();
}

void RVListPageVC::showVuRev() {
    const auto& query = service->listPageModel;
    // Checked before any flag is written, so a page that doesn't qualify leaves the one-time hint
    // unused for a later one that does.
    if (query.travelClassID != "1" || !hasText(query.destination)) return;
    auto& defaults = sys::UserDefaults::standard();
    // Two stored flags make the hint appear once. The first qualifying call finds
    // vurevEverLaunched false and sets both to true, so it goes on to show the hint; the next call
    // finds it true, sets vurevFirstLaunch to false and returns below.
    if (!defaults.boolForKey("vurevEverLaunched")) {
        defaults.setBool("vurevEverLaunched", true);
        defaults.setBool("vurevFirstLaunch", true);
    } else {
        defaults.setBool("vurevFirstLaunch", false);
    }
    if (!defaults.boolForKey("vurevFirstLaunch")) return;
    auto window = appDelegateWindow();
    if (!window) return;
    auto hint = std::make_shared<kit::ImageView>(kit::Screen::bounds());
    hint->setImage(gfx::Image::named("bg_vurev"));
    hint->setUserInteractionEnabled(true);
    // The hint owns its recognizer, so the handler keeps only a weak pointer to the hint; a strong
    // one would keep the picture alive after its removal.
    hint->addGestureRecognizer(std::make_shared<kit::TapGestureRecognizer>([weak = std::weak_ptr(hint)] {
        if (auto shown = weak.lock()) shown->removeFromSuperview();
    }));
    window->addSubview(hint);
}

void RVListPageVC::setFootButton(const std::weak_ptr<kit::Button>& weakButton,
                                 const std::weak_ptr<kit::ImageView>& weakArrow, const char* arrowName,
                                 bool open) {
    // The caller passes the stem of the image name: "icon_pro_list_sort" with open true gives
    // "icon_pro_list_sort_checked". Title colour and arrow change together here, so both show the
    // same state.
    const std::string state = open ? "_checked" : "_unchecked";
    if (auto button = weakButton.lock()) {
        button->setTitleColor(ColorRGBWithString(open ? kOpenColor : kClosedColor),
                              kit::ControlState::Normal);
    }
    if (auto arrow = weakArrow.lock()) arrow->setImage(gfx::Image::named(arrowName + state));
}

// Each button toggles its own sheet. Before one opens, the other two are closed, so at most one is
// up at a time. The closed look isn't set here but in destinationChosen, filterClosed and
// sortClosed, the callbacks handed to the sheets.
void RVListPageVC::onclickFootBar(const kit::Button& button) {
    if (!destinationPicker || !listPagePicker || !listSortPicker) return;
    const auto weak = kit::weakOf(this);
    // Closing without a value means that nothing was chosen.
    auto closeDestination = [](RVDestinationPicker& sheet) { sheet.hideWithStr(std::nullopt); };
    auto closeFilter = [](RVListPagePicker& sheet) { sheet.hiden(std::nullopt); };
    auto closeSort = [](RVListPageSortPicker& sheet) { sheet.hideWithMessage(std::nullopt); };
    switch (button.tag()) {
        case kDestinationTag:
            if (destinationPicker->showState) {
                closeDestination(*destinationPicker);
            } else {
                closeIfShown(listSortPicker, closeSort);
                closeIfShown(listPagePicker, closeFilter);
                // Handed over before every opening, so the sheet works on the service the page
                // holds at that moment.
                destinationPicker->service = service;
                destinationPicker->showWithOnClick([weak](const std::optional<std::string>& text) {
                    if (auto self = weak.lock()) self->destinationChosen(text);
                });
                setFootButton(btnAll, imageAll, "icon_pro_list_destination", true);
            }
            sendEventWithName("线路列表页_目的地切换", kScreenName);
            break;
        case kFilterTag:
            if (listPagePicker->showState) {
                closeFilter(*listPagePicker);
            } else {
                closeIfShown(destinationPicker, closeDestination);
                closeIfShown(listSortPicker, closeSort);
                listPagePicker->service = service;
                listPagePicker->showWithOnClick([weak](const std::optional<std::string>& message) {
                    if (auto self = weak.lock()) self->filterClosed(message);
                });
                setFootButton(btnSearch, imageSearch, "icon_pro_list_search", true);
            }
            sendEventWithName("线路列表页_精准查找", kScreenName);
            break;
        case kSortTag:
            // Unlike the other two cases this one sends no event, because the event's name depends
            // on the chosen row; sortClosed sends it.
            if (listSortPicker->showState) {
                closeSort(*listSortPicker);
            } else {
                closeIfShown(destinationPicker, closeDestination);
                closeIfShown(listPagePicker, closeFilter);
                listSortPicker->service = service;
                listSortPicker->showWithOnClick([weak](std::optional<long> row) {
                    if (auto self = weak.lock()) self->sortClosed(row);
                });
                setFootButton(btnPrice, imagePrice, "icon_pro_list_sort", true);
            }
            break;
        default:
            break;
    }
}

void RVListPageVC::destinationChosen(const std::optional<std::string>& text) {
    auto& query = service->listPageModel;
    // Stored even when nothing was chosen, so dismissing the sheet clears the earlier search text.
    query.searchStr = text;
    setDetination();
    // Loading, the hint and the comparison button follow a real choice only; a dismissed sheet
    // goes straight to the closed look and the title.
    if (hasText(query.searchStr)) {
        refresh();
        searchExtension();
        showVuRev();
        if (!isNationwide) creatRightBtn();
        // The breadcrumb grows with each choice: "A" followed by 北京 becomes "A->北京列表页", and
        // openDetail later appends the product step to it.
        GAStr = GAStr + "->" + *text + "列表页";
    }
    setFootButton(btnAll, imageAll, "icon_pro_list_destination", false);
    setTitleTextView();
}

void RVListPageVC::filterClosed(const std::optional<std::string>& message) {
    // Presence is what counts: an empty message still reloads, while no message means the filter
    // was closed without applying it.
    if (message) refresh();
    setFootButton(btnSearch, imageSearch, "icon_pro_list_search", false);
}

void RVListPageVC::sortClosed(std::optional<long> row) {
    if (row) refresh();
    setFootButton(btnPrice, imagePrice, "icon_pro_list_sort", false);
    // Row 0 is reported as the recommended order, 1 and 2 as the two price orders, and another
    // row, such as 3, as the sales order.
    const long value = row.value_or(0);
    const char* event = "线路列表页_销量排序";
    if (value == 0) {
        event = "线路列表页_推荐排序";
    } else if (value == 1 || value == 2) {
        event = "线路列表页_价格排序";
    }
    sendEventWithName(event, kScreenName);
}

}  // namespace ravo
