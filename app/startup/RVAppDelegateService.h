#pragma once

#include "api/RVBSService.h"
#include "sys/NotificationCenter.h"

namespace ravo {

// The start-up service: replays the last stored login once per launch. Its network client is
// never used (the login screen it drives has its own service).
class RVAppDelegateService : public RVBSService {
public:
    // Reads the stored logins in the background; when the first one (by login name) asks for
    // automatic login ("1"), drives a login screen that is never shown: a social login of type
    // "4" when the record says so ("1"), else an account login with the stored name and
    // password. Returns at once. A keyring locked at launch holds the password back: when it is
    // unlocked later, the stored login is read and replayed again, unless someone has signed in
    // meanwhile.
    void autoLogin();

private:
    sys::ObserverToken keychainUnlocked_;
};

}  // namespace ravo
