#pragma once

namespace ravo {

// The interface files of the order, comment and traveller screens and their rows.
void registerOrderScenes();

}  // namespace ravo
