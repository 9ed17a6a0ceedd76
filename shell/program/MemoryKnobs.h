#pragma once

namespace ravo::shell {

// Process-wide settings that keep the program's memory down without changing what it does. Call
// first in main, before any thread starts.
void applyMemoryKnobs();

}  // namespace ravo::shell
