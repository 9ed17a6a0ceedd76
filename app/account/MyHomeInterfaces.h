#pragma once

namespace ravo {

// Registers the interface files of the My page and its account screens: the page and its menu
// row, settings, the password change and its row, the profile, the recovery and reset screens,
// the terms page and the browsing history.
void registerMyHomeInterfaces();

}  // namespace ravo
