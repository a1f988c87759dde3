#include <cstdlib>
#include <gtest/gtest.h>

int main(int argc, char** argv)
{
    // The game picks its language from the locale; the suites expect the English texts whatever the
    // machine they run on is set to (a test of the locale choice names its own environment).
    setenv("LC_ALL", "C.UTF-8", 1);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
