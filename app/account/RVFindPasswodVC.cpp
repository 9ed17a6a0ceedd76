#include "account/RVFindPasswodVC.h"

#include "api/RVLoginService.h"
#include "kit/View.h"

namespace ravo {

RVFindPasswodVC::RVFindPasswodVC(std::shared_ptr<RVLoginService> service) : service(std::move(service)) {}

void RVFindPasswodVC::viewDidLoad() {
    RVBaseVC::viewDidLoad();
    setTitle("找回密码");
    view()->setBackgroundColor(gfx::Color::whiteColor());
}

}  // namespace ravo
