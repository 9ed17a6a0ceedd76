#pragma once

namespace kit {
class ViewController;
}

namespace ravo {

// The analytics page start and end of a screen, under its title (none while it has none).
void logPageStart(const kit::ViewController& screen);
void logPageEnd(const kit::ViewController& screen);

}  // namespace ravo
