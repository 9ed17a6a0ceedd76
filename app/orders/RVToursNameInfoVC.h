#pragma once

#include "parts/RVBaseVC.h"

namespace ravo {

// The rules for travellers' names, opened from the name row of the traveller form; everything
// it shows comes from its interface file.
class RVToursNameInfoVC : public RVBaseVC {
public:
    RVToursNameInfoVC();
    static void registerNib();
    void viewDidLoad() override;
};

}  // namespace ravo
