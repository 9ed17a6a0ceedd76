#pragma once

#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "model/ProductDetail.h"
#include "support/UiTest.h"

#include "ViewsOf.h"

namespace kit {
class FakeImageFetcher;
class TableViewCell;
}  // namespace kit

namespace ravo::test {

// Cells and small views of the older product pages, on the kit alone: their interface files
// registered, remote pictures never fetched.
class CellTest : public UiTest {
protected:
    void SetUp() override;

    // Remote pictures are held unless a test serves them.
    std::shared_ptr<kit::FakeImageFetcher> fetcher;

    // A product made from reply fields, as the detail request builds it.
    static ProductDetail product(const nlohmann::json& fields);
    // `cell` as a row of `height` in a visible window, laid out.
    void showRow(const std::shared_ptr<kit::TableViewCell>& cell, double height);
};

}  // namespace ravo::test
