/*
 * Clears what the device holds of the signed-in user, from the stored profiles and the session
 * object to cookies and cached responses. "logoff" is posted last, so its observers find the
 * session already empty.
 */
#include "account/SignOut.h"

#include "api/RVClient.h"
#include "api/RVUserInfo.h"
#include "kit/ImageCache.h"
#include "kit/ImageLoader.h"
#include "net/CookieStore.h"
#include "net/URL.h"
#include "net/URLCache.h"
#include "sys/NotificationCenter.h"

namespace ravo {

namespace {

// The stored profile rows (name, level, coins) and the avatar pictures they name.
void forgetProfiles() {
    const auto rows = RVUserInfo::filter(std::nullopt, {}, 0, 0);
    for (const RVUserInfo& row : rows) {
        // The address is read before the row is deleted. A row without a usable address has no
        // picture to remove, but is still deleted.
        if (const auto avatar = net::URL::fromString(row.headImg().value_or("")))
            kit::ImageLoader::shared().cache().removeImage(avatar->absoluteString());
        RVUserInfo::delobject(row);
    }
    // One save after the loop covers all deletions, and with no rows there is nothing to save.
    if (!rows.empty()) RVUserInfo::save(nullptr);
}

}  // namespace

void signOut() {
    const auto client = RVClient::shareInstance();
    forgetProfiles();
    client->UserID.reset();
    client->userInfo.reset();
    client->RavoToken.reset();
    for (const auto& store : {client->storage, net::CookieStore::shared()}) {
        // The session's own cookie store can be null and is then skipped.
        if (!store) continue;
        for (const auto& cookie : store->cookies()) store->deleteCookie(cookie);
    }
    net::URLCache::shared()->removeAllCachedResponses();
    sys::NotificationCenter::defaultCenter().post("logoff");
}

}  // namespace ravo
