/*
 * Runs the tests on the thread that the main run loop has adopted.
 */
#include <gtest/gtest.h>

#include "sys/RunLoop.h"

int main(int argc, char** argv) {
    sys::RunLoop::main().adoptCurrentThread();
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
