// Logarithmic axes: which ticks carry numbers and which are minor, as values
// for a table of ranges, and where a scale and its grid put them in a frame.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "kit/graphics_builder.h"
#include "tests/kit/small_chart.h"

namespace kyv::kit::testing {
namespace {

struct log_case {
    double lo, hi;
    int decimals;
    std::vector<double> values;
    std::vector<std::string> labels;
    std::vector<double> minor;
};

const log_case log_cases[] = {
    // a capacity chart's flow parameter: 2.2 decades, numbers at 1, 2 and 5 times
    {0.02,
     3.5,
     -1,
     {0.02, 0.05, 0.1, 0.2, 0.5, 1, 2},
     {"0.02", "0.05", "0.1", "0.2", "0.5", "1", "2"},
     {0.03, 0.04, 0.06, 0.07, 0.08, 0.09, 0.3, 0.4, 0.6, 0.7, 0.8, 0.9, 3}},
    // the capacity parameter: under two decades
    {0.065,
     6.6,
     -1,
     {0.1, 0.2, 0.5, 1, 2, 5},
     {"0.1", "0.2", "0.5", "1", "2", "5"},
     {0.07, 0.08, 0.09, 0.3, 0.4, 0.6, 0.7, 0.8, 0.9, 3, 4, 6}},
    // an axis from zero starts three decades below its top
    {0,
     10,
     -1,
     {0.01, 0.02, 0.05, 0.1, 0.2, 0.5, 1, 2, 5, 10},
     {"0.01", "0.02", "0.05", "0.1", "0.2", "0.5", "1", "2", "5", "10"},
     {0.03, 0.04, 0.06, 0.07, 0.08, 0.09, 0.3, 0.4, 0.6, 0.7, 0.8, 0.9, 3, 4, 6, 7, 8, 9}},
    // the decimals asked for
    {0.02,
     0.5,
     2,
     {0.02, 0.05, 0.1, 0.2, 0.5},
     {"0.02", "0.05", "0.10", "0.20", "0.50"},
     {0.03, 0.04, 0.06, 0.07, 0.08, 0.09, 0.3, 0.4}},
    // over three decades: powers of ten numbered, the other multiples minor
    {3, 5000, -1, {10, 100, 1000}, {"10", "100", "1000"}, {3,   4,   5,   6,   7,   8,    9,    20,   30,
                                                           40,  50,  60,  70,  80,  90,   200,  300,  400,
                                                           500, 600, 700, 800, 900, 2000, 3000, 4000, 5000}},
    // over six decades: powers of ten alone
    {1e-3,
     1e4,
     -1,
     {1e-3, 1e-2, 0.1, 1, 10, 100, 1000, 1e4},
     {"0.001", "0.01", "0.1", "1", "10", "100", "1000", "10000"},
     {}},
    // within a decade, where 1, 2 and 5 give one number only: every whole multiple
    {1.5, 4.5, -1, {2, 3, 4}, {"2", "3", "4"}, {}},
    // within a narrow part of a decade: round linear steps
    {1.1, 1.3, -1, {1.1, 1.15, 1.2, 1.25, 1.3}, {"1.10", "1.15", "1.20", "1.25", "1.30"}, {}},
};

void expect_values(const std::vector<double>& got, const std::vector<double>& want, const char* what)
{
    ASSERT_EQ(got.size(), want.size()) << what;
    for (std::size_t i = 0; i < want.size(); ++i)
        EXPECT_NEAR(got[i], want[i], 1e-12 * want[i]) << what << " " << i;
}

TEST(log_axis, numbered_and_minor_ticks_by_the_decades_spanned)
{
    for (const log_case& c : log_cases) {
        SCOPED_TRACE(std::to_string(c.lo) + ".." + std::to_string(c.hi));
        const axis_ticks t = make_axis_ticks(c.lo, c.hi, true, c.decimals);
        expect_values(t.values, c.values, "numbered");
        EXPECT_EQ(t.labels, c.labels);
        expect_values(t.minor, c.minor, "minor");
    }
}

TEST(log_axis, linear_axes_have_no_minor_ticks)
{
    for (const auto& [lo, hi] : {std::pair{0.0, 10.0}, std::pair{0.02, 3.5}, std::pair{-5.0, 5.0}}) {
        const axis_ticks t = make_axis_ticks(lo, hi, false, -1);
        EXPECT_FALSE(t.values.empty()) << lo << ".." << hi;
        EXPECT_TRUE(t.minor.empty()) << lo << ".." << hi;
    }
    EXPECT_TRUE(make_axis_ticks(-1, 0, true, -1).values.empty()); // no positive part for a log axis
}

// x from 1 to 100 on a log axis: two decades over the frame's 0.8.
struct log_chart : small_chart {
    log_chart() : small_chart(1, 0, 100, 10, "LOG", "LIN") {}
    double x_of(double v) const { return 0.1 + 0.4 * std::log10(v); }
};

TEST(log_axis, scale_numbers_ticks_and_grid_lines_land_at_their_values)
{
    log_chart c;
    c.gr.x_scale("NT");
    const std::vector<double> numbered{1, 2, 5, 10, 20, 50, 100};
    const std::vector<double> minor{3, 4, 6, 7, 8, 9, 30, 40, 60, 70, 80, 90};
    std::vector<double> number_x, long_tick_x, short_tick_x;
    for (const primitive& p : c.list.items) {
        if (p.kind == primitive_kind::text) number_x.push_back(p.points[0].x);
        if (p.kind != primitive_kind::polyline || p.points[0].x != p.points[1].x) continue;
        const double length = p.points[1].y - p.points[0].y;
        (length > 0.009 ? long_tick_x : short_tick_x).push_back(p.points[0].x);
        EXPECT_DOUBLE_EQ(p.points[0].y, 0.1);
        EXPECT_NEAR(length, length > 0.009 ? 0.012 : 0.006, 1e-12);
    }
    ASSERT_EQ(number_x.size(), numbered.size());
    ASSERT_EQ(long_tick_x.size(), numbered.size());
    for (std::size_t i = 0; i < numbered.size(); ++i) {
        EXPECT_NEAR(number_x[i], c.x_of(numbered[i]), 1e-12) << numbered[i];
        EXPECT_NEAR(long_tick_x[i], c.x_of(numbered[i]), 1e-12) << numbered[i];
    }
    ASSERT_EQ(short_tick_x.size(), minor.size());
    for (std::size_t i = 0; i < minor.size(); ++i)
        EXPECT_NEAR(short_tick_x[i], c.x_of(minor[i]), 1e-12) << minor[i];

    // Grid lines: the minor ones lighter, the numbered ones over them.
    const std::size_t before = c.list.items.size();
    c.gr.x_grid_lines(1);
    ASSERT_EQ(c.list.items.size() - before, minor.size() + numbered.size());
    for (std::size_t i = 0; i < minor.size() + numbered.size(); ++i) {
        const primitive& g = c.list.items[before + i];
        const bool is_minor = i < minor.size();
        const double v = is_minor ? minor[i] : numbered[i - minor.size()];
        EXPECT_NEAR(g.points[0].x, c.x_of(v), 1e-12) << v;
        EXPECT_DOUBLE_EQ(g.points[1].y, 0.9) << v;
        EXPECT_EQ(g.colour, is_minor ? 0xE4E4E4 : 0xC0C0C0) << v;
        EXPECT_TRUE(g.clipped) << v;
    }
}

TEST(log_axis, a_y_scale_marks_minor_ticks_inward_on_either_side)
{
    log_chart c;
    c.gr.scale_types("LIN", "LOG");
    c.gr.data_area(0, 0.5, 10, 3); // numbered 0.5, 1, 2; minor 0.6 to 0.9, 3
    for (const bool right : {false, true}) {
        c.gr.clear();
        c.gr.y_scale("T", right);
        const double side = right ? 0.9 : 0.1;
        std::vector<double> short_tick_y;
        for (const primitive& p : c.list.items)
            if (p.points[0].y == p.points[1].y && std::fabs(p.points[1].x - p.points[0].x) < 0.009) {
                EXPECT_DOUBLE_EQ(p.points[0].x, side);
                EXPECT_NEAR(p.points[1].x - side, right ? -0.006 : 0.006, 1e-12);
                short_tick_y.push_back(p.points[0].y);
            }
        const std::vector<double> minor{0.6, 0.7, 0.8, 0.9, 3};
        ASSERT_EQ(short_tick_y.size(), minor.size()) << right;
        for (std::size_t i = 0; i < minor.size(); ++i)
            EXPECT_NEAR(short_tick_y[i], 0.1 + 0.8 * std::log10(minor[i] / 0.5) / std::log10(6.0), 1e-12)
                << minor[i];
    }
}

} // namespace
} // namespace kyv::kit::testing
