#pragma once

namespace ravo {

// Registers the scenes of the storyboards "RVHomeSB" ("homeVC") and "RVSearchSB" ("searchVC").
void registerHomeStoryboards();

}  // namespace ravo
