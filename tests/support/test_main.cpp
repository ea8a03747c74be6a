#include <gtest/gtest.h>

#include <clocale>
#include <cstdlib>

#include "engine/fp_env.h"

// Leak checks of a sanitizer build: the font configuration library under Qt's
// text drawing keeps a cache for the life of the process, which is no leak of ours.
extern "C" const char* __lsan_default_suppressions()
{
    return "leak:libfontconfig\n";
}

int main(int argc, char** argv)
{
    // Tests run headless, print numbers with a decimal point, and find the
    // shipped data files through KYV_SOURCE_DIR.
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    setenv("LC_ALL", "C", 1);
    setenv("KYV_SOURCE_DIR", KYV_SOURCE_DIR_DEFAULT, 0);
    std::setlocale(LC_ALL, "C");
    kyv::enable_flush_to_zero();
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
