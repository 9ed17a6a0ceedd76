/*
 * Gathers the nib registrations of the login and account pages into one call, to be made before
 * any of these screens or cells is created. A voucher cell created earlier would be the plain
 * fallback of loadCell(), without the labels that its data is written to.
 */
#include "account/LoginInterfaces.h"

#include "account/ClickDYQCell.h"
#include "account/DYJTableViewCell.h"
#include "account/DYQDetailCell.h"
#include "account/MyAttentionCell.h"
#include "account/RVAboutRavoVC.h"
#include "account/RVDyqVC.h"
#include "account/RVFeedBack.h"
#include "account/RVLoginVC.h"
#include "account/RVLogonVC.h"
#include "account/RVMyAttentionVC.h"
#include "account/RVPromistVC.h"
#include "account/RVSystemMessageVC.h"
#include "account/systemMessageCell.h"

namespace ravo {

void registerLoginInterfaces() {
    RVLoginVC::registerNib();
    RVLogonVC::registerNib();
    RVFeedBack::registerNib();
    RVAboutRavoVC::registerNib();
    RVPromistVC::registerNib();
    RVDyqVC::registerNib();
    DYJTableViewCell::registerNib();
    DYQDetailCell::registerNib();
    ClickDYQCell::registerNib();
    RVMyAttentionVC::registerNib();
    MyAttentionCell::registerNib();
    RVSystemMessageVC::registerNib();
    systemMessageCell::registerNib();
}

}  // namespace ravo
