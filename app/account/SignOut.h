#pragma once

namespace ravo {

// Every way out of a session ends it the same way, so the next user on this device finds nothing
// of the last: the session forgets the user (id, profile, token), the stored profile and its
// avatar picture are removed, the web cookie store and URL
// cache the agency's pages filled for the user are emptied, and "logoff" tells every screen to
// drop what it holds of the user. Callers keep their own records (the login record's change).
void signOut();

}  // namespace ravo
