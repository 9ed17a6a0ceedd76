// What a new service holds, the product service's day flags, and the traveller document names.

#include <gtest/gtest.h>

#include "api/RVMyHomeService.h"
#include "api/RVProductDetailService.h"
#include "api/RVProductService.h"

namespace ravo {
namespace {

using List = std::vector<std::string>;

TEST(ProductServiceState, NewServiceHasEmptyCachesAndNoProduct) {
    RVProductService service;
    EXPECT_TRUE(service.heightDict.empty());
    EXPECT_TRUE(service.heightNoSpredDict.empty());
    EXPECT_TRUE(service.costArray.empty());
    EXPECT_EQ(service.selectIndex, 0u);
    EXPECT_FALSE(service.prodcut);
    EXPECT_FALSE(service.productId);
    EXPECT_FALSE(service.ravoProductClassId);
    // The day lists are absent at first, which is a different state from present and empty. They
    // come into being in initBoolList.
    EXPECT_FALSE(service.spreadList);
    EXPECT_FALSE(service.loadList);
    EXPECT_FALSE(service.rectArray);
}

TEST(ProductServiceState, InitBoolListReplacesBothListsWithCollapsedDays) {
    RVProductService service;
    service.initBoolList(0);
    // An absent list does not equal List{}, so this also proves that zero days creates the lists
    // and leaves them empty.
    EXPECT_EQ(service.spreadList, List{});
    EXPECT_EQ(service.loadList, List{});

    service.initBoolList(3);
    EXPECT_EQ(service.spreadList, (List{"no", "no", "no"}));
    EXPECT_EQ(service.loadList, (List{"no", "no", "no"}));

    // Whatever the earlier lists held, the new ones are fresh.
    (*service.spreadList)[1] = "yes";
    // Goes from three days with the middle one set to "yes" down to two. Merely shortening the old
    // list would leave "no", "yes"; the expected "no", "no" needs a rebuild.
    service.initBoolList(2);
    EXPECT_EQ(service.spreadList, (List{"no", "no"}));
    EXPECT_EQ(service.loadList, (List{"no", "no"}));
}

TEST(ProductDetailServiceState, NewServiceHasEmptyRowListsAndNothingElse) {
    RVProductDetailService service;
    // This list can be absent, unlike the two checked after it, but a new service already has it.
    // The assertion guards the dereference on the next line.
    ASSERT_TRUE(service.BookingArrayList);
    EXPECT_TRUE(service.BookingArrayList->empty());
    EXPECT_TRUE(service.UserReviewArrayList.empty());
    EXPECT_TRUE(service.PrefernentialArrayList.empty());
    // From here on the members start without a value, so code that uses them must first check that
    // they are there.
    EXPECT_FALSE(service.CostArrayList);
    EXPECT_FALSE(service.bookHightList);
    EXPECT_FALSE(service.hotelDataList);
    EXPECT_FALSE(service.trfficList);
    EXPECT_FALSE(service.ClickMoreCell);
    EXPECT_FALSE(service.endReload);
    EXPECT_FALSE(service.homeService);
    EXPECT_FALSE(service.productId);
    EXPECT_FALSE(service.product);
    EXPECT_FALSE(service.tProductDetail);
    EXPECT_FALSE(service.travels);
    EXPECT_FALSE(service.infoStr);
}

TEST(MyHomeServiceState, NewServiceHoldsNothing) {
    RVMyHomeService service;
    // The two numbers start at zero; the remaining members start absent, including the lists,
    // which are not merely empty.
    EXPECT_EQ(service.orderState, 0u);
    EXPECT_EQ(service.toursOfNum, 0u);
    EXPECT_FALSE(service.orderList);
    EXPECT_FALSE(service.order);
    EXPECT_FALSE(service.orderDetail);
    EXPECT_FALSE(service.imagePhoto);
    EXPECT_FALSE(service.tours);
    EXPECT_FALSE(service.InContunyList);
    EXPECT_FALSE(service.OutContunyList);
}

TEST(MyHomeServiceState, PaperTypeByTravellerKind) {
    struct Row {
        // Read as a number to choose the table: "abc" and "0x1" count as 0 and an absent value
        // does too, so they give outbound names, while "2" is not 0 and gives domestic ones.
        std::optional<std::string> IsChina;
        // For domestic travellers the text must match exactly: "0" gives 身份证, but " 0" with its
        // leading space falls through to 回乡证, as do "1" and an absent value. The outbound fallback
        // is 台胞证, which "3" and an absent value share.
        std::optional<std::string> UserPaper;
        const char* expected;
    };
    for (const Row& row : {
             // Outbound travellers (IsChina 0, absent or not a number).
             Row{"0", "0", "护照"},
             Row{"0", "1", "港澳通行证"},
             Row{"0", "2", "回乡证"},
             Row{"0", "3", "台胞证"},
             Row{"0", std::nullopt, "台胞证"},
             Row{std::nullopt, "0", "护照"},
             Row{"abc", "1", "港澳通行证"},
             Row{"0x1", "0", "护照"},
             // Domestic travellers number their documents differently.
             Row{"1", "0", "身份证"},
             Row{"1", "2", "军官证"},
             Row{"1", "4", "护照"},
             Row{"1", "6", "台胞证"},
             Row{"1", "1", "回乡证"},
             Row{"1", std::nullopt, "回乡证"},
             Row{"1", " 0", "回乡证"},
             Row{"2", "0", "身份证"},
         }) {
        // Only these two fields are set, so each row's result depends on nothing else in the
        // traveller.
        RVTouristList5_3 traveller;
        traveller.IsChina = row.IsChina;
        traveller.UserPaper = row.UserPaper;
        // Prints both inputs on failure, with "<absent>" telling a missing value from an empty
        // text.
        EXPECT_EQ(RVMyHomeService::getPaperType(traveller), row.expected)
            << row.IsChina.value_or("<absent>") << " / " << row.UserPaper.value_or("<absent>");
    }
}

}  // namespace
}  // namespace ravo
