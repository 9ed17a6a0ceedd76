#include "startup/BundleInterfaces.h"

#include "foundation/FoundationNibs.h"
#include "home/HomeStoryboards.h"
#include "home/ListPageInterfaces.h"
#include "specialsale/SpecialSaleScenes.h"

namespace ravo {

void registerBundleInterfaces() {
    registerFoundationNibs();
    registerHomeStoryboards();
    registerListPageInterfaces();
    registerSpecialSaleScenes();
}

}  // namespace ravo
