#pragma once

namespace kit {
class ViewController;
}

// The page views the account screens report to the analytics service, by their titles.
namespace ravo {

void beginPageView(const kit::ViewController& screen);
void endPageView(const kit::ViewController& screen);

}  // namespace ravo
