#pragma once

#include <memory>

#include "kit/CollectionViewDataSource.h"
#include "kit/CollectionViewDelegate.h"
#include "kit/ViewController.h"

namespace kit {
class CollectionView;
}

namespace ravo::shell {

// A grid of coloured city tiles in a flow layout, three a row; a tap names the city in a toast.
class CollectionPage : public kit::ViewController,
                       public kit::CollectionViewDataSource,
                       public kit::CollectionViewDelegate {
public:
    CollectionPage();

    void viewDidLoad() override;

    int numberOfItemsInSection(kit::CollectionView& collectionView, int section) override;
    std::shared_ptr<kit::CollectionViewCell> cellForItemAtIndexPath(kit::CollectionView& collectionView,
                                                                    const kit::IndexPath& indexPath) override;
    void didSelectItemAtIndexPath(kit::CollectionView& collectionView,
                                  const kit::IndexPath& indexPath) override;

private:
    std::shared_ptr<kit::CollectionView> grid_;
};

}  // namespace ravo::shell
