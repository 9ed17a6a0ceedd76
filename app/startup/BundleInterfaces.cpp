#include "startup/BundleInterfaces.h"

#include "account/MyHomeInterfaces.h"
#include "foundation/FoundationNibs.h"
#include "home/HomeStoryboards.h"
#include "home/ListPageInterfaces.h"

namespace ravo {

void registerBundleInterfaces() {
    registerFoundationNibs();
    registerHomeStoryboards();
    registerListPageInterfaces();
    registerMyHomeInterfaces();
}

}  // namespace ravo
