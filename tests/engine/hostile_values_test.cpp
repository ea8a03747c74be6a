// Values no column has: rates so large that the arithmetic overflows, a
// density below zero, inputs that are not numbers, and pressure drops set
// above the one at flood. Every result is a finite number or a marker, and a
// box says why a case was refused or what its results are.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>

#include "engine/gpdc.h"
#include "engine/rating_frame.h"
#include "tests/engine/engine_fixture.h"

namespace kyv::testing {
namespace {

class hostile_values : public engine_test {
  protected:
    // A fresh case named name under every method and basis (1 m, 70 %,
    // 2 mbar/m set), changed, then rated; check looks at what came of it.
    template <class Change, class Check>
    void each_method_and_basis(const char* name, Change change, Check check)
    {
        for (rating_method method :
             {rating_method::gpdc, rating_method::billet_schultes, rating_method::kg_strigle}) {
            for (int basis = 1; basis <= 3; ++basis) {
                SCOPED_TRACE(std::string(method_label(method)) + " basis " + std::to_string(basis));
                s.n_cases = 0;
                sink.boxes.clear();
                case_record& c = add_case(basis, basis == 1 ? 1.0 : basis == 2 ? 70.0 : 2.0, name);
                change(c);
                rate(method, 1);
                check(method, s.case_at(1));
            }
        }
    }
};

// The results of a case that no rating may leave as anything but a number.
void expect_all_finite(const case_record& c)
{
    for (double v : {c.flow_parameter, c.capacity_n, c.area, c.vapour_mass_flux, c.liquid_mass_flux,
                     c.pd_per_m, c.total_pd, c.percent_loading, c.percent_flood, c.diameter})
        EXPECT_TRUE(std::isfinite(v)) << v;
}

const char* calc_prefix_of(rating_method method)
{
    return method == rating_method::gpdc              ? "GPDC calculations : "
           : method == rating_method::billet_schultes ? "B&S calculations : "
                                                      : "KG-Strigle calculations : ";
}

// The results that a box names as not computable, by the names it gives them.
struct named_result {
    const char* name;
    double case_record::*field;
    double mark; // what the result shows without a number
};
constexpr named_result named_results[] = {
    {"flow parameter", &case_record::flow_parameter, value_not_set},
    {"diameter", &case_record::diameter, diameter_not_set},
    {"% flood", &case_record::percent_flood, value_not_set},
    {"PD/m", &case_record::pd_per_m, value_not_set},
    {"total bed PD", &case_record::total_pd, value_not_set},
    {"% loading", &case_record::percent_loading, value_not_set},
    {"vapour mass flux", &case_record::vapour_mass_flux, value_not_set},
    {"liquid mass flux", &case_record::liquid_mass_flux, value_not_set},
    {"capacity parameter", &case_record::capacity_n, value_not_set},
    {"column area", &case_record::area, value_not_set},
};

// The warning of results without a number: the quantities it names, each of
// which shows its mark.
void expect_not_computable_box(rating_method method, const message_box& box, const case_record& got)
{
    const std::string first = std::string(calc_prefix_of(method)) + "Result not computable: ";
    const std::string tail =
        "\rShown as -1, the other results stand\r   --------------  \rContinuing calculation";
    EXPECT_EQ(box.title, "Warning");
    EXPECT_TRUE(box.text.starts_with(first)) << box.text;
    EXPECT_TRUE(box.text.ends_with(tail)) << box.text;
    if (!box.text.starts_with(first) || !box.text.ends_with(tail)) return;
    const std::string names = box.text.substr(first.size(), box.text.size() - first.size() - tail.size());
    std::size_t at = 0;
    while (at <= names.size()) {
        const std::size_t end = std::min(names.find(", ", at), names.size());
        const std::string name = names.substr(at, end - at);
        bool known = false;
        for (const named_result& r : named_results)
            if (name == r.name) {
                known = true;
                EXPECT_EQ(got.*r.field, r.mark) << name;
            }
        EXPECT_TRUE(known) << name;
        at = end + 2;
    }
}

// Vapour 1e300 kg/hr against liquid 3e301 kg/hr: a flow parameter of about
// 1.1 that every method accepts, and a capacity term beyond any double. The
// case is not refused whole: what has no number shows -1, the rest stands.
TEST_F(hostile_values, RatesThatOverflowShowMinusOneWhereNoNumberIsAndKeepTheRest)
{
    each_method_and_basis(
        "Huge", [](case_record& c) { set_phases(c, 1e300, 3e301, air_water); },
        [&](rating_method method, const case_record& got) {
            expect_all_finite(got);
            ASSERT_FALSE(sink.boxes.empty());
            expect_not_computable_box(method, sink.boxes.back(), got);
            // The capacity term overflows in every method.
            EXPECT_EQ(got.capacity_n, value_not_set);
            EXPECT_NEAR(got.flow_parameter, 30.0 * std::sqrt(1.2 / 1000.0), 1e-12);
            // Each basis keeps its set value; % flood is a ratio of velocities
            // and has a number whatever the scale of the flows on basis 2.
            if (got.basis == basis_percent_flood) {
                EXPECT_EQ(got.percent_flood, 70.0);
            }
            if (got.basis == basis_pd_per_m) {
                EXPECT_EQ(got.pd_per_m, 2.0);
            }
        });
    // GPDC on a set diameter: the capacity term overflows, so % flood and the
    // capacity parameter have no number; the fluxes do, and stand.
    s.n_cases = 0;
    sink.boxes.clear();
    case_record& c = add_case(basis_diameter, 1.0, "Huge");
    set_phases(c, 1e300, 3e301, air_water);
    rate(rating_method::gpdc, 1);
    ASSERT_EQ(sink.boxes.size(), 1u);
    EXPECT_EQ(
        sink.boxes[0].text,
        cr_join({"GPDC calculations : Result not computable: % flood, capacity parameter",
                 "Shown as -1, the other results stand", "   --------------  ", "Continuing calculation"}));
    const case_record& got = s.case_at(1);
    EXPECT_EQ(got.percent_flood, value_not_set);
    EXPECT_EQ(got.capacity_n, value_not_set);
    EXPECT_EQ(got.diameter, 1.0);
    EXPECT_EQ(got.vapour_mass_flux, got.vapour_mass_rate / (0.7853981633974483 * 1.0 * 1.0));
    EXPECT_EQ(got.liquid_mass_flux, got.liquid_mass_rate / (0.7853981633974483 * 1.0 * 1.0));
}

// A vapour density of -1: no flow parameter, so every method refuses the
// case for it; the flow parameter and the capacity are shown as not set, not
// as NaN and a negative capacity.
TEST_F(hostile_values, NegativeDensityShowsNoFlowParameterAndNoCapacity)
{
    each_method_and_basis(
        "Minus one", [](case_record& c) { c.vapour_density = -1.0; },
        [&](rating_method, const case_record& got) {
            ASSERT_EQ(sink.boxes.size(), 1u);
            EXPECT_TRUE(sink.boxes[0].text.starts_with("Flow parameter outside allowed range"))
                << sink.boxes[0].text;
            EXPECT_EQ(got.flow_parameter, value_not_set);
            EXPECT_EQ(got.capacity_n, value_not_set);
            expect_all_finite(got);
        });
    // Update's flow parameter of such a case is not set either.
    case_record c = s.case_at(0);
    c.vapour_density = -1.0;
    prepare_case_for_solve(c);
    EXPECT_EQ(c.flow_parameter, value_not_set);
}

// Inputs that are not numbers or infinite, however they arrived: every
// result is a number or a marker after the rating; without a box, the input
// played no part (GPDC has no use for the vapour viscosity) and the results
// are those of the same case with an ordinary value.
TEST_F(hostile_values, InputsThatAreNotNumbersLeaveNoResultThatIsNotANumber)
{
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    struct row {
        const char* what;
        double case_record::*field;
        double value;
    };
    for (const row& r : {row{"vapour rate NaN", &case_record::vapour_mass_rate, nan},
                         row{"liquid density infinite", &case_record::liquid_density, inf},
                         row{"liquid viscosity NaN", &case_record::liquid_viscosity, nan},
                         row{"bed height infinite", &case_record::bed_height, inf},
                         row{"vapour viscosity NaN", &case_record::vapour_viscosity, nan}}) {
        for (rating_method method :
             {rating_method::gpdc, rating_method::billet_schultes, rating_method::kg_strigle}) {
            for (int basis = 1; basis <= 3; ++basis) {
                SCOPED_TRACE(std::string(r.what) + " " + method_label(method) + " basis " +
                             std::to_string(basis));
                s.n_cases = 0;
                sink.boxes.clear();
                case_record& c = add_case(basis, basis == 1 ? 1.0 : basis == 2 ? 70.0 : 2.0, "Not a number");
                rate(method, 1);
                case_record ordinary = s.case_at(1);
                sink.boxes.clear();
                c.*r.field = r.value;
                rate(method, 1);
                const case_record& got = s.case_at(1);
                expect_all_finite(got);
                if (sink.boxes.empty()) {
                    ordinary.*r.field = r.value;
                    for (double case_record::*f :
                         {&case_record::flow_parameter, &case_record::capacity_n, &case_record::diameter,
                          &case_record::percent_flood, &case_record::pd_per_m, &case_record::total_pd})
                        EXPECT_EQ(got.*f, ordinary.*f);
                }
            }
        }
    }
}

// A pressure drop set above the one at flood warns alike in every method: the
// set value is not reached below flood, and the pressure drop at flood.
TEST_F(hostile_values, KgStriglePressureDropSetAboveFloodWarnsWithResultsAsComputed)
{
    // 12 mbar/m on 50 mm metal Pall rings: the Kister & Gill flood is 9.85 mbar/m.
    case_record& c = add_case(basis_pd_per_m, 12.0, "Above flood");
    rate(rating_method::kg_strigle, 1);
    const case_record& got = s.case_at(1);
    ASSERT_EQ(sink.boxes.size(), 1u);
    EXPECT_EQ(sink.boxes[0].title, "Warning");
    EXPECT_EQ(sink.boxes[0].text,
              cr_join({"KG-Strigle calculations : PD/m set not reached below flood ",
                       "PD/m at flood 9.85 mbar/m", "   --------------  ", "Continuing calculation"}));
    EXPECT_GT(got.percent_flood, 100.0);
    EXPECT_EQ(got.pd_per_m, 12.0);
    EXPECT_GT(got.diameter, 0.0);
    // Just below the flood pressure drop no box.
    sink.boxes.clear();
    c.pd_per_m = 9.8;
    rate(rating_method::kg_strigle, 1);
    EXPECT_TRUE(sink.boxes.empty());
    EXPECT_LT(s.case_at(1).percent_flood, 100.0);
}

// GPDC's set pressure drop is bounded by 12.2 mbar/m, and over its whole
// flow-parameter range the curves give more than that at the flood line: no
// set pressure drop that the method accepts lies above flood, so its warning
// (the same code as KG-Strigle's) never comes from a case.
TEST_F(hostile_values, GpdcFloodLineLiesAboveItsHighestSetPressureDrop)
{
    for (int i = 0; i <= 400; ++i) {
        const double flv = 0.02 * std::pow(200.0, i / 400.0);
        gpdc_curves(flv, s.scratch.curve_ordinate, s.scratch.flood_ordinate);
        double pd = 0.0;
        gpdc_y_to_dp(s, s.scratch.flood_ordinate, pd);
        EXPECT_GT(pd, 12.2) << flv;
    }
    for (double flv : {0.02, 0.1, 1.0, 4.0}) {
        s.n_cases = 0;
        sink.boxes.clear();
        set_exact_flow_parameter(add_case(basis_pd_per_m, 12.2, "Top"), flv);
        rate(rating_method::gpdc, 1);
        EXPECT_LT(s.case_at(1).percent_flood, 100.0) << flv;
        EXPECT_TRUE(sink.boxes.empty()) << flv;
    }
}

// Billet & Schultes with 50 mbar/m set over a 4.5 m bed of the rings: the
// search stops just below flood. The set value stays the user's, so a second
// Solve rates the same question; the total pressure drop and the box are those
// of the point rated, which a rating at its % flood gives again.
TEST_F(hostile_values, BilletSchultesAboveFloodKeepsTheSetValueAndTellsThePointRated)
{
    case_record& c = add_case(basis_pd_per_m, 50.0, "Above flood");
    c.bed_height = 4.5;
    rate(rating_method::billet_schultes, 1);
    const case_record got = s.case_at(1);
    EXPECT_EQ(got.pd_per_m, 50.0);
    EXPECT_TRUE(got.calc_warning);
    expect_all_finite(got);
    EXPECT_LT(got.percent_flood, 100.0);
    EXPECT_GT(got.percent_flood, 99.99);

    // The point rated, on the % flood basis at the percentage found.
    case_record& at_point = add_case(basis_percent_flood, got.percent_flood, "Same point");
    at_point.bed_height = 4.5;
    rate(rating_method::billet_schultes, 2);
    const double rated_pd = s.case_at(2).pd_per_m;
    EXPECT_LT(rated_pd, 50.0);
    EXPECT_NEAR(got.total_pd, 4.5 * rated_pd, 1e-9 * got.total_pd);
    EXPECT_NEAR(got.diameter, s.case_at(2).diameter, 1e-12);

    ASSERT_EQ(sink.boxes.size(), 1u);
    EXPECT_EQ(sink.boxes[0].title, "Warning");
    EXPECT_TRUE(sink.boxes[0].text.starts_with("B&S calculations : PD/m set not reached below flood "));
    EXPECT_NE(sink.boxes[0].text.find("\rResults shown at 99.99 % flood: PD/m " + two_decimals(rated_pd) +
                                      " mbar/m\r"),
              std::string::npos)
        << sink.boxes[0].text;

    // The same question again: the same results and the same box.
    s.n_cases = 1;
    rate(rating_method::billet_schultes, 1);
    EXPECT_EQ(s.case_at(1), got);
    ASSERT_EQ(sink.boxes.size(), 2u);
    EXPECT_EQ(sink.boxes[1].text, sink.boxes[0].text);
}

// A column flooded at its set diameter whose loading point the iteration does
// not find (a viscous liquid in 50 mm): the flood stands as computed, with
// -99 as its pressure drops, and only the % loading shows -1.
TEST_F(hostile_values, FloodedBilletSchultesCaseWithoutLoadingPointKeepsItsFloodedResults)
{
    case_record& c = add_case(basis_diameter, 0.05, "Flooded");
    c.liquid_viscosity = 50.0;
    rate(rating_method::billet_schultes, 1);
    const case_record& got = s.case_at(1);
    EXPECT_EQ(got.pd_per_m, value_flooded);
    EXPECT_EQ(got.total_pd, value_flooded);
    EXPECT_GT(got.percent_flood, 100.0);
    EXPECT_EQ(got.percent_loading, value_not_set);
    EXPECT_EQ(got.diameter, 0.05);
    EXPECT_GT(got.flow_parameter, 0.0);
    ASSERT_FALSE(sink.boxes.empty());
    EXPECT_TRUE(
        sink.boxes.front().text.starts_with("B&S calculations : failed to converge \rin iteration for ULS"));
    EXPECT_EQ(sink.boxes.back().title, "Warning");
    EXPECT_EQ(sink.boxes.back().text, cr_join({"B&S calculations : Result not computable: % loading",
                                               "Shown as -1, the other results stand", "   --------------  ",
                                               "Continuing calculation"}));
    expect_all_finite(got);

    // The % flood goes with the gas velocity, 1/D^2: four times that of a
    // column twice as wide, whose flood point is the same.
    const double flood = got.percent_flood;
    s.n_cases = 0;
    add_case(basis_diameter, 0.1, "Wider").liquid_viscosity = 50.0;
    rate(rating_method::billet_schultes, 1);
    EXPECT_NEAR(flood, 4.0 * s.case_at(1).percent_flood, 1e-4 * flood);
}

} // namespace
} // namespace kyv::testing
