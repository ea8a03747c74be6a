/*
 * Holds the arithmetic and the message boxes that the correlation ratings share, and the driver
 * that runs one case through a correlation_method's function pointers. rate_correlation checks the
 * case's packing on the stored case, then copies it into s.scratch.work_case. It refuses a flow
 * parameter or set value out of range, and otherwise branches on the basis to fill diameter, %
 * flood and pressure drop from the method's curves. Every return after the copy writes it back,
 * and settle_results then turns the non-finite results into marks. The curve helpers find which
 * two of six curves hold a value and interpolate ln(pressure drop) linearly between them.
 */
#include "engine/rating_frame.h"

#include <array>
#include <charconv>
#include <cmath>
#include <limits>
#include <string>

#include "engine/basis_rules.h"
#include "engine/update.h"
#include "messages/message_sink.h"

namespace kyv {

double area_of_diameter(double d)
{
    // Example: d = 1 m gives 0.7854 m2, and diameter_of_area turns that back into 1 m.
    return quarter_pi * d * d;
}

double diameter_of_area(double area)
{
    // A negative area gives NaN from the square root.
    return std::sqrt(4.0 * area / pi_value);
}

namespace {
// 10.764 Fp nu^0.1 and rhoV (rhoL - rhoV), the two parts of the capacity term
// around G^2, each in the order of operations that both callers keep.
double capacity_numerator(const case_record& c, double packing_factor)
{
    // Example: 1 cP at 1000 kg/m3 is 1 cSt, so nu^0.1 is 1 and the viscosity leaves the term
    // unchanged.
    const double nu = 1000.0 * c.liquid_viscosity / c.liquid_density; // cSt from cP and kg/m3
    return 10.764 * packing_factor * std::pow(nu, 0.1);
}

double density_term(const case_record& c)
{
    // Equal phase densities make this zero, and the division by it in both callers then gives an
    // infinite or NaN term.
    return c.vapour_density * (c.liquid_density - c.vapour_density);
}
} // namespace

double capacity_term(const case_record& c, double packing_factor)
{
    const double g = c.vapour_mass_rate;
    // Example: the template case (G = 0.2778 kg/s, rhoV 1, rhoL 1000, nu 1 cSt) with a packing
    // factor of 20 gives 215.28 x 0.07716 / 999 = 0.01663.
    return capacity_numerator(c, packing_factor) * (g * g) / density_term(c);
}

double capacity_term_per_g2(const case_record& c, double packing_factor)
{
    // Uses the same numerator and denominator as capacity_term, so that term is this times G^2, up
    // to rounding.
    return capacity_numerator(c, packing_factor) / density_term(c);
}

// A value that is not a number lies inside no range.
bool outside(double value, double low, double high)
{
    // The inclusive test is negated because NaN fails both comparisons: outside(NaN, 0, 1) is
    // true, while outside(1, 0, 1) is false.
    return !(value >= low && value <= high);
}

bool flow_parameter_refused(double flv, const flow_range& flow)
{
    return outside(flv, flow.low, flow.high);
}

void curve_polynomials(double flow_parameter, const curve_coefficients& coef, curve_set& sums)
{
    // The powers of X are formed once and shared by all six curves. A flow parameter of zero gives
    // X = -inf, and one below zero gives NaN, so every sum is then non-finite.
    const double x = std::log(flow_parameter);
    const double x2 = x * x;
    const double x3 = x * x2;
    const double x4 = x2 * x2;
    for (std::size_t j = 0; j < 6; ++j) {
        const auto& c = coef[j];
        sums[j] = c[0] + c[1] * x + c[2] * x2 + c[3] * x3 + c[4] * x4;
    }
}

int first_curve_at_or_above(const curve_set& entries, double v)
{
    // Curve k is entries[k-1], so the search starts at curve 2 and stops without testing curve 6;
    // the negated test sends a NaN v to 6. Example: entries {1, 2, 4, 8, 16, 32} and v = 5 fail at
    // curves 2 and 3 and stop at k = 4, the interval between 4 and 8.
    int k = 2;
    while (k < 6 && !(entries[static_cast<std::size_t>(k - 1)] >= v))
        ++k;
    return k;
}

int value_interval(const curve_set& values, double v, interval_edges edges)
{
    // The order matters when v is at or below curve 1 and above curve 6, as with curves that fall
    // from 1 to 6: low_first gives 2, high_first_strict gives 6. A v equal to curve 6 goes
    // straight to 6 under low_first but is searched for under high_first_strict.
    if (edges == interval_edges::low_first) {
        if (v <= values[0]) return 2;
        if (v >= values[5]) return 6;
    } else {
        if (v > values[5]) return 6;
        if (v <= values[0]) return 2;
    }
    return first_curve_at_or_above(values, v);
}

int dp_interval(const curve_set& dp, double x)
{
    // A NaN x fails this test, and the search then returns 6.
    return x <= dp[0] ? 2 : first_curve_at_or_above(dp, x);
}

namespace {
double interval_slope(const curve_set& dp, const curve_set& values, std::size_t i)
{
    // This is the slope of ln(pressure drop) against the curve value between curves k-1 and k
    // (entries i-1 and i). Two curves with equal values divide by zero here.
    return std::log(dp[i] / dp[i - 1]) / (values[i] - values[i - 1]);
}
} // namespace

double dp_on_interval(const curve_set& dp, const curve_set& values, int k, double value)
{
    const auto i = static_cast<std::size_t>(k - 1);
    const double sl = interval_slope(dp, values, i);
    // Equals 8.175 x dp[i] x exp(sl (value - values[i])), with dp[i] in inH2O/ft. Example: dp 0.25
    // and 0.5 at values 1 and 2 give sl = ln 2, and value 1.5 gives 0.3536 inH2O/ft, or 2.890
    // mbar/m.
    return inh2o_ft_to_mbar_m * std::exp(sl * value) * (dp[i] / std::exp(sl * values[i]));
}

double value_on_interval(const curve_set& dp, const curve_set& values, int k, double x)
{
    const auto i = static_cast<std::size_t>(k - 1);
    const double sl = interval_slope(dp, values, i);
    // Solves ln x = ln dp[i] + sl (value - values[i]) for the value, with x kept in inH2O/ft. In
    // the example at dp_on_interval, x = 0.3536 gives back 1.5.
    return (std::log(x) - std::log(dp[i] / std::exp(sl * values[i]))) / sl;
}

namespace {

std::string closing_lines(const case_record& c)
{
    // The rule line comes first, then the returning text with the case name trimmed, unlike the
    // full-width name at the top of the set-value box.
    return join_lines({rule_line, std::string(returning_text) + box_text(c.case_name.trimmed())});
}

} // namespace

void refuse_set_value(column_state& s, case_record& c, std::string_view message, std::string_view range_line)
{
    // The case name at full width, the message, the range line if any, the closing lines.
    const std::string name = box_text(c.case_name.str());
    const std::string closing = closing_lines(c);
    // An empty range line is left out rather than shown as a blank line.
    std::string text = range_line.empty() ? join_lines({name, message, closing})
                                          : join_lines({name, message, range_line, closing});
    inform(*s.messages, std::move(text), std::string(set_value_title));
    clear_open_results(c);
}

bool accept_set_value(column_state& s, case_record& c, const set_pd_rule& pd)
{
    // A basis with no rule returns false with no box, so the caller stops without a message.
    const basis_rule* rule = rule_of_basis(c.basis);
    if (rule == nullptr) return false;
    struct limits {
        double low;
        double high;
        std::string_view message;
    };
    const bool pd_set = rule->basis == basis_pd_per_m;
    // Bounds are inclusive and in stored units: a diameter of 0.05 m passes and 0.04 m is refused.
    // A basis other than diameter or % flood takes its upper bound and message from the method.
    // Only the pressure-drop basis adds the range line.
    const limits l = rule->basis == basis_diameter        ? limits{0.05, 10.0, diameter_range_message}
                     : rule->basis == basis_percent_flood ? limits{1.0, 100.0, flood_range_message}
                                                          : limits{set_pd_low, pd.high, pd.message};
    // The rule's member pointer picks the case field that holds this basis's set value.
    if (!outside(c.*rule->set_value, l.low, l.high)) return true;
    refuse_set_value(s, c, l.message, pd_set ? set_pd_range_line(pd) : std::string());
    return false;
}

namespace {

bool has_upper_bound(const set_pd_rule& pd)
{
    // The largest double stands for no upper bound, so only a smaller high counts as one.
    return pd.high < std::numeric_limits<double>::max();
}

// x in a Fortran Fw.d field: fixed, d decimals, right-adjusted in w columns.
std::string fixed_field(double x, int w, int d)
{
    // std::to_chars writes fixed form with d decimals, and the text is padded on the left to w but
    // never cut when longer. Example: 0.08 / 8.175 = 0.00979 with w 5 and d 2 gives " 0.01".
    std::array<char, 320> buf{}; // room for any finite double in fixed form
    const auto res = std::to_chars(buf.data(), buf.data() + buf.size(), x, std::chars_format::fixed, d);
    std::string text(buf.data(), res.ptr);
    if (text.size() < static_cast<std::size_t>(w))
        text.insert(0, static_cast<std::size_t>(w) - text.size(), ' ');
    return text;
}

} // namespace

std::string set_pd_range_line(const set_pd_rule& pd)
{
    const std::string low_mbar = " " + bound_text(set_pd_low);
    const std::string low_inh2o = fixed_field(set_pd_low / inh2o_ft_to_mbar_m, 5, 2);
    // With no upper bound the line ends in "and above", and neither high value is shown.
    if (!has_upper_bound(pd)) return low_mbar + " mbar/m (" + low_inh2o + " in.H2O/ft ) and above";
    // Example: a high of 12.2 mbar/m gives 12.2 / 8.175 = 1.49, shown as " 1.5" in four columns
    // after " to ".
    return low_mbar + " to " + bound_text(pd.high) + " mbar/m (" + low_inh2o + " to " +
           fixed_field(pd.high / inh2o_ft_to_mbar_m, 4, 1) + " in.H2O/ft )";
}

std::string set_pd_reachable_tail(const set_pd_rule& pd)
{
    return " to " + bound_text(pd.high) + " mbar/m at this flow parameter";
}

std::string two_decimals(double x)
{
    std::array<char, 320> buf{}; // room for any finite double in fixed form
    // Unlike fixed_field there is no padding: 0.5 gives "0.50".
    const auto res = std::to_chars(buf.data(), buf.data() + buf.size(), x, std::chars_format::fixed, 2);
    return std::string(buf.data(), res.ptr);
}

std::string two_decimals_above(double x)
{
    // ceil(100 x) / 100 is the double that the text reads back as.
    double r = std::ceil(x * 100.0) / 100.0;
    if (!(r > x)) r += 0.01;
    return two_decimals(r);
}

void show_flow_style_rejection(column_state& s, std::string_view message, std::string_view title,
                               const case_record& c)
{
    inform(*s.messages, join_lines({message, closing_lines(c)}), std::string(title));
}

bool refuse_flow_parameter(column_state& s, double flv, const rejection_texts& t, const case_record& c)
{
    if (!flow_parameter_refused(flv, t.flow)) return false;
    show_flow_style_rejection(s, flow_range_message(t.flow, t.flow_closing), t.title, c);
    return true;
}

const packing_record* packing_for_rating(column_state& s, case_record& c, const rejection_texts& t)
{
    const packing_record* p = s.packing(c.packing);
    // packing_usable also refuses a nullptr from s.packing.
    if (packing_usable(p, t.method)) return p;
    show_flow_style_rejection(s, t.no_packing_message, t.title, c);
    clear_open_results(c);
    // A non-finite flow parameter becomes value_not_set, and a finite one is kept.
    c.flow_parameter = finite_or_not_set(c.flow_parameter);
    return nullptr;
}

double positive_or_not_set(double v)
{
    // NaN, infinities, zero and negatives all give value_not_set.
    return std::isfinite(v) && v > 0.0 ? v : value_not_set;
}

void warn_pd_above_flood(column_state& s, std::string_view prefix, double flood_pd,
                         std::string_view results_line)
{
    const std::string first = std::string(prefix) + std::string(pd_above_flood_text);
    const std::string at_flood = std::string(pd_at_flood_text) + two_decimals(flood_pd) + " mbar/m";
    // An empty results_line is dropped; rate_correlation_steps always passes an empty one.
    std::string text = results_line.empty()
                           ? join_lines({first, at_flood, rule_line, continuing_text})
                           : join_lines({first, at_flood, results_line, rule_line, continuing_text});
    inform(*s.messages, std::move(text), std::string(warning_title));
}

namespace {

// One shown result: the case field that holds it and the name the overflow warning gives it.
struct result_field {
    double case_record::*field;
    std::string_view name;
    bool per_area; // worked out per column area: no number without the area's
};

// The results of a rating, in the order of the form's rows.
constexpr std::array<result_field, 10> result_fields{{
    {&case_record::flow_parameter, "flow parameter", false},
    {&case_record::diameter, "diameter", false},
    {&case_record::percent_flood, "% flood", false},
    {&case_record::pd_per_m, "PD/m", false},
    {&case_record::total_pd, "total bed PD", false},
    {&case_record::percent_loading, "% loading", false},
    {&case_record::vapour_mass_flux, "vapour mass flux", true},
    {&case_record::liquid_mass_flux, "liquid mass flux", true},
    {&case_record::capacity_n, "capacity parameter", true},
    {&case_record::area, "column area", false},
}};

// What a result without a number shows: the mark of a quantity still to be
// computed (a diameter of -1 mm), else not set.
double not_computed_mark(double case_record::*field)
{
    // The first basis rule whose set value is this field gives its open mark; a field that no rule
    // sets gets value_not_set.
    for (const basis_rule& r : basis_rule_table)
        if (r.set_value == field) return r.open_mark;
    return value_not_set;
}

} // namespace

void settle_results(column_state& s, case_record& c, const rejection_texts& t)
{
    const basis_rule* rule = rule_of_basis(c.basis);
    // A non-finite area sends every result flagged per_area to its mark, even when that result is
    // finite.
    const bool area_lost = !std::isfinite(c.area);
    std::string names;
    for (const result_field& r : result_fields) {
        // The basis's set value is an input and is never replaced; with no rule, every result is
        // tested.
        if (rule != nullptr && r.field == rule->set_value) continue;
        // Finite values stay, including the -99 of a flooded column and a -1 already set.
        if (std::isfinite(c.*r.field) && !(r.per_area && area_lost)) continue;
        // Example: a NaN area with everything else finite lists "vapour mass flux, liquid mass
        // flux, capacity parameter, column area", in table order.
        names += (names.empty() ? "" : ", ") + std::string(r.name);
        c.*r.field = not_computed_mark(r.field);
    }
    // When nothing was replaced, no warning box is shown.
    if (names.empty()) return;
    inform(*s.messages,
           join_lines({std::string(t.calc_prefix) + std::string(overflow_text) + names, not_computed_line,
                       rule_line, continuing_text}),
           std::string(warning_title));
}

namespace {

void rate_correlation_steps(column_state& s, case_record& target, const correlation_method& m)
{
    // The packing check acts on the stored case before any copy is made, so a refusal clears that
    // case directly.
    const packing_record* p = packing_for_rating(s, target, m.texts);
    if (p == nullptr) return;

    engine_scratch& sc = s.scratch;
    // From here on only the work copy changes, and every return below writes it back to target.
    sc.work_case = target;
    case_record& w = sc.work_case;
    const double flv = flow_parameter_of(w);
    // The raw flow parameter, possibly NaN, stays in the scratch; the case shows it only when it
    // is finite.
    sc.cur_flow_param = flv;
    w.flow_parameter = finite_or_not_set(flv);
    const double f = capacity_term(w, p->packing_factor);
    sc.cap_term = m.cap_term_of(f);

    if (refuse_flow_parameter(s, flv, m.texts, w)) {
        // A refused flow parameter still leaves a squared capacity parameter when the diameter is
        // set. Example: F = 0.01663 at d = 1 m gives 0.01663 / 0.7854^2 = 0.02696.
        if (w.basis == basis_diameter) {
            const double a = area_of_diameter(w.diameter);
            w.capacity_n = positive_or_not_set(f / (a * a));
        }
        target = w;
        return;
    }

    // The method's curves step runs here, once, before any other per-method call below.
    m.curves(s, flv, p->packing_factor);

    // A refused set value is written back along with the rest of the work copy, as far as it got.
    if (!accept_set_value(s, w, m.pd_rule)) {
        target = w;
        return;
    }

    double area = 0.0;
    double value = 0.0;
    switch (w.basis) {
    case basis_diameter:
        area = area_of_diameter(w.diameter);
        value = m.value_at_area(s, area);
        w.percent_flood = m.percent_flood_at(s, value);
        // Beyond 100 % flood at a set diameter no pressure drop is rated. Both pressure drops take
        // the -99 sentinel, which settle_results keeps because it is finite.
        if (w.percent_flood > 100.0) {
            w.pd_per_m = value_flooded;
            w.total_pd = value_flooded;
        } else {
            m.value_to_dp(s, value, w.pd_per_m);
            set_total_pd(w);
        }
        break;
    case basis_percent_flood:
        area = m.area_at_percent_flood(s, w.percent_flood);
        w.diameter = diameter_of_area(area);
        value = m.value_at_area(s, area);
        m.value_to_dp(s, value, w.pd_per_m);
        set_total_pd(w);
        break;
    default: // set pressure drop; total_pd keeps what it had
        m.dp_to_value(s, w.pd_per_m, value);
        // Below curve 1 the curves are extrapolated; low enough, they give an
        // ordinate or capacity parameter of zero or less, which no column has.
        if (!(value > 0.0)) {
            // The pressure drop at value 0 is the lowest the curves reach. Rounded up to two
            // decimals it starts the range line, so a floor of 0.123 mbar/m starts it with "
            // 0.13".
            double lowest = 0.0;
            m.value_to_dp(s, 0.0, lowest);
            const std::string line = " " + two_decimals_above(lowest) + set_pd_reachable_tail(m.pd_rule);
            refuse_set_value(s, w, m.pd_rule.message, line);
            target = w;
            return;
        }
        area = m.area_at_value(s, value);
        w.diameter = diameter_of_area(area);
        w.percent_flood = m.percent_flood_at(s, value);
        // Above the pressure drop at flood the results stand as computed, beyond 100 % flood.
        if (w.percent_flood > 100.0) {
            double flood_pd = 0.0;
            // The pressure drop at flood comes from the flood ordinate that the curves step left
            // in the scratch.
            m.value_to_dp(s, sc.flood_ordinate, flood_pd);
            warn_pd_above_flood(s, m.texts.calc_prefix, flood_pd, {});
        }
        break;
    }

    w.area = area;
    // A zero or non-finite area makes these fluxes non-finite, and settle_results then marks them.
    w.vapour_mass_flux = w.vapour_mass_rate / area;
    w.liquid_mass_flux = w.liquid_mass_rate / area;
    w.capacity_n = m.capacity_n_of(value);
    // The correlations give no loading point. The -1 here is finite, so settle_results passes it
    // unchanged.
    w.percent_loading = value_not_set;
    target = w;
}

} // namespace

void rate_correlation(column_state& s, int case_no, const correlation_method& m)
{
    case_record& target = s.case_at(case_no);
    rate_correlation_steps(s, target, m);
    // This runs after every path, refusals included, on the case as written back.
    settle_results(s, target, m.texts);
}

} // namespace kyv
