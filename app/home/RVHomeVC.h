#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "kit/CollectionViewDataSource.h"
#include "kit/CollectionViewDelegateFlowLayout.h"
#include "kit/SlimeRefreshViewDelegate.h"
#include "kit/ViewController.h"

namespace kit {
class CollectionView;
class SlimeRefreshView;
}  // namespace kit

namespace ravo {

class RVHomeService;
struct RVPreDestination;

// The cruise home screen, root of the first tab (scene "homeVC" of the storyboard "RVHomeSB";
// not a base screen). One collection view: five fixed cruise routes as full-width pictures,
// then a two-column grid of the cruise lines that the destination classes of the cruise class
// name in their group "邮轮公司", in a fixed order with logos of the bundle. A slime drop
// reloads the lines; a tap on a route or a line opens the product list for it.
class RVHomeVC : public kit::ViewController,
                 public kit::CollectionViewDataSource,
                 public kit::CollectionViewDelegateFlowLayout,
                 public kit::SlimeRefreshViewDelegate {
public:
    RVHomeVC();

    // Set by the tab bar before the view loads; shared with every list page opened here.
    void setService(const std::shared_ptr<RVHomeService>& service) { this->service = service; }
    std::shared_ptr<RVHomeService> service;

    std::vector<std::string> arrayWithShipRoute;
    std::vector<std::string> arrayWithCruiseShip;
    // The lines of the last reply, in the fixed order: the items of section 1.
    std::vector<std::string> arrayWithCruiseShipSort;
    std::string GAStr;
    std::weak_ptr<kit::CollectionView> myCollectionView;
    std::shared_ptr<kit::SlimeRefreshView> slimeView;

    // The scene: the collection view with its flow layout, cells and header.
    void loadView() override;
    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    kit::StatusBarStyle preferredStatusBarStyle() const override { return kit::StatusBarStyle::Default; }
    bool prefersStatusBarHidden() const override { return false; }

    // The cruise lines (GetDestinationClass of the cruise class).
    void request();
    void initWithRefreshView();
    // Position of the name in arrayWithCruiseShip, or -1.
    long getImageIndexWithName(const std::string& name) const;

    int numberOfSectionsInCollectionView(kit::CollectionView& collectionView) override;
    int numberOfItemsInSection(kit::CollectionView& collectionView, int section) override;
    std::shared_ptr<kit::CollectionViewCell> cellForItemAtIndexPath(kit::CollectionView& collectionView,
                                                                    const kit::IndexPath& indexPath) override;
    std::shared_ptr<kit::CollectionReusableView> viewForSupplementaryElementOfKind(
        kit::CollectionView& collectionView, const std::string& kind,
        const kit::IndexPath& indexPath) override;
    std::optional<kit::Size> sizeForItemAtIndexPath(kit::CollectionView& collectionView,
                                                    kit::CollectionViewFlowLayout& layout,
                                                    const kit::IndexPath& indexPath) override;
    std::optional<double> minimumLineSpacingForSectionAtIndex(kit::CollectionView& collectionView,
                                                              kit::CollectionViewFlowLayout& layout,
                                                              int section) override;
    std::optional<kit::Size> referenceSizeForHeaderInSection(kit::CollectionView& collectionView,
                                                             kit::CollectionViewFlowLayout& layout,
                                                             int section) override;
    void didSelectItemAtIndexPath(kit::CollectionView& collectionView,
                                  const kit::IndexPath& indexPath) override;
    void scrollViewDidScroll(kit::ScrollView& scrollView) override;
    void scrollViewDidEndDragging(kit::ScrollView& scrollView, bool willDecelerate) override;
    void slimeRefreshStartRefresh(kit::SlimeRefreshView& refreshView) override;

    static constexpr int kRouteSection = 0;
    static constexpr int kCompanySection = 1;

private:
    void companiesArrived(const std::vector<RVPreDestination>& groups);
    void endRefresh();
    void openList(const kit::IndexPath& indexPath);
};

}  // namespace ravo
