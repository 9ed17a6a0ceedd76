#pragma once

namespace sdk {

// Back to a fresh process for every stand-in: default controls, nothing recorded
// (test isolation).
void resetStandIns();

}  // namespace sdk
