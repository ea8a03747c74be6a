#pragma once
// The frame that the three rating methods share: working copy, flow parameter,
// capacity term, range checks with their rejection messages, and the skeleton
// of the two correlation methods (GPDC and KG-Strigle).
#include <array>
#include <string>
#include <string_view>

#include "engine/flow_range.h"
#include "engine/records.h"
#include "engine/state.h"

namespace kyv {

inline constexpr double quarter_pi = 0.7853981633974483;
inline constexpr double pi_value = 3.141592653589793;
inline constexpr double inh2o_ft_to_mbar_m = 8.175; // mbar/m per inH2O/ft

inline constexpr std::string_view returning_text = "Returning without further calculation for case: ";
inline constexpr std::string_view continuing_text = "Continuing calculation";
inline constexpr std::string_view set_value_title = "Parameter Out of Range";
inline constexpr std::string_view diameter_range_message =
    "Column diameter outside allowed range 50 mm to 10 m ";
inline constexpr std::string_view flood_range_message = "% flood set outside allowed range 1 to 100";
inline constexpr std::string_view pd_above_flood_text = "PD/m set not reached below flood ";
inline constexpr std::string_view pd_at_flood_text = "PD/m at flood ";
inline constexpr std::string_view overflow_text = "Result not computable: ";
inline constexpr std::string_view not_computed_line = "Shown as -1, the other results stand";

// Cross-section area [m2] of a column of diameter d [m], and back.
double area_of_diameter(double d);
double diameter_of_area(double area);

// Capacity term F = 10.764 Fp nu^0.1 G^2 / (rhoV (rhoL - rhoV)), nu the liquid's
// kinematic viscosity in cSt; F / A^2 is the square of the capacity parameter.
double capacity_term(const case_record& c, double packing_factor);

// F / G^2 = 10.764 Fp nu^0.1 / (rhoV (rhoL - rhoV)): with a gas mass flux in
// place of G it turns a squared capacity parameter into that flux.
double capacity_term_per_g2(const case_record& c, double packing_factor);

// Below the low bound, above the high bound, or not a number; both bounds are
// accepted.
bool outside(double value, double low, double high);

// A flow parameter outside its bounds or not a number: both rates 0 leave no
// flow parameter to rate.
bool flow_parameter_refused(double flv, const flow_range& flow);

// Total pressure drop [mbar] of the case's bed: bed height [m] x pd_per_m
// [mbar/m], the case's own unless another is given.
inline void set_total_pd(case_record& c, double pd_per_m)
{
    c.total_pd = c.bed_height * pd_per_m;
}
inline void set_total_pd(case_record& c)
{
    set_total_pd(c, c.pd_per_m);
}

// Six curves of constant pressure drop: their pressure drops [inH2O/ft] or their
// values (ordinate or capacity parameter) at one flow parameter, curve 1 first.
using curve_set = std::array<double, 6>;

// Quartic fits of the six curves in X = ln(flow parameter), coefficients c0..c4 per curve.
using curve_coefficients = std::array<std::array<double, 5>, 6>;

// c0 + c1 X + c2 X^2 + c3 X^3 + c4 X^4 of every curve, summed in that order.
void curve_polynomials(double flow_parameter, const curve_coefficients& coef, curve_set& sums);

// The first curve k from 2 upwards whose entry is at or above v; 6 when none is.
int first_curve_at_or_above(const curve_set& entries, double v);

// Interval k (curves k-1 and k, 2..6) of a curve value: 2 at or below curve 1,
// 6 beyond curve 6, else the first curve at or above it. The GPDC tests curve 1
// first and counts a value equal to curve 6 as beyond it; the Strigle form
// tests curve 6 first, strictly.
enum class interval_edges { low_first, high_first_strict };
int value_interval(const curve_set& values, double v, interval_edges edges);

// Interval k (curves k-1 and k, 2..6) of a pressure drop x [inH2O/ft]: 2 at or
// below curve 1, else the first curve at or above x, never past curve 6.
int dp_interval(const curve_set& dp, double x);

// Between curves k-1 and k ln(pressure drop) is linear in the curve value:
// the pressure drop [mbar/m] at a value, and the value at x [inH2O/ft].
double dp_on_interval(const curve_set& dp, const curve_set& values, int k, double value);
double value_on_interval(const curve_set& dp, const curve_set& values, int k, double x);

// The set pressure drop's bounds and texts, which differ by method; the
// diameter and % flood bounds are the same for every method.
struct set_pd_rule {
    std::string_view message; // set pressure drop out of range
    double high;              // upper bound [mbar/m]; the largest double for none
};
// Every method's lowest set pressure drop [mbar/m].
inline constexpr double set_pd_low = 0.08;

// The allowed range as the rejection box shows it, in mbar/m and in.H2O/ft:
// " 0.08 to 12.2 mbar/m ( 0.01 to  1.5 in.H2O/ft )", or "... and above"
// where there is no upper bound.
std::string set_pd_range_line(const set_pd_rule& pd);
// What follows the lowest reachable pressure drop: " to 12.2 mbar/m at this flow parameter".
std::string set_pd_reachable_tail(const set_pd_rule& pd);

// The set value of the basis inside its bounds (a value that is not a number
// lies outside none); else the set-value rejection box and the sentinels of a
// refused case. False when refused, and, without a box, for a basis outside
// 1..3, which names no set value: nothing further is rated.
bool accept_set_value(column_state& s, case_record& c, const set_pd_rule& pd);

// The set-value rejection box with the message and, when not empty, the range
// line; the case is left as Update left it, its refused value kept.
void refuse_set_value(column_state& s, case_record& c, std::string_view message, std::string_view range_line);

// x with two decimals, rounded to the nearest, and rounded up so that the text
// stands for a value above x.
std::string two_decimals(double x);
std::string two_decimals_above(double x);

// What a method refuses a case for and the texts with which it refuses the
// case or warns about it.
struct rejection_texts {
    rating_method method;                // whose usable flag a packing must carry
    flow_range flow;                     // the flow parameters the method accepts
    std::string_view title;              // title of the flow-parameter style boxes
    std::string_view flow_closing;       // the words after the flow range in its message
    std::string_view no_packing_message; // no packing usable with the method
    std::string_view calc_prefix;        // first words of the method's warnings
};

// Box of the flow-parameter form: message, rule line, and the case named.
void show_flow_style_rejection(column_state& s, std::string_view message, std::string_view title,
                               const case_record& c);

// A flow parameter flv outside the method's range: its box, naming the case,
// and true; else false and no box.
bool refuse_flow_parameter(column_state& s, double flv, const rejection_texts& t, const case_record& c);

// The case's packing record when the method may use it (packing_usable);
// else nullptr after the method's rejection box, with the case's results
// cleared as Update clears them.
const packing_record* packing_for_rating(column_state& s, case_record& c, const rejection_texts& t);

// A capacity parameter squared as a refused case keeps it: a positive finite
// value, else not set (phases with a density below zero give a negative one).
double positive_or_not_set(double v);

// The "Warning" box of a pressure drop set above the one at flood: the set
// value is not reached below flood, the pressure drop at flood [mbar/m], and
// the line telling which results stand, when not empty.
void warn_pd_above_flood(column_state& s, std::string_view prefix, double flood_pd,
                         std::string_view results_line);

// The last step of every rating: a result that is not a finite number (rates
// or properties so large that the arithmetic overflows, a loading point that
// its iteration did not find) shows -1 (a diameter -1 mm), as do the results
// per column area when the area has no number; a warning names each such
// quantity, and every other result keeps what the rating computed (a flooded
// column its -99). The set value of the basis is an input and is not tested.
void settle_results(column_state& s, case_record& c, const rejection_texts& t);

// A correlation method: its texts, bounds and the steps that differ between
// the GPDC ordinate Y = F / A^2 and the Strigle capacity parameter CP = sqrt(F) / A.
// "value" below is the method's Y or CP.
struct correlation_method {
    rejection_texts texts;
    set_pd_rule pd_rule;
    // Range line of a set pressure drop below the curves' reach at the case's
    // flow parameter: the lowest reachable value, then this.
    double (*cap_term_of)(double f);                                   // what cap_term holds
    void (*curves)(column_state& s, double flow_parameter, double fp); // curve_ordinate and flood_ordinate
    double (*value_at_area)(const column_state& s, double area);
    double (*percent_flood_at)(const column_state& s, double value);
    double (*area_at_percent_flood)(const column_state& s, double percent_flood);
    double (*area_at_value)(const column_state& s, double value);
    void (*value_to_dp)(const column_state& s, double value, double& pd);
    void (*dp_to_value)(const column_state& s, double pd, double& value);
    double (*capacity_n_of)(double value);
};

// Rates one case by a correlation method, from the working copy to the copy-back.
void rate_correlation(column_state& s, int case_no, const correlation_method& m);

} // namespace kyv
