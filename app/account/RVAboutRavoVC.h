#pragma once

#include "foundation/RVBaseVC.h"

namespace ravo {

// TEMPORARY least form of the about screen until its own screen lands: a titled screen.
class RVAboutRavoVC : public RVBaseVC {
public:
    RVAboutRavoVC() { setTitle("关于Ravo"); }
};

}  // namespace ravo
