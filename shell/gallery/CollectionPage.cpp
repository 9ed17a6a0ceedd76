/*
 * Shows a fixed list of cities as tiles in a scrolling grid. viewDidLoad() sizes the layout from
 * the view's width, registers the tile class and connects the page as data source and delegate
 * before it loads the grid. Tiles are recycled, so cellForItemAtIndexPath() sets colour and name
 * anew each time it hands one out.
 */
#include "shell/gallery/CollectionPage.h"

#include <array>
#include <cmath>

#include "gfx/Font.h"
#include "kit/CollectionView.h"
#include "kit/CollectionViewCell.h"
#include "kit/CollectionViewFlowLayout.h"
#include "kit/Label.h"
#include "kit/Layer.h"
#include "kit/Toast.h"

namespace ravo::shell {

namespace {

constexpr const char* kTile = "cityTile";
// Links the label made in CityTile to the lookup in cellForItemAtIndexPath(); both must use the
// same tag.
constexpr int kTileTag = 7;

const std::array<const char*, 24> kCities = {
    "上海", "北京", "广州", "深圳", "三亚", "厦门", "青岛", "天津", "杭州", "南京", "成都", "重庆",
    "西安", "昆明", "大连", "武汉", "长沙", "桂林", "丽江", "拉萨", "香港", "澳门", "台北", "哈尔滨"};

// A tile: a coloured square with the city's name in its middle.
class CityTile : public kit::CollectionViewCell {
public:
    explicit CityTile(const kit::Rect& frame) : kit::CollectionViewCell(frame) {
        auto name = std::make_shared<kit::Label>(contentView()->bounds());
        name->setAutoresizingMask(kit::AutoresizingMask::FlexibleWidth |
                                  kit::AutoresizingMask::FlexibleHeight);
        name->setTextAlignment(gfx::TextAlignment::Center);
        name->setTextColor(gfx::Color::whiteColor());
        name->setFont(gfx::Font::boldSystemFont(17));
        name->setTag(kTileTag);
        contentView()->addSubview(name);
        layer().setCornerRadius(8);
        layer().setMasksToBounds(true);
    }
};

}  // namespace

CollectionPage::CollectionPage() {
    setTitle("网格");
    setEdgesForExtendedLayout(kit::RectEdge::None);
}

void CollectionPage::viewDidLoad() {
    view()->setBackgroundColor(gfx::Color::whiteColor());
    auto layout = std::make_shared<kit::CollectionViewFlowLayout>();
    // Three tiles leave four gaps of 12: two side insets and two between tiles. At a width of 375
    // the side is (375 - 48) / 3 = 109. Rounding down keeps the row from growing wider than the
    // view, which would push the third tile to the next line.
    const double side = std::floor((view()->bounds().width() - 4 * 12) / 3);
    layout->setItemSize({side, side * 0.7});
    layout->setMinimumLineSpacing(12);
    layout->setMinimumInteritemSpacing(12);
    layout->setSectionInset({12, 12, 12, 12});
    grid_ = std::make_shared<kit::CollectionView>(view()->bounds(), layout);
    grid_->setAutoresizingMask(kit::AutoresizingMask::FlexibleWidth | kit::AutoresizingMask::FlexibleHeight);
    grid_->setBackgroundColor(gfx::Color::whiteColor());
    grid_->registerClass<CityTile>(kTile);
    // The page owns grid_, so both links back to it are weak to avoid an ownership cycle.
    grid_->setDataSource(std::weak_ptr<kit::CollectionViewDataSource>(kit::sharedOf(this)));
    grid_->setDelegate(std::weak_ptr<kit::CollectionViewDelegate>(kit::sharedOf(this)));
    view()->addSubview(grid_);
    grid_->reloadData();
}

int CollectionPage::numberOfItemsInSection(kit::CollectionView&, int) {
    return static_cast<int>(kCities.size());
}

std::shared_ptr<kit::CollectionViewCell> CollectionPage::cellForItemAtIndexPath(
    kit::CollectionView& collectionView, const kit::IndexPath& indexPath) {
    auto cell = collectionView.dequeueReusableCellWithReuseIdentifier(kTile, indexPath);
    // Six colours repeat along the list. The conversion to double must come before the division,
    // or each result would be 0. Row 3 gives 0.5 and so the colour (0.45, 0.6, 0.575).
    const double hue = double(indexPath.row % 6) / 6;
    cell->setBackgroundColor(gfx::Color(0.2 + 0.5 * hue, 0.45 + 0.3 * (1 - hue), 0.75 - 0.35 * hue));
    if (auto name = std::dynamic_pointer_cast<kit::Label>(cell->viewWithTag(kTileTag)))
        name->setText(kCities[static_cast<std::size_t>(indexPath.row)]);
    return cell;
}

void CollectionPage::didSelectItemAtIndexPath(kit::CollectionView&, const kit::IndexPath& indexPath) {
    // The std::string is needed because two C strings can't be joined with +.
    kit::Toast::show(std::string("去") + kCities[static_cast<std::size_t>(indexPath.row)] + "看看", view());
}

}  // namespace ravo::shell
