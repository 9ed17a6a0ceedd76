#include "account/SignOut.h"

#include "foundation/RVClient.h"
#include "net/CookieStore.h"
#include "net/URLCache.h"
#include "sys/NotificationCenter.h"

namespace ravo {

void signOut() {
    const auto client = RVClient::shareInstance();
    client->UserID.reset();
    client->userInfo.reset();
    client->RavoToken.reset();
    for (const auto& store : {client->storage, net::CookieStore::shared()}) {
        if (!store) continue;
        for (const auto& cookie : store->cookies()) store->deleteCookie(cookie);
    }
    net::URLCache::shared()->removeAllCachedResponses();
    sys::NotificationCenter::defaultCenter().post("logoff");
}

}  // namespace ravo
