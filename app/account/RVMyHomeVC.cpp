#include "account/RVMyHomeVC.h"

#include "kit/View.h"

namespace ravo {

RVMyHomeVC::RVMyHomeVC() {
    setTitle("我的");
}

void RVMyHomeVC::viewDidLoad() {
    kit::ViewController::viewDidLoad();
    view()->setBackgroundColor(gfx::Color::whiteColor());
}

}  // namespace ravo
