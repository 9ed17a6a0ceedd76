/*
 * Gathers the nib registrations of the My page and its account screens into one call, to be made
 * before any of them is created. The menu row depends on it most plainly, as
 * MyRavoListCell::create() has no plain cell to fall back to.
 */
#include "account/MyHomeInterfaces.h"

#include "account/MyRavoListCell.h"
#include "account/RVChangePassWordVC.h"
#include "account/RVChangePasswd.h"
#include "account/RVChangePasswrodCel.h"
#include "account/RVFindPasswodVC.h"
#include "account/RVHistoryListVC.h"
#include "account/RVMyHomeVC.h"
#include "account/RVSystemSettingVC.h"
#include "account/RVUserInfoVC.h"
#include "account/RVYinShiWebVC.h"

namespace ravo {

void registerMyHomeInterfaces() {
    RVMyHomeVC::registerNib();
    MyRavoListCell::registerNib();
    RVSystemSettingVC::registerNib();
    RVChangePassWordVC::registerNib();
    RVChangePasswrodCel::registerNib();
    RVUserInfoVC::registerNib();
    RVFindPasswodVC::registerNib();
    RVChangePasswd::registerNib();
    RVYinShiWebVC::registerNib();
    RVHistoryListVC::registerNib();
}

}  // namespace ravo
