#pragma once

#include "foundation/RVBaseVC.h"

namespace ravo {

// TEMPORARY least form of the promise page until its own screen lands: a titled screen.
class RVPromistVC : public RVBaseVC {
public:
    RVPromistVC() { setTitle("Ravo承诺"); }
};

}  // namespace ravo
