#include "shell/program/MemoryKnobs.h"

#include <malloc.h>

namespace {

// The fixture servers' threads and the network threads would each get a malloc arena of their
// own, whose freed memory the other threads cannot reuse; two arenas keep contention low.
constexpr int kMallocArenas = 2;

}  // namespace

namespace ravo::shell {

void applyMemoryKnobs() {
    ::mallopt(M_ARENA_MAX, kMallocArenas);
}

}  // namespace ravo::shell
