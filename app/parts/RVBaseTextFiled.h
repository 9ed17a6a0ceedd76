#pragma once

#include "kit/TextField.h"

namespace ravo {

// A text field whose text and placeholder stand 8 points in from either side (empty side views
// shown always).
class RVBaseTextFiled : public kit::TextField {
public:
    explicit RVBaseTextFiled(const kit::Rect& frame = kit::Rect());
    void initLoad();
};

}  // namespace ravo
