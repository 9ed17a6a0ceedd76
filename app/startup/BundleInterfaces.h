#pragma once

namespace ravo {

// Registers every area's storyboard scenes and interface files (again harmlessly): the one
// place an area's screens become reachable by storyboard name and identifier.
void registerBundleInterfaces();

}  // namespace ravo
