// KG-Strigle method: Strigle's semi-log version of the generalised correlation
// (Strigle, Packed Tower Design and Applications, 2nd ed. 1994), each curve a
// quartic in X = ln(flow parameter) fitted to the capacity parameter
// CP = CS Fp^0.5 nu^0.05 itself (coefficients fitted to the chart, not a
// published table); the flood point lies on the Kister & Gill flood pressure
// drop 0.12 Fp^0.7 inH2O/ft (Kister & Gill, Chem. Eng. Progress, 1991).
// Between neighbouring curves ln(pressure drop) is taken linear in CP.
#include "engine/kg_strigle.h"

#include <array>
#include <cmath>

#include "engine/rating_frame.h"

namespace kyv {

namespace {

// Pressure drops of the six curves [inH2O/ft], curve 1 first.
constexpr curve_set strigle_dp{0.05, 0.1, 0.25, 0.5, 1.0, 1.5};

// CP = c0 + c1 X + c2 X^2 + c3 X^3 + c4 X^4 per curve.
constexpr curve_coefficients strigle_coef{{
    {0.343606, -0.092935, -0.0152306, 0.0012704, 0.000338323},
    {0.426888, -0.140348, -0.00977333, 0.00476521, 0.000661224},
    {0.560062, -0.229865, -0.00413037, 0.0113326, 0.00148984},
    {0.65266, -0.283343, 0.00763199, 0.0112803, 0.00112209},
    {0.742872, -0.319731, 0.0129942, 0.00873622, 0.000720133},
    {0.798001, -0.332019, 0.0122191, 0.00651049, 0.000537303},
}};

// 0.12 inH2O/ft in mbar/m, as the double product 0.12 x 8.175.
constexpr double kister_gill_factor = 0.9810000000000001;
static_assert(kister_gill_factor == 0.12 * 8.175);

constexpr double pd_high = 20.4; // mbar/m

void curves_hook(column_state& s, double flow_parameter, double fp)
{
    strigle_curves(flow_parameter, s.scratch.curve_ordinate);
    strigle_dp_to_cp(s, kister_gill_flood_pd(fp), s.scratch.flood_ordinate);
}

// cap_term holds sqrt(F) in this method.
double value_at_area(const column_state& s, double area)
{
    return s.scratch.cap_term / area;
}

double percent_flood_at(const column_state& s, double cp)
{
    return 100.0 * cp / s.scratch.flood_ordinate;
}

double area_at_percent_flood(const column_state& s, double percent_flood)
{
    return (100.0 / percent_flood) * s.scratch.cap_term / s.scratch.flood_ordinate;
}

double area_at_value(const column_state& s, double cp)
{
    return s.scratch.cap_term / cp;
}

double capacity_n_of(double cp)
{
    return cp * cp;
}

double cap_term_of(double f)
{
    return std::sqrt(f);
}

const correlation_method strigle_method{
    .texts = {.method = rating_method::kg_strigle,
              .flow = kg_strigle_flow,
              .title = "KG-Strigle method: Parameter Out of Range",
              .flow_closing = " for KG-Strigle method",
              .no_packing_message = "No packing selected that is usable with KG-Strigle method",
              .calc_prefix = "KG-Strigle calculations : "},
    .pd_rule = {.message = "PD/m set outside allowed range for KG-Strigle method", .high = pd_high},
    .cap_term_of = cap_term_of,
    .curves = curves_hook,
    .value_at_area = value_at_area,
    .percent_flood_at = percent_flood_at,
    .area_at_percent_flood = area_at_percent_flood,
    .area_at_value = area_at_value,
    .value_to_dp = strigle_cp_to_dp,
    .dp_to_value = strigle_dp_to_cp,
    .capacity_n_of = capacity_n_of,
};

} // namespace

void strigle_curves(double flow_parameter, std::array<double, 6>& capacity_parameters)
{
    curve_polynomials(flow_parameter, strigle_coef, capacity_parameters);
}

double kister_gill_flood_pd(double fp)
{
    return std::pow(fp, 0.7) * kister_gill_factor;
}

void strigle_cp_to_dp(const column_state& s, double capacity_parameter, double& pressure_drop)
{
    // Above curve 6 extrapolate along curves 5 and 6, at or below curve 1 along 1 and 2.
    const curve_set& cp = s.scratch.curve_ordinate;
    const int k = value_interval(cp, capacity_parameter, interval_edges::high_first_strict);
    pressure_drop = dp_on_interval(strigle_dp, cp, k, capacity_parameter);
}

void strigle_dp_to_cp(const column_state& s, double pressure_drop, double& capacity_parameter)
{
    const double x = pressure_drop / inh2o_ft_to_mbar_m; // inH2O/ft
    const int k = x > strigle_dp[5] ? 6 : dp_interval(strigle_dp, x);
    capacity_parameter = value_on_interval(strigle_dp, s.scratch.curve_ordinate, k, x);
}

void rate_kg_strigle(column_state& s, int case_no)
{
    rate_correlation(s, case_no, strigle_method);
}

} // namespace kyv
