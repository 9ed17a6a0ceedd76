#include "account/SignOut.h"

#include "foundation/RVClient.h"

namespace ravo {

void forgetSignedInUser() {
    const auto client = RVClient::shareInstance();
    client->UserID.reset();
    client->userInfo.reset();
    client->RavoToken.reset();
}

}  // namespace ravo
