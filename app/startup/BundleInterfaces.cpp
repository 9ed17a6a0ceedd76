#include "startup/BundleInterfaces.h"

#include "account/LoginInterfaces.h"
#include "foundation/FoundationNibs.h"
#include "home/HomeStoryboards.h"
#include "home/ListPageInterfaces.h"

namespace ravo {

void registerBundleInterfaces() {
    registerFoundationNibs();
    registerHomeStoryboards();
    registerListPageInterfaces();
    registerLoginInterfaces();
}

}  // namespace ravo
