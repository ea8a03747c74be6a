#include "charts/bs_chart_point.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "engine/billet_schultes.h"
#include "engine/solve.h"
#include "tests/charts/chart_fixture.h"
#include "tests/support/recording_sink.h"

namespace kyv::charts {
namespace {

const std::string main_loop_warning = std::string("B&S chart calculations :") + CR +
                                      " main loop failed to converge " + CR + "   --------------  " + CR +
                                      "Continuing calculation";

// The typical column rated by Billet & Schultes, its case copied for the search.
struct search_fixture : ::testing::Test {
    column_state core = fixture::typical_column(method_billet_schultes);
    kyv::testing::recording_sink sink;
    case_record chart_case;

    void SetUp() override
    {
        core.messages = &sink;
        solve_cases(core);
        chart_case = core.case_at(1);
        sink.boxes.clear();
    }

    // Rates a column of the plotted diameter at the fluxes of chart_case.
    case_record rated_back() const
    {
        column_state check = fixture::typical_column(method_billet_schultes);
        kyv::testing::recording_sink quiet;
        check.messages = &quiet;
        case_record& k = check.case_at(1);
        k.vapour_mass_rate = chart_case.area * chart_case.vapour_mass_flux;
        k.liquid_mass_rate = chart_case.area * chart_case.liquid_mass_flux;
        rate_billet_schultes(check, 1);
        return k;
    }
};

TEST_F(search_fixture, PressureDropSearchFindsTheTargetFromBothSides)
{
    // Starts below the answer, and far above it where the first trial floods.
    for (double start : {0.5, 60.0}) {
        SCOPED_TRACE(start);
        chart_case = core.case_at(1);
        chart_case.pd_per_m = 4.0;
        chart_case.vapour_mass_flux = start;
        const case_record before = chart_case;
        bs_chart_point(core, chart_case, bs_mode_pressure_drop);
        const case_record k = rated_back();
        EXPECT_NEAR(k.pd_per_m, 4.0, 4e-5);
        // Only the answer's fields change; the target stays for the next point.
        EXPECT_EQ(chart_case.vapour_mass_rate, chart_case.area * chart_case.vapour_mass_flux);
        EXPECT_NEAR(chart_case.percent_flood, k.percent_flood, 1e-9);
        case_record rest = chart_case;
        rest.vapour_mass_flux = before.vapour_mass_flux;
        rest.vapour_mass_rate = before.vapour_mass_rate;
        rest.percent_flood = before.percent_flood;
        EXPECT_EQ(rest, before);
        EXPECT_TRUE(sink.boxes.empty());
    }
}

TEST_F(search_fixture, FloodSearchStopsAtOneHundredPercent)
{
    bs_chart_point(core, chart_case, bs_mode_flood);
    // The stop holds the trial's own flux: its percentage of flood is the one stored.
    EXPECT_NEAR(chart_case.percent_flood, 100.0, 1e-3);
    EXPECT_NEAR(rated_back().percent_flood, chart_case.percent_flood, 1e-9);
    EXPECT_GT(chart_case.vapour_mass_flux, core.case_at(1).vapour_mass_flux); // the case is at 73 %
    EXPECT_EQ(chart_case.pd_per_m, core.case_at(1).pd_per_m);
}

// A column flooded at every trial (a flooding constant of 1e-30) halves its
// flux at every trial and skips the stop tests and the trial count warning:
// the search ends after its fixed number of trials with the last trial's flux.
TEST_F(search_fixture, ColumnFloodedAtEveryTrialEndsAtTheTrialLimit)
{
    core.packing_slot(fixture::pall_ring_slot).cfl = 1e-30;
    chart_case.pd_per_m = 4.0;
    chart_case.vapour_mass_flux = 2.0;
    bs_chart_point(core, chart_case, bs_mode_pressure_drop);
    EXPECT_EQ(chart_case.vapour_mass_flux, std::ldexp(2.0, -(bs_chart_max_trials - 1)));
    EXPECT_GE(chart_case.percent_flood, 100.0);
    for (const message_box& box : sink.boxes)
        EXPECT_NE(box.text, main_loop_warning);
    EXPECT_EQ(core.scratch.warned_chart_loop, 0);
}

// A target so low that the answer lies near 6e-5 kg/s/m2 takes more than 30
// trials to close the bracket: one warning, which a later search of the same
// chart does not repeat until the builder clears its flag.
TEST_F(search_fixture, LongSearchWarnsOnceAndStillAnswers)
{
    auto search = [&] {
        chart_case = core.case_at(1);
        chart_case.pd_per_m = 1e-6;
        bs_chart_point(core, chart_case, bs_mode_pressure_drop);
    };
    auto loop_warnings = [&] {
        int n = 0;
        for (const message_box& box : sink.boxes)
            n += box.text == main_loop_warning ? 1 : 0;
        return n;
    };
    search();
    EXPECT_EQ(loop_warnings(), 1);
    EXPECT_EQ(core.scratch.warned_chart_loop, 1);
    EXPECT_GT(chart_case.vapour_mass_flux, 1e-5);
    EXPECT_LT(chart_case.vapour_mass_flux, 1e-3);
    const double first_answer = chart_case.vapour_mass_flux;
    search();
    EXPECT_EQ(loop_warnings(), 1);
    EXPECT_EQ(chart_case.vapour_mass_flux, first_answer);
    core.scratch.warned_chart_loop = 0;
    search();
    EXPECT_EQ(loop_warnings(), 2);
}

TEST_F(search_fixture, ConvergingSearchesStayFarBelowTheTrialLimit)
{
    // A start at the top of the bracket and one near zero both end without the
    // main-loop warning, which comes after 30 trials.
    for (double start : {99.0, 1e-3}) {
        chart_case = core.case_at(1);
        chart_case.pd_per_m = 0.5;
        chart_case.vapour_mass_flux = start;
        bs_chart_point(core, chart_case, bs_mode_pressure_drop);
        chart_case.vapour_mass_flux = start;
        bs_chart_point(core, chart_case, bs_mode_flood);
    }
    EXPECT_TRUE(sink.boxes.empty());
    EXPECT_EQ(core.scratch.warned_chart_loop, 0);
}

} // namespace
} // namespace kyv::charts
