// GPDC (Eckert) method: the generalised pressure-drop correlation as six curves
// of constant pressure drop (0.05 to 1.5 inH2O/ft), each a quartic in
// X = ln(flow parameter) fitted to ln(Y), Y = CP^2 = CS^2 Fp nu^0.1 [ft/s2]
// (Kister et al., CEP July 2007), with Eckert's flood line as a quadratic in X.
// The coefficients are fits to the chart, not a published table. Between
// neighbouring curves ln(pressure drop) is taken linear in Y.
#include "engine/gpdc.h"

#include <array>
#include <cmath>

#include "engine/rating_frame.h"

namespace kyv {

namespace {

// Pressure drops of the six curves [inH2O/ft], curve 1 first.
constexpr curve_set gpdc_dp{0.05, 0.1, 0.25, 0.5, 1.0, 1.5};

// ln(Y) = c0 + c1 X + c2 X^2 + c3 X^3 + c4 X^4 per curve.
constexpr curve_coefficients gpdc_coef{{
    {-2.15857, -0.245063, -0.132818, -0.034369, -0.00306498},
    {-1.62027, -0.637732, -0.135275, 0.00953063, 0.00428226},
    {-1.27124, -0.839204, -0.157377, 0.042667, 0.0130915},
    {-0.973961, -0.913718, -0.161036, 0.0236466, 0.00821541},
    {-0.757643, -0.967244, -0.167666, -0.000888694, 0.00301617},
    {-0.685989, -1.01393, -0.14585, 0.0184508, 0.00616927},
}};

constexpr double pd_high = 12.2; // mbar/m

void curves_hook(column_state& s, double flow_parameter, double)
{
    gpdc_curves(flow_parameter, s.scratch.curve_ordinate, s.scratch.flood_ordinate);
}

double value_at_area(const column_state& s, double area)
{
    return s.scratch.cap_term / (area * area);
}

double percent_flood_at(const column_state& s, double y)
{
    return std::sqrt(y / s.scratch.flood_ordinate) * 100.0;
}

double area_at_percent_flood(const column_state& s, double percent_flood)
{
    return std::sqrt(s.scratch.cap_term / s.scratch.flood_ordinate) * (100.0 / percent_flood);
}

double area_at_value(const column_state& s, double y)
{
    return std::sqrt(s.scratch.cap_term / y);
}

double capacity_n_of(double y)
{
    return y;
}

double cap_term_of(double f)
{
    return f;
}

const correlation_method gpdc_method{
    .texts = {.method = rating_method::gpdc,
              .flow = gpdc_flow,
              .title = "GPDC method: Parameter Out of Range",
              .flow_closing = " for GPDC method ",
              .no_packing_message = "No packing selected that is usable with GPDC method",
              .calc_prefix = "GPDC calculations : "},
    .pd_rule = {.message = "PD/m set outside allowed range for GPDC method", .high = pd_high},
    .cap_term_of = cap_term_of,
    .curves = curves_hook,
    .value_at_area = value_at_area,
    .percent_flood_at = percent_flood_at,
    .area_at_percent_flood = area_at_percent_flood,
    .area_at_value = area_at_value,
    .value_to_dp = gpdc_y_to_dp,
    .dp_to_value = gpdc_dp_to_y,
    .capacity_n_of = capacity_n_of,
};

} // namespace

void gpdc_curves(double flow_parameter, std::array<double, 6>& ordinates, double& flood_ordinate)
{
    curve_polynomials(flow_parameter, gpdc_coef, ordinates);
    for (double& y : ordinates)
        y = std::exp(y);
    const double x = std::log(flow_parameter);
    flood_ordinate = 32.2 * std::exp(((-0.1069 * x) - 1.035) * x - 3.8897);
}

void gpdc_y_to_dp(const column_state& s, double ordinate, double& pressure_drop)
{
    // Below curve 1 extrapolate along curves 1 and 2, above curve 6 along 5 and 6.
    const curve_set& y = s.scratch.curve_ordinate;
    const int k = value_interval(y, ordinate, interval_edges::low_first);
    pressure_drop = dp_on_interval(gpdc_dp, y, k, ordinate);
}

void gpdc_dp_to_y(const column_state& s, double pressure_drop, double& ordinate)
{
    const double x = pressure_drop / inh2o_ft_to_mbar_m; // inH2O/ft
    ordinate = value_on_interval(gpdc_dp, s.scratch.curve_ordinate, dp_interval(gpdc_dp, x), x);
}

void rate_gpdc(column_state& s, int case_no)
{
    rate_correlation(s, case_no, gpdc_method);
}

} // namespace kyv
