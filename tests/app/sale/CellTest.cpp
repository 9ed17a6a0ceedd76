/*
 * Gives each cell test a new fake fetcher, installed in the shared image loader after the base
 * set-up and the scene registration, and a way to lay a cell out in the window.
 */
#include "CellTest.h"

#include "kit/FakeImageFetcher.h"
#include "kit/ImageLoader.h"
#include "kit/TableViewCell.h"
#include "kit/Window.h"
#include "sale/SaleScenes.h"

namespace ravo::test {

void CellTest::SetUp() {
    UiTest::SetUp();
    registerSaleScenes();
    fetcher = std::make_shared<kit::FakeImageFetcher>();
    fetcher->timing = kit::FakeImageFetcher::Timing::Held;
    kit::ImageLoader::shared().setFetcher(fetcher);
}

ProductDetail CellTest::product(const nlohmann::json& fields) {
    return ProductDetail::productDetailWithDict(fields);
}

void CellTest::showRow(const std::shared_ptr<kit::TableViewCell>& cell, double height) {
    // Only the height is set; the cell keeps its own width.
    cell->setFrame(kit::Rect(0, 0, cell->frame().width(), height));
    window()->addSubview(cell);
    settle();
}

}  // namespace ravo::test
