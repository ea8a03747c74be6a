// The curve routines that the ratings and the charts share.
#include <cmath>
#include <vector>

#include "engine/rating_frame.h"
#include "tests/engine/engine_fixture.h"

namespace kyv::testing {
namespace {

constexpr double curve_dp[6] = {0.05, 0.1, 0.25, 0.5, 1.0, 1.5}; // inH2O/ft
constexpr double mbar_per_inh2o = 8.175;

TEST(GpdcCurves, AtFlowParameterOneEachOrdinateIsExpOfItsConstant)
{
    const double c0[6] = {-2.15857, -1.62027, -1.27124, -0.973961, -0.757643, -0.685989};
    std::array<double, 6> y{};
    double flood = 0.0;
    gpdc_curves(1.0, y, flood);
    for (int j = 0; j < 6; ++j)
        EXPECT_EQ(y[j], std::exp(c0[j])) << "curve " << j + 1;
    EXPECT_NEAR(y[0], 0.1155, 5e-5);
    EXPECT_NEAR(y[5], 0.5036, 5e-5);
    EXPECT_NEAR(flood, 0.6585, 5e-5);
}

TEST(StrigleCurves, AtFlowParameterOneEachCurveIsItsConstant)
{
    const double c0[6] = {0.343606, 0.426888, 0.560062, 0.65266, 0.742872, 0.798001};
    std::array<double, 6> cp{};
    strigle_curves(1.0, cp);
    for (int j = 0; j < 6; ++j)
        EXPECT_EQ(cp[j], c0[j]) << "curve " << j + 1;
}

// Both correlations: a curve's own value converts to its pressure drop, and the
// two conversions invert each other between and beyond the curves.
struct correlation {
    const char* name;
    void (*fill)(column_state& s, double flv);
    void (*to_dp)(const column_state&, double, double&);
    void (*from_dp)(const column_state&, double, double&);
    double flow_low;
    double flow_high;
    double pd_high;
};

const std::vector<correlation> correlations{
    {"GPDC",
     [](column_state& s, double flv) {
         gpdc_curves(flv, s.scratch.curve_ordinate, s.scratch.flood_ordinate);
     },
     gpdc_y_to_dp, gpdc_dp_to_y, 0.02, 4.0, 12.2},
    {"Strigle", [](column_state& s, double flv) { strigle_curves(flv, s.scratch.curve_ordinate); },
     strigle_cp_to_dp, strigle_dp_to_cp, 0.005, 5.0, 20.4},
};

TEST(CorrelationCurves, EachCurveGivesItsOwnPressureDrop)
{
    column_state s;
    for (const auto& c : correlations) {
        for (double flv : {c.flow_low, 0.1, 1.0, c.flow_high}) {
            c.fill(s, flv);
            for (int j = 0; j < 6; ++j) {
                double pd = 0.0;
                c.to_dp(s, s.scratch.curve_ordinate[j], pd);
                EXPECT_NEAR(pd, mbar_per_inh2o * curve_dp[j], 1e-12 * pd) << c.name << " flv " << flv;
                double back = 0.0;
                c.from_dp(s, mbar_per_inh2o * curve_dp[j], back);
                EXPECT_NEAR(back, s.scratch.curve_ordinate[j], 1e-12) << c.name << " flv " << flv;
            }
        }
    }
}

TEST(CorrelationCurves, ConversionsInvertEachOtherOverTheSetRange)
{
    column_state s;
    for (const auto& c : correlations) {
        for (double flv : {c.flow_low, 0.3, 2.0, c.flow_high}) {
            c.fill(s, flv);
            for (double pd : {0.2, 0.40875, 0.5, 1.7, 3.3, 7.0, 12.0, c.pd_high}) {
                double v = 0.0;
                double back = 0.0;
                c.from_dp(s, pd, v);
                c.to_dp(s, v, back);
                EXPECT_NEAR(back, pd, 1e-11 * pd) << c.name << " flv " << flv << " pd " << pd;
            }
        }
    }
}

TEST(CorrelationCurves, ValuesBeyondTheOuterCurvesAreExtrapolated)
{
    column_state s;
    for (const auto& c : correlations) {
        c.fill(s, 0.5);
        const auto& v = s.scratch.curve_ordinate;
        double below = 0.0;
        double above = 0.0;
        c.to_dp(s, v[0] - 0.01, below);
        c.to_dp(s, v[5] + 0.01, above);
        EXPECT_LT(below, mbar_per_inh2o * 0.05) << c.name; // 0.40875 mbar/m
        EXPECT_GT(below, 0.0) << c.name;
        EXPECT_GT(above, mbar_per_inh2o * 1.5) << c.name; // 12.2625 mbar/m
        EXPECT_TRUE(std::isfinite(above)) << c.name;
    }
}

TEST(CorrelationCurves, PressureDropsAboveTheTopCurveExtrapolateAlongCurvesFiveAndSix)
{
    column_state s;
    for (const auto& c : correlations) {
        c.fill(s, 0.5);
        double v = 0.0;
        c.from_dp(s, 20.0, v);
        const auto& y = s.scratch.curve_ordinate;
        // ln(pd) linear in the value through curves 5 and 6.
        const double slope = std::log(1.5 / 1.0) / (y[5] - y[4]);
        EXPECT_NEAR(v, y[5] + std::log(20.0 / (mbar_per_inh2o * 1.5)) / slope, 1e-12) << c.name;
    }
}

TEST(CurveIntervals, SearchesNeverLookPastCurveSix)
{
    const curve_set rising{1, 2, 3, 4, 5, 6};
    const double nan = std::nan("");
    struct row {
        double v;
        int low_first;
        int high_first_strict;
    };
    // Equal to curve 6: the GPDC takes it as beyond curve 6, the Strigle form finds curve 6 itself.
    const std::vector<row> rows{{0.5, 2, 2}, {1.0, 2, 2}, {1.5, 2, 2}, {2.0, 2, 2}, {2.5, 3, 3},
                                {5.5, 6, 6}, {6.0, 6, 6}, {7.0, 6, 6}, {nan, 6, 6}};
    for (const auto& r : rows) {
        EXPECT_EQ(value_interval(rising, r.v, interval_edges::low_first), r.low_first) << r.v;
        EXPECT_EQ(value_interval(rising, r.v, interval_edges::high_first_strict), r.high_first_strict) << r.v;
    }
    // A curve set that folds back: curve 1 above curve 6.
    const curve_set folded{7, 2, 3, 4, 5, 6};
    EXPECT_EQ(value_interval(folded, 6.5, interval_edges::low_first), 2);
    EXPECT_EQ(value_interval(folded, 6.5, interval_edges::high_first_strict), 6);
    for (double x : {0.01, 0.05, 0.06, 0.1, 1.2, 1.5, 2.0, 100.0, nan}) {
        const int k = dp_interval(rising, x);
        EXPECT_GE(k, 2);
        EXPECT_LE(k, 6);
    }
}

TEST(KisterGillFlood, FloodPressureDropLiesWhereThePackingFactorPutsIt)
{
    column_state s;
    strigle_curves(0.5, s.scratch.curve_ordinate);
    const auto& cp = s.scratch.curve_ordinate;
    struct row {
        double fp;
        double inh2o; // 0.12 Fp^0.7
        int lower_curve;
    };
    for (const row r : {row{10.0, 0.6014, 4}, row{60.0, 2.108, 6}}) {
        EXPECT_NEAR(kister_gill_flood_pd(r.fp) / mbar_per_inh2o, r.inh2o, 5e-4);
        double flood = 0.0;
        strigle_dp_to_cp(s, kister_gill_flood_pd(r.fp), flood);
        EXPECT_GT(flood, cp[r.lower_curve - 1]) << r.fp;
        if (r.lower_curve < 6) {
            EXPECT_LT(flood, cp[r.lower_curve]) << r.fp;
        }
    }
    EXPECT_EQ(kister_gill_flood_pd(1.0), 0.9810000000000001);
}

} // namespace
} // namespace kyv::testing
