/*
 * Ties each pair of storyboard and scene names to the view controller class registered for it.
 */
#include "home/HomeStoryboards.h"

#include "home/RVHomeVC.h"
#include "home/RVSearchVC.h"
#include "kit/Storyboard.h"

namespace ravo {

void registerHomeStoryboards() {
    kit::Storyboard::registerScene<RVHomeVC>("RVHomeSB", "homeVC");
    kit::Storyboard::registerScene<RVSearchVC>("RVSearchSB", "searchVC");
}

}  // namespace ravo
