#include <gtest/gtest.h>

#include <clocale>

#include "engine/fp_env.h"

int main(int argc, char** argv)
{
    std::setlocale(LC_ALL, "C");
    kyv::enable_flush_to_zero();
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
