#include "charts/chart_scaling.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

namespace kyv::charts {
namespace {

// Two left series of three points (x 1..3, y 10..60) and one right point.
chart_data two_series_chart()
{
    chart_data d;
    d.n_left_series = 2;
    d.draw_n_left_points = 3;
    const std::vector<float> xs{1.0f, 2.0f, 3.0f};
    const std::vector<float> y1{10.0f, 20.0f, 30.0f};
    const std::vector<float> y2{40.0f, 50.0f, 60.0f};
    for (int i = 1; i <= 3; ++i) {
        d.draw_left_x[series_place(1, i)] = xs[i - 1];
        d.draw_left_x[series_place(2, i)] = xs[i - 1];
        d.draw_left_y[series_place(1, i)] = y1[i - 1];
        d.draw_left_y[series_place(2, i)] = y2[i - 1];
    }
    // Stale values of an earlier, longer chart beyond the point count.
    d.draw_left_x[series_place(1, 4)] = 1000.0f;
    d.draw_left_y[series_place(2, 4)] = -1000.0f;
    d.draw_left_y[series_place(3, 1)] = 5000.0f;
    d.n_right_series = 1;
    d.draw_n_right_points = 1;
    d.draw_right_x[series_place(1, 1)] = 2.5f;
    d.draw_right_y[series_place(1, 1)] = 70.0f;
    d.draw_right_y[series_place(1, 2)] = -70.0f;
    d.x_scale = "LIN";
    d.y_scale = "LIN";
    return d;
}

TEST(ChartScaling, MassFluxFormStartsAtZeroWithOnePercentHeadroom)
{
    chart_data d = two_series_chart();
    d.x_from_zero = 1;
    d.y_from_zero = 1;
    auto_scale(d);
    EXPECT_EQ(d.x_min, 0.0f);
    EXPECT_EQ(d.x_max, 3.0f); // no margin on x
    EXPECT_EQ(d.left_y_min, 0.0f);
    // largest 70 (the case point) plus 1 % of 70 - 10
    EXPECT_EQ(d.left_y_max, static_cast<float>(70.0 + 60.0f * 0.01));
    EXPECT_EQ(d.right_y_min, d.left_y_min);
    EXPECT_EQ(d.right_y_max, d.left_y_max);
    EXPECT_EQ(d.right_x_min, 2.5f);
    EXPECT_EQ(d.right_x_max, 2.5f);
}

TEST(ChartScaling, WithoutZeroStartsTheRangeComesFromTheData)
{
    chart_data d = two_series_chart();
    d.draw_right_x[series_place(1, 1)] = 0.5f; // the case widens the x range
    auto_scale(d);
    EXPECT_EQ(d.x_min, 0.5f);
    EXPECT_EQ(d.x_max, 3.0f);
    EXPECT_EQ(d.left_y_min, static_cast<float>(10.0 - 60.0f * 0.01));
    EXPECT_EQ(d.left_y_max, static_cast<float>(70.0 + 60.0f * 0.01));
}

TEST(ChartScaling, LogAxisAndSinglePointTakeTenPercent)
{
    struct row {
        const char* y_scale;
        int n_left_points;
        float lo, hi;
    };
    // One point on a linear axis: the 0.9 / 1.1 margins, not +-1 %, and no zero start.
    for (const row& r : {row{"LOG", 3, 10.0f, 70.0f}, row{"LIN", 1, 10.0f, 70.0f}}) {
        chart_data d = two_series_chart();
        d.y_scale = r.y_scale;
        d.y_from_zero = 1;
        d.draw_n_left_points = r.n_left_points;
        auto_scale(d);
        EXPECT_EQ(d.left_y_min, static_cast<float>(r.lo * 0.9)) << r.y_scale;
        EXPECT_EQ(d.left_y_max, static_cast<float>(r.hi * 1.1)) << r.y_scale;
    }
}

TEST(ChartScaling, RightAxisOfItsOwnGetsItsOwnMargins)
{
    chart_data d = two_series_chart();
    d.right_own_range = 1;
    d.y_from_zero = 1;
    d.n_right_series = 1;
    d.draw_n_right_points = 2;
    d.draw_right_y[series_place(1, 2)] = 90.0f;
    auto_scale(d);
    // The left axis sees only the left data.
    EXPECT_EQ(d.left_y_min, 0.0f);
    EXPECT_EQ(d.left_y_max, static_cast<float>(60.0 + 50.0f * 0.01));
    // The right axis: +-1 % of its own range, no zero start.
    EXPECT_EQ(d.right_y_min, static_cast<float>(70.0 - 20.0f * 0.01));
    EXPECT_EQ(d.right_y_max, static_cast<float>(90.0 + 20.0f * 0.01));
}

TEST(ChartScaling, ZeroStartOfXHoldsOnALogAxisToo)
{
    chart_data d = two_series_chart();
    d.x_scale = "LOG";
    d.y_scale = "LOG";
    d.x_from_zero = 1;
    auto_scale(d);
    EXPECT_EQ(d.x_min, 0.0f);
}

// The case is drawn as a marker: where it stands at an end of an axis, the
// axis goes on by 2.5 % of its span beyond it, so that the whole marker shows
// inside the frame; a case inside leaves the limits as they are for lines.
TEST(ChartScaling, MarkersAtAnEndOfAnAxisGetRoom)
{
    struct row {
        const char* what;
        const char* y_scale;
        float case_x, case_y;
        bool x_widened, y_widened;
    };
    const row rows[] = {
        {"inside", "LIN", 2.0f, 35.0f, false, false},
        {"at the top", "LIN", 2.5f, 70.0f, false, true},
        {"at the right", "LIN", 3.0f, 35.0f, true, false},
        {"in the top right corner", "LIN", 3.0f, 70.0f, true, true},
        {"at the top of a log axis, whose 10 % leave room", "LOG", 2.0f, 70.0f, false, false},
        {"at the top of a log axis of three decades", "LOG", 2.0f, 7000.0f, false, true},
    };
    for (const row& r : rows) {
        SCOPED_TRACE(r.what);
        chart_data lines = two_series_chart();
        lines.x_from_zero = 1;
        lines.y_from_zero = 1;
        lines.y_scale = r.y_scale;
        lines.draw_right_x[series_place(1, 1)] = r.case_x;
        lines.draw_right_y[series_place(1, 1)] = r.case_y;
        chart_data markers = lines;
        markers.right_style[0] = 2;
        auto_scale(lines);
        auto_scale(markers);
        EXPECT_EQ(markers.x_min, lines.x_min);
        EXPECT_EQ(markers.left_y_min, lines.left_y_min);
        EXPECT_EQ(markers.x_max != lines.x_max, r.x_widened);
        EXPECT_EQ(markers.left_y_max != lines.left_y_max, r.y_widened);
        EXPECT_EQ(markers.right_y_max, markers.left_y_max);
        // How far inside the far end of its axis a value stands, as a share of the axis.
        const auto room = [](double v, double lo, double hi, bool log) {
            return log ? (std::log10(hi) - std::log10(v)) / (std::log10(hi) - std::log10(lo))
                       : (hi - v) / (hi - lo);
        };
        const bool log_y = is_log_scale(markers.y_scale);
        const double x_room = room(r.case_x, markers.x_min, markers.x_max, false);
        const double y_room = room(r.case_y, markers.left_y_min, markers.left_y_max, log_y);
        EXPECT_GE(x_room, 0.025 - 1e-6);
        EXPECT_GE(y_room, 0.025 - 1e-6);
        if (r.x_widened) {
            EXPECT_NEAR(x_room, 0.025, 1e-6);
        }
        if (r.y_widened) {
            EXPECT_NEAR(y_room, 0.025, 1e-6);
        }
    }
}

TEST(ChartScaling, RangeScansOnlyTheCountedPlaces)
{
    const chart_data d = two_series_chart();
    const value_range r = series_range(d.draw_left_y, 3, 2);
    EXPECT_EQ(r.min, 10.0f);
    EXPECT_EQ(r.max, 60.0f);
    EXPECT_TRUE(is_log_scale(fixed_text<3>("LOG")));
    EXPECT_FALSE(is_log_scale(fixed_text<3>("LIN")));
    EXPECT_FALSE(is_log_scale(fixed_text<3>("log")));
}

} // namespace
} // namespace kyv::charts
