#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/flow_range.h"

namespace kyv {
namespace {

// Each bound in its shortest form, a whole number with ".0"; the closing words
// follow unchanged, blanks included.
TEST(FlowRangeMessage, BoundsInTheirShortestFormWithADecimal)
{
    struct row {
        flow_range flow;
        std::string closing;
        std::string text;
    };
    const std::vector<row> rows{
        {{0.02, 4.0},
         " for GPDC method ",
         "Flow parameter outside allowed range 0.02 to 4.0 for GPDC method "},
        {{0.008, 2.7}, "", "Flow parameter outside allowed range 0.008 to 2.7"},
        {{1.0, 12.0}, " x", "Flow parameter outside allowed range 1.0 to 12.0 x"},
        {{0.1 + 0.2, 100.0}, "", "Flow parameter outside allowed range 0.30000000000000004 to 100.0"},
        {{1e-05, 2e20}, "", "Flow parameter outside allowed range 1e-05 to 2e+20"},
    };
    for (const row& r : rows)
        EXPECT_EQ(flow_range_message(r.flow, r.closing), r.text);
}

} // namespace
} // namespace kyv
