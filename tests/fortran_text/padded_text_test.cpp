#include "fortran_text/padded_text.h"

#include <gtest/gtest.h>

namespace kyv {
namespace {

TEST(FixedTexts, BlankIsTheOnlyPad)
{
    EXPECT_EQ(fixed_width("abc", 5), "abc  ");
    EXPECT_EQ(fixed_width("abcdef", 4), "abcd");
    EXPECT_EQ(trim_trailing("ab \t  "), "ab \t");
    EXPECT_EQ(trim_leading("  \tab"), "\tab");
    EXPECT_EQ(left_adjust("  ab "), "ab   ");
    EXPECT_EQ(left_adjust("\t ab"), "\t ab"); // a tab is text: nothing moves
}

} // namespace
} // namespace kyv
