#pragma once

namespace ravo {

// Forgets who is signed in: the session's user id, its profile and its token. The token goes
// too, although sign-out never sent it anywhere: nothing reads it while nobody is signed in.
void forgetSignedInUser();

}  // namespace ravo
