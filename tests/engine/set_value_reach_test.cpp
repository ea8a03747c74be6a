// Set values that no column answers: every method refuses them with a box or
// warns, and whatever it rates without a box is a finite, physical result.
#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "engine/rating_frame.h"
#include "tests/engine/engine_fixture.h"

namespace kyv::testing {
namespace {

const std::string rule = "   --------------  ";
const std::string returning = "Returning without further calculation for case: ";
const std::string start_name = "New Case";

// The start-up case (its packing is these rings): flow parameter 30 sqrt(0.001).
case_record& add_start_up_case(column_state& s, int basis, double set_value)
{
    s.n_cases = 1;
    case_record& c = s.case_at(1);
    c = s.case_at(0);
    c.basis = basis;
    if (basis == basis_diameter) c.diameter = set_value;
    if (basis == basis_percent_flood) c.percent_flood = set_value;
    if (basis == basis_pd_per_m) c.pd_per_m = set_value;
    prepare_case_for_solve(c);
    return c;
}

std::string padded(const std::string& name)
{
    return name + std::string(20 - name.size(), ' ');
}

std::string set_value_text(const std::string& message, const std::string& range_line)
{
    std::vector<std::string> lines{padded(start_name), message};
    if (!range_line.empty()) lines.push_back(range_line);
    lines.push_back(rule);
    lines.push_back(returning + start_name);
    return cr_join(lines);
}

const std::string gpdc_pd = "PD/m set outside allowed range for GPDC method";
const std::string strigle_pd = "PD/m set outside allowed range for KG-Strigle method";
const std::string bs_pd = "PD/m set outside allowed range for Billet & Schultes method";
const std::string bs_range = " 0.08 mbar/m ( 0.01 in.H2O/ft ) and above";
const std::string diameter_message = "Column diameter outside allowed range 50 mm to 10 m ";
const std::string flood_message = "% flood set outside allowed range 1 to 100";

// Where a field may hold a sentinel instead of a positive value.
bool flooded(const case_record& c)
{
    return c.pd_per_m == value_flooded && c.total_pd == value_flooded;
}

// The first field of a rated case that is not a finite, positive quantity (or
// a sentinel that the method documents for the outcome); empty when none is.
std::string garbage_in(const case_record& c, rating_method method)
{
    const bool bs = method == rating_method::billet_schultes;
    const auto bad = [](double v) { return !std::isfinite(v) || !(v > 0.0); };
    if (bad(c.flow_parameter)) return "flow_parameter";
    if (bad(c.diameter)) return "diameter";
    if (bad(c.percent_flood)) return "percent_flood";
    if (c.basis == basis_diameter && flooded(c)) {
        // Billet & Schultes leaves area, fluxes and capacity_n as Update left them.
        if (bs) return c.vapour_mass_flux == value_not_set && c.capacity_n == value_not_set ? "" : "flooded";
        return c.percent_flood > 100.0 ? "" : "flooded below 100 %";
    }
    if (bad(c.pd_per_m)) return "pd_per_m";
    const bool no_total = !bs && c.basis == basis_pd_per_m;
    if (no_total ? c.total_pd != value_not_set : bad(c.total_pd)) return "total_pd";
    if (bad(c.area)) return "area";
    if (bad(c.vapour_mass_flux)) return "vapour_mass_flux";
    if (bad(c.liquid_mass_flux)) return "liquid_mass_flux";
    if (bad(c.capacity_n)) return "capacity_n";
    if (bs ? bad(c.percent_loading) : c.percent_loading != value_not_set) return "percent_loading";
    return "";
}

class set_value_reach : public engine_test {};

// Inputs at the edges where a result could come out not a number, negative or
// not reached, each with what it gives: a box, or a finite result.
TEST_F(set_value_reach, FaultyInputsGiveABoxOrAPhysicalResult)
{
    const double start_flv = 30.0 * std::sqrt(0.001);
    struct row {
        const char* what;
        rating_method method;
        int basis;
        double value;
        double flow_parameter; // 0: the start-up case's
        std::string title;     // empty: rated without a box
        std::string text;
    };
    const std::string oor = "Parameter Out of Range";
    const std::string gpdc_reach_start = " 0.17 to 12.2 mbar/m at this flow parameter";
    const std::string gpdc_reach_low = " 0.29 to 12.2 mbar/m at this flow parameter";
    const std::string strigle_reach_low = " 0.10 to 20.4 mbar/m at this flow parameter";
    constexpr rating_method g = rating_method::gpdc;
    constexpr rating_method b = rating_method::billet_schultes;
    constexpr rating_method k = rating_method::kg_strigle;
    const std::vector<row> rows{
        // GPDC: curve 1 extrapolated reaches a zero ordinate at 0.1620 mbar/m
        // at the start-up flow parameter and at 0.2895 mbar/m at 0.095.
        {"GPDC start-up", g, 3, 0.1, 0.0, oor, set_value_text(gpdc_pd, gpdc_reach_start)},
        {"GPDC start-up at the bound", g, 3, 0.08, 0.0, oor, set_value_text(gpdc_pd, gpdc_reach_start)},
        {"GPDC start-up just below reach", g, 3, 0.1619, 0.0, oor, set_value_text(gpdc_pd, gpdc_reach_start)},
        {"GPDC start-up just above reach", g, 3, 0.1621, 0.0, "", ""},
        {"GPDC start-up as stated", g, 3, 0.17, 0.0, "", ""},
        {"GPDC 0.095", g, 3, 0.08, 0.095, oor, set_value_text(gpdc_pd, gpdc_reach_low)},
        {"GPDC 0.095", g, 3, 0.15, 0.095, oor, set_value_text(gpdc_pd, gpdc_reach_low)},
        {"GPDC 0.095", g, 3, 0.2, 0.095, oor, set_value_text(gpdc_pd, gpdc_reach_low)},
        {"GPDC 0.095", g, 3, 0.289, 0.095, oor, set_value_text(gpdc_pd, gpdc_reach_low)},
        {"GPDC 0.095 as stated", g, 3, 0.29, 0.095, "", ""},
        // Below the fixed bound the fixed range line stands.
        {"GPDC below the bound", g, 3, 0.07, 0.095, oor,
         set_value_text(gpdc_pd, " 0.08 to 12.2 mbar/m ( 0.01 to  1.5 in.H2O/ft )")},
        // KG-Strigle: zero capacity parameter at 0.0903 mbar/m at 0.0055.
        {"KG-Strigle 0.0055", k, 3, 0.08, 0.0055, oor, set_value_text(strigle_pd, strigle_reach_low)},
        {"KG-Strigle 0.0055", k, 3, 0.09, 0.0055, oor, set_value_text(strigle_pd, strigle_reach_low)},
        {"KG-Strigle 0.0055 above reach", k, 3, 0.091, 0.0055, "", ""},
        {"KG-Strigle 0.0055 as stated", k, 3, 0.1, 0.0055, "", ""},
        {"KG-Strigle start-up", k, 3, 0.08, 0.0, "", ""},
        // Billet & Schultes: the bounds of the other methods, and 0.08 mbar/m.
        {"B&S % flood", b, 2, -1.0, 0.0, oor, set_value_text(flood_message, "")},
        {"B&S % flood", b, 2, 0.0, 0.0, oor, set_value_text(flood_message, "")},
        {"B&S % flood", b, 2, 0.999, 0.0, oor, set_value_text(flood_message, "")},
        {"B&S % flood", b, 2, 150.0, 0.0, oor, set_value_text(flood_message, "")},
        {"B&S % flood", b, 2, 100.01, 0.0, oor, set_value_text(flood_message, "")},
        {"B&S % flood", b, 2, 1.0, 0.0, "", ""},
        {"B&S % flood", b, 2, 100.0, 0.0, "", ""},
        {"B&S diameter", b, 1, -1.0, 0.0, oor, set_value_text(diameter_message, "")},
        {"B&S diameter", b, 1, 0.0499, 0.0, oor, set_value_text(diameter_message, "")},
        {"B&S diameter", b, 1, 10.001, 0.0, oor, set_value_text(diameter_message, "")},
        {"B&S diameter", b, 1, 10.0, 0.0, "", ""},
        {"B&S PD/m", b, 3, 0.0, 0.0, oor, set_value_text(bs_pd, bs_range)},
        {"B&S PD/m", b, 3, -1.0, 0.0, oor, set_value_text(bs_pd, bs_range)},
        {"B&S PD/m", b, 3, -1000.0, 0.0, oor, set_value_text(bs_pd, bs_range)},
        {"B&S PD/m", b, 3, 0.0799, 0.0, oor, set_value_text(bs_pd, bs_range)},
        {"B&S PD/m", b, 3, std::numeric_limits<double>::infinity(), 0.0, oor,
         set_value_text(bs_pd, bs_range)},
        {"B&S PD/m", b, 3, 0.08, 0.0, "", ""},
        {"B&S PD/m", b, 3, 5.0, 0.0, "", ""},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(std::string(r.what) + " basis " + std::to_string(r.basis) + " value " +
                     std::to_string(r.value));
        sink.boxes.clear();
        case_record& c = add_start_up_case(s, r.basis, r.value);
        if (r.flow_parameter > 0.0) set_exact_flow_parameter(c, r.flow_parameter);
        c.calc_warning = true; // from an earlier rating; a refusal leaves it
        case_record expected = c;
        prepare_case_for_solve(expected);
        rate(r.method, 1);
        const case_record& got = s.case_at(1);
        EXPECT_EQ(got.flow_parameter, r.flow_parameter > 0.0 ? r.flow_parameter : start_flv);
        if (r.title.empty()) {
            EXPECT_TRUE(sink.boxes.empty()) << (sink.boxes.empty() ? "" : sink.boxes[0].text);
            EXPECT_EQ(garbage_in(got, r.method), "");
            continue;
        }
        ASSERT_EQ(sink.boxes.size(), 1u);
        EXPECT_EQ(sink.boxes[0].title, r.title);
        EXPECT_EQ(sink.boxes[0].text, r.text);
        EXPECT_EQ(sink.boxes[0].icon, icon_information);
        // The sentinels of any refused set value; the refused value stays.
        EXPECT_EQ(got, expected);
        EXPECT_TRUE(got.calc_warning);
        EXPECT_EQ(got.diameter, r.basis == 1 ? r.value : diameter_not_set);
        EXPECT_EQ(got.vapour_mass_flux, value_not_set);
        EXPECT_EQ(got.percent_loading, value_not_set);
    }
}

// The range line of a refused set pressure drop states the lowest value that
// the curves reach at the case's flow parameter: it is rated, 0.01 less is not.
TEST_F(set_value_reach, StatedLowestPressureDropIsTheLowestRated)
{
    const std::string tail_gpdc = " to 12.2 mbar/m at this flow parameter";
    const std::string tail_strigle = " to 20.4 mbar/m at this flow parameter";
    int refusals = 0;
    for (rating_method method : {rating_method::gpdc, rating_method::kg_strigle}) {
        const double low = method == rating_method::gpdc ? 0.02 : 0.005;
        const double high = method == rating_method::gpdc ? 4.0 : 5.0;
        for (double flv = low; flv <= high; flv *= 1.3) {
            SCOPED_TRACE(std::string(method_label(method)) + " flv " + std::to_string(flv));
            sink.boxes.clear();
            set_exact_flow_parameter(add_start_up_case(s, basis_pd_per_m, 0.08), flv);
            rate(method, 1);
            if (sink.boxes.empty()) continue; // the curves reach 0.08 here
            ++refusals;
            ASSERT_EQ(sink.boxes.size(), 1u);
            const std::string line =
                sink.boxes[0].text.substr(22 + (method == rating_method::gpdc ? gpdc_pd : strigle_pd).size());
            const std::string tail = method == rating_method::gpdc ? tail_gpdc : tail_strigle;
            ASSERT_TRUE(line.starts_with(" 0.")) << line;
            ASSERT_EQ(line.substr(5, tail.size()), tail) << line;
            const double stated = std::stod(line.substr(1, 4));

            for (const auto& [value, rated] : {std::pair{stated, true}, std::pair{stated - 0.01, false}}) {
                sink.boxes.clear();
                set_exact_flow_parameter(add_start_up_case(s, basis_pd_per_m, value), flv);
                rate(method, 1);
                EXPECT_EQ(sink.boxes.empty(), rated) << value;
                if (rated) {
                    EXPECT_EQ(garbage_in(s.case_at(1), method), "") << value;
                }
            }
        }
    }
    EXPECT_GT(refusals, 10); // the check met the low flow parameters of both methods
}

// A set pressure drop above the one at the flood point: the search ends just
// below flood; the case shows the pressure drops of the point it rated, not
// the set value, with a warning that says so, and calc_warning.
TEST_F(set_value_reach, BilletSchultesPressureDropAboveFloodIsWarned)
{
    add_start_up_case(s, basis_percent_flood, 100.0);
    rate(rating_method::billet_schultes, 1);
    const double at_flood = s.case_at(1).pd_per_m;
    ASSERT_NEAR(at_flood, 5.12, 0.005);
    ASSERT_TRUE(sink.boxes.empty());

    for (double factor : {1.001, 2.0, 10.0, 1000.0}) {
        SCOPED_TRACE(factor);
        sink.boxes.clear();
        const double set = factor * at_flood;
        add_start_up_case(s, basis_pd_per_m, set);
        rate(rating_method::billet_schultes, 1);
        const case_record& got = s.case_at(1);
        // The set value stays the user's; the total is the point rated's.
        EXPECT_EQ(got.pd_per_m, set);
        const double shown = got.total_pd / got.bed_height;
        ASSERT_EQ(sink.boxes.size(), 1u);
        EXPECT_EQ(sink.boxes[0].title, "Warning");
        const std::string warning =
            cr_join({"B&S calculations : PD/m set not reached below flood ", "PD/m at flood 5.12 mbar/m",
                     "Results shown at 99.99 % flood: PD/m " + two_decimals(shown) + " mbar/m", rule,
                     "Continuing calculation"});
        EXPECT_EQ(sink.boxes[0].text, warning);
        EXPECT_TRUE(got.calc_warning);
        EXPECT_LT(shown, at_flood) << "the rated point, just below flood";
        EXPECT_NEAR(shown, at_flood, 0.01 * at_flood);
        EXPECT_GT(got.percent_flood, 99.99);
        EXPECT_LT(got.percent_flood, 100.0);
        EXPECT_EQ(garbage_in(got, rating_method::billet_schultes), "");
        // The same column rated on its diameter gives the pressure drop shown,
        // to the iterations' tolerance (they start from other values).
        const double d = got.diameter;
        add_start_up_case(s, basis_diameter, d);
        sink.boxes.clear();
        rate(rating_method::billet_schultes, 1);
        EXPECT_NEAR(s.case_at(1).pd_per_m, shown, 1e-6 * shown);
    }
    // Just below it the column reaches the set value short of flood, unwarned.
    sink.boxes.clear();
    add_start_up_case(s, basis_pd_per_m, 0.999 * at_flood);
    rate(rating_method::billet_schultes, 1);
    EXPECT_TRUE(sink.boxes.empty());
    EXPECT_FALSE(s.case_at(1).calc_warning);
    EXPECT_LT(s.case_at(1).percent_flood, 100.0);
}

// Every method, basis and set value from -10 to 10 times each bound, over flow
// parameters across each method's range and beyond: a case rated without a
// box has finite, positive results (or the sentinels its outcome documents).
TEST_F(set_value_reach, SweepFindsNoGarbageWithoutABox)
{
    struct range {
        rating_method method;
        double flow_low;
        double flow_high;
        double pd_high;
    };
    const std::vector<range> methods{{rating_method::gpdc, 0.02, 4.0, 12.2},
                                     {rating_method::billet_schultes, 0.008, 2.7, 20.0},
                                     {rating_method::kg_strigle, 0.005, 5.0, 20.4}};
    const std::vector<double> factors{-10.0, -1.0, -0.1, 0.0, 0.1, 0.5, 0.99, 1.0, 1.01, 1.5, 2.0, 5.0, 10.0};
    int rated_cleanly = 0;
    int boxed = 0;
    const double start_liquid = s.case_at(0).liquid_mass_rate;
    const double start_flv = flow_parameter_of(s.case_at(0));
    for (const auto& m : methods) {
        std::vector<double> flows{m.flow_low, m.flow_high};
        for (double flv = m.flow_low / 2.0; flv < 2.0 * m.flow_high; flv *= 1.4)
            flows.push_back(flv);
        for (int basis : {1, 2, 3}) {
            const std::vector<double> bounds = basis == 1   ? std::vector<double>{0.05, 10.0}
                                               : basis == 2 ? std::vector<double>{1.0, 100.0}
                                                            : std::vector<double>{0.08, m.pd_high};
            for (double flv : flows) {
                for (double bound : bounds) {
                    for (double f : factors) {
                        const double value = f * bound;
                        sink.boxes.clear();
                        case_record& c = add_start_up_case(s, basis, value);
                        c.liquid_mass_rate = start_liquid * flv / start_flv;
                        rate(m.method, 1);
                        const case_record& got = s.case_at(1);
                        if (!sink.boxes.empty()) {
                            ++boxed;
                            continue;
                        }
                        ++rated_cleanly;
                        EXPECT_EQ(garbage_in(got, m.method), "")
                            << method_label(m.method) << " basis " << basis << " flv " << flv << " value "
                            << value;
                    }
                }
            }
        }
    }
    // Both outcomes occur often: the sweep is not all refusals.
    EXPECT_GT(rated_cleanly, 1000);
    EXPECT_GT(boxed, 1000);
}

} // namespace
} // namespace kyv::testing
