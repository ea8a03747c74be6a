// Billet & Schultes model (Trans IChemE 77A, 1999, 498-504): the loading and
// flood points of the packing from the phases' flows and properties, then the
// operating hold-up and the irrigated pressure drop. The model constants
// (-0.326/-0.723, 0.695, 0.1588 loading; -0.194/-0.708, 0.6244, 0.1028 flood;
// 64, 1.8, 0.08, 13300, exponent 13) are the paper's; a, eps, CS, CFl and CP0
// come per packing from its Table 2 (the packing data file).
#include "engine/billet_schultes.h"

#include <cmath>
#include <limits>
#include <string>

#include "engine/rating_frame.h"
#include "messages/message_sink.h"

namespace kyv {

namespace {

constexpr double g_12 = 12.0 / 9.81; // 12/g in the loading hold-up [s2/m]
constexpr double g_6 = 6.0 / 9.81;   // 6/g in the flood hold-up [s2/m]
constexpr double tolerance = 1e-6;   // relative change that ends an iteration
constexpr int max_steps = 20;

const rejection_texts bs_texts{.method = rating_method::billet_schultes,
                               .flow = billet_schultes_flow,
                               .title = "Billet & Schultes method: Parameter Out of Range",
                               .flow_closing = " for Billet & Schultes method",
                               .no_packing_message =
                                   "No packing selected that is usable with Billet & Schultes method",
                               .calc_prefix = bs_rating_prefix};

// The set pressure drop has no fixed upper bound: the column's own flood point
// limits it, with a warning.
const set_pd_rule bs_pd_rule{.message = "PD/m set outside allowed range for Billet & Schultes method",
                             .high = std::numeric_limits<double>::max()};

double cube(double x)
{
    return x * x * x;
}

// A step meets the tolerance when its relative change is small enough. A new
// value that is not positive is no answer: from a start far above the answer
// the loading hold-up can exceed the voidage, which makes the velocity
// negative, and the relative change over a negative value would pass.
bool converged(double next, double current)
{
    return next > 0.0 && std::abs(next - current) / next <= tolerance;
}

// Shows a warning once per clearing of its flag.
void warn_once(column_state& s, bool& warned, std::string_view prefix, std::string_view first,
               std::string_view second)
{
    if (warned) return;
    const std::string first_line = std::string(prefix) + std::string(first);
    inform(*s.messages, join_lines({first_line, second, rule_line, continuing_text}),
           std::string(warning_title));
    warned = true;
}

// Exponent n and constant C' of the loading or flood correlation: above a flow
// parameter of 0.4 the exponent changes and the packing's constant takes a
// viscosity correction factor, which the invariants hold.
struct regime {
    double n;
    double c;
};
regime regime_of(double psi, double n_low, double c_low, double n_high, double c_high)
{
    if (psi <= 0.4) return {n_low, c_low};
    return {n_high, c_high};
}

constexpr std::string_view not_converged = "failed to converge ";

// The loading-point iteration on ULS, one step at a time.
struct loading_iteration {
    const bs_invariants& v;
    double qs;
    double lambda;
    double uls;
    bs_loading_point lp;
    int steps = 0;
    bool met = false;

    loading_iteration(const bs_invariants& inv, double psi, double lam, double uls_start)
        : v(inv), lambda(lam), uls(uls_start)
    {
        const regime r = regime_of(psi, -0.326, v.p.cs, -0.723, v.cs_high);
        qs = r.c * r.c * std::pow(v.loading_visc * psi, 2.0 * r.n);
    }
    bool going() const { return !met && steps < max_steps; }
    void step()
    {
        ++steps;
        lp.hs = std::cbrt(v.holdup_factor * uls);
        lp.uvs = std::sqrt(qs * lp.hs / v.p.a / v.rho_ratio) * (v.p.eps - lp.hs);
        const double next = lambda * lp.uvs;
        met = converged(next, uls);
        uls = next;
    }
    void warn(column_state& s, std::string_view prefix) const
    {
        if (!met) warn_once(s, s.scratch.warned_uls, prefix, not_converged, "in iteration for ULS");
    }
};

// The flood-point iteration on UVFL around the flood hold-up iteration, one
// outer step at a time. It notes the first outer step whose hold-up iteration
// ran out of steps and the first whose hold-up left its range, so that the
// warnings come in the order the steps met them, whenever they are shown.
struct flood_iteration {
    const bs_invariants& v;
    double qfl;
    double holdup_coef;
    double uvfl;
    bs_flood_point fp;
    int steps = 0;
    bool met = false;
    int first_holdup_miss = 0;
    int first_out_of_range = 0;

    flood_iteration(const bs_invariants& inv, double psi, double lambda, double uvfl_start)
        : v(inv), uvfl(uvfl_start)
    {
        const regime r = regime_of(psi, -0.194, v.p.cfl, -0.708, v.cfl_high);
        qfl = 2.0 * (r.c * r.c) * std::pow(v.flood_visc * psi, 2.0 * r.n);
        holdup_coef = lambda * g_6 * v.p.mu_l * v.p.eps * (v.p.a * v.p.a) / v.p.rho_l;
    }
    bool going() const { return !met && steps < max_steps; }
    void step()
    {
        ++steps;
        const double eps = v.p.eps;
        // Flood hold-up, from 0.67 eps afresh in every outer step.
        double h = 0.67 * eps;
        double next_h = h;
        bool inner_met = false;
        for (int inner = 1; inner <= max_steps && !inner_met; ++inner) {
            next_h = (holdup_coef * uvfl / cube(h) + eps) / 3.0;
            inner_met = converged(next_h, h);
            if (!inner_met) h = next_h;
        }
        fp.hlfl = next_h;
        if (!inner_met && first_holdup_miss == 0) first_holdup_miss = steps;
        // h is the hold-up from which the last inner step started.
        if (h >= eps || h < eps / 3.0) {
            fp.hlfl = 0.67 * eps;
            if (first_out_of_range == 0) first_out_of_range = steps;
        }
        fp.uvfl = std::sqrt(qfl * fp.hlfl / v.p.a / v.rho_ratio * cube(eps - fp.hlfl) / eps);
        met = converged(fp.uvfl, uvfl);
        uvfl = fp.uvfl;
    }
    void warn(column_state& s, std::string_view prefix) const
    {
        auto holdup = [&] {
            if (first_holdup_miss != 0)
                warn_once(s, s.scratch.warned_hlfl, prefix, not_converged, "in iteration for HLFL");
        };
        // Within one outer step the hold-up iteration comes before its range test.
        const bool holdup_first =
            first_holdup_miss != 0 && (first_out_of_range == 0 || first_holdup_miss <= first_out_of_range);
        if (holdup_first) holdup();
        if (first_out_of_range != 0)
            warn_once(s, s.scratch.warned_hlfl_range, prefix, "HLFL outside allowable range ",
                      "reset to 0.67*voidage");
        if (!holdup_first) holdup();
        if (!met) warn_once(s, s.scratch.warned_uvfl, prefix, not_converged, "in iteration for UVFL");
    }
};

// One iteration on its own to its end, then its warnings.
template <class Iteration> Iteration run_alone(column_state& s, Iteration it, std::string_view prefix)
{
    while (it.going())
        it.step();
    it.warn(s, prefix);
    return it;
}

// Operating point of bases 1 and 2: pressure drop per metre and total from it.
void store_pressure_drop(case_record& w, const bs_invariants& v, double uv, double ul,
                         const bs_loading_point& lp, const bs_flood_point& fp)
{
    w.pd_per_m =
        bs_pressure_drop(v, bs_column_terms_of(v, ul, w.diameter), uv, lp, fp) / 100.0; // Pa/m -> mbar/m
    set_total_pd(w);
}

// Percentage of flood R that gives the set pressure drop: bisection until a
// point on each side of the target is known, then ln(pressure drop) linear in R.
// Returns the area of the last trial; stores its diameter and percentages.
// Also tells whether a trial gave more than the set pressure drop: the pressure
// drop rises with the gas load, so then the set value lies below the flood
// point's; and the pressure drop of the last trial [Pa/m].
double search_set_pressure_drop(case_record& w, const bs_invariants& v, const bs_loading_point& lp,
                                const bs_flood_point& fp, bool& passed_target, double& last_pd)
{
    const double g = w.vapour_mass_rate;
    const double l = w.liquid_mass_rate;
    const double target = 100.0 * w.pd_per_m; // Pa/m
    double r = 70.0;
    double lower = 0.0;
    double upper = 100.0;
    double p_high = 0.0;
    double p_low = 0.0;
    bool seen_high = false;
    bool seen_low = false;
    double uv = 0.0;
    double area = 0.0;
    double d = 0.0;
    for (int trial = 1; trial <= max_steps; ++trial) {
        uv = (r / 100.0) * fp.uvfl;
        area = (g / v.p.rho_v) / uv;
        d = diameter_of_area(area);
        const double ul = (l / v.p.rho_l) / area;
        const double dph = bs_pressure_drop(v, bs_column_terms_of(v, ul, d), uv, lp, fp);
        last_pd = dph;
        if (std::abs(dph - target) / target < 1e-6) break;
        if ((upper - lower) / r < 1e-5) break;
        if (dph > target) {
            upper = r;
            p_high = dph;
            seen_high = true;
        } else {
            lower = r;
            p_low = dph;
            seen_low = true;
        }
        if (seen_high && seen_low) {
            const double sl = std::log(p_high / p_low) / (upper - lower);
            r = upper + std::log(target / p_high) / sl;
        } else {
            r = (lower + upper) / 2.0;
        }
    }
    w.diameter = d;
    w.percent_flood = 100.0 * uv / fp.uvfl;
    w.percent_loading = 100.0 * uv / lp.uvs;
    set_total_pd(w);
    passed_target = seen_high;
    return area;
}

} // namespace

bs_properties bs_properties_of(const case_record& c, const packing_record& p)
{
    bs_properties b;
    b.rho_v = c.vapour_density;
    b.rho_l = c.liquid_density;
    b.mu_v = c.vapour_viscosity / 1000.0;
    b.mu_l = c.liquid_viscosity / 1000.0;
    b.a = p.surface_area;
    b.eps = p.voidage;
    b.cs = p.cs;
    b.cfl = p.cfl;
    b.cp0 = p.cpo;
    return b;
}

bs_invariants bs_invariants_of(const bs_properties& p)
{
    bs_invariants v;
    v.p = p;
    v.visc_ratio = p.mu_l / p.mu_v;
    v.rho_ratio = p.rho_v / p.rho_l;
    v.loading_visc = std::pow(v.visc_ratio, 0.4);
    v.flood_visc = std::pow(v.visc_ratio, 0.2);
    v.cs_high = 0.695 * p.cs * std::pow(v.visc_ratio, 0.1588);
    v.cfl_high = 0.6244 * p.cfl * std::pow(v.visc_ratio, 0.1028);
    v.holdup_factor = g_12 * (p.mu_l / p.rho_l) * (p.a * p.a);
    v.dp = 6.0 * (1.0 - p.eps) / p.a;
    v.wall_coef = (2.0 / 3.0) / (1.0 - p.eps) * v.dp;
    v.re_divisor = (1.0 - p.eps) * p.mu_v;
    v.froude_coef = 13300.0 / std::pow(p.a, 1.5);
    v.sqrt_rho_v = std::sqrt(p.rho_v);
    return v;
}

bs_column_terms bs_column_terms_of(const bs_invariants& v, double ul, double d)
{
    const double fr_l = ul * ul * v.p.a / 9.81;
    return {1.0 / (1.0 + v.wall_coef / d), std::exp(v.froude_coef * std::sqrt(fr_l))};
}

bs_loading_point bs_loading_point_of(column_state& s, const bs_properties& p, double psi, double lambda,
                                     double uls_start, std::string_view prefix)
{
    const bs_invariants v = bs_invariants_of(p);
    return run_alone(s, loading_iteration(v, psi, lambda, uls_start), prefix).lp;
}

bs_flood_point bs_flood_point_of(column_state& s, const bs_properties& p, double psi, double lambda,
                                 double uvfl_start, std::string_view prefix)
{
    const bs_invariants v = bs_invariants_of(p);
    return run_alone(s, flood_iteration(v, psi, lambda, uvfl_start), prefix).fp;
}

bs_points bs_points_of(column_state& s, const bs_invariants& v, double psi, double lambda, double uls_start,
                       double uvfl_start, std::string_view prefix)
{
    loading_iteration loading(v, psi, lambda, uls_start);
    flood_iteration flood(v, psi, lambda, uvfl_start);
    while (loading.going() || flood.going()) {
        if (loading.going()) loading.step();
        if (flood.going()) flood.step();
    }
    loading.warn(s, prefix);
    flood.warn(s, prefix);
    return {loading.lp, flood.fp};
}

double bs_pressure_drop(const bs_properties& p, double uv, double ul, double d, const bs_loading_point& lp,
                        const bs_flood_point& fp)
{
    const bs_invariants v = bs_invariants_of(p);
    return bs_pressure_drop(v, bs_column_terms_of(v, ul, d), uv, lp, fp);
}

double bs_pressure_drop(const bs_invariants& v, const bs_column_terms& column, double uv,
                        const bs_loading_point& lp, const bs_flood_point& fp)
{
    const double eps = v.p.eps;
    const double hl = lp.hs + (fp.hlfl - lp.hs) * std::pow(uv / fp.uvfl, 13.0);
    const double re_v = v.dp * uv * v.p.rho_v * column.k / v.re_divisor;
    const double psi_l = v.p.cp0 * (64.0 / re_v + 1.8 / std::pow(re_v, 0.08)) *
                         std::pow((eps - hl) / eps, 1.5) * std::pow(hl / lp.hs, 0.3) * column.liquid_term;
    const double gas_term = uv * v.sqrt_rho_v;
    return psi_l * v.p.a / cube(eps - hl) * (gas_term * gas_term) / 2.0 / column.k;
}

namespace {

void rate_billet_schultes_steps(column_state& s, case_record& target)
{
    const packing_record* pk = packing_for_rating(s, target, bs_texts);
    if (pk == nullptr) return;

    engine_scratch& sc = s.scratch;
    sc.clear_iteration_warnings();
    sc.work_case = target;
    case_record& w = sc.work_case;
    const double psi = flow_parameter_of(w);
    sc.cur_flow_param = psi;
    w.flow_parameter = finite_or_not_set(psi);
    const double fpk = pk->packing_factor;
    sc.cap_term = fpk > 0.0 ? capacity_term(w, fpk) : -1.0;

    if (refuse_flow_parameter(s, psi, bs_texts, w)) {
        if (w.basis == basis_diameter && fpk > 0.0) {
            const double a = area_of_diameter(w.diameter);
            w.capacity_n = positive_or_not_set(sc.cap_term / (a * a));
        } else {
            w.capacity_n = value_not_set;
        }
        target = w;
        return;
    }
    if (!accept_set_value(s, w, bs_pd_rule)) {
        target = w;
        return;
    }

    const bs_properties p = bs_properties_of(w, *pk);
    const bs_invariants v = bs_invariants_of(p);
    const double g = w.vapour_mass_rate;
    const double l = w.liquid_mass_rate;
    const double lambda = (p.rho_v / p.rho_l) * (l / g);
    // Basis 1 starts from the case's actual velocities, the others from 1 m/s.
    double uls_start = 1.0;
    double uvfl_start = 1.0;
    if (w.basis == basis_diameter) {
        const double a = area_of_diameter(w.diameter);
        uls_start = l / (p.rho_l * a);
        uvfl_start = g / (p.rho_v * a);
    }
    const bs_points points = bs_points_of(s, v, psi, lambda, uls_start, uvfl_start, bs_rating_prefix);
    const bs_loading_point& lp = points.loading;
    const bs_flood_point& fp = points.flood;

    bool warned_above_flood = false;
    double area = 0.0;
    if (w.basis == basis_diameter) {
        area = area_of_diameter(w.diameter);
        const double uv = g / (p.rho_v * area);
        const double ul = l / (p.rho_l * area);
        w.percent_flood = 100.0 * uv / fp.uvfl;
        w.percent_loading = 100.0 * uv / lp.uvs;
        if (w.percent_flood >= 100.0) {
            w.pd_per_m = value_flooded;
            w.total_pd = value_flooded;
            target = w;
            return;
        }
        store_pressure_drop(w, v, uv, ul, lp, fp);
    } else if (w.basis == basis_percent_flood) {
        const double uv = (w.percent_flood / 100.0) * fp.uvfl;
        area = (g / p.rho_v) / uv;
        w.diameter = diameter_of_area(area);
        w.percent_loading = 100.0 * uv / lp.uvs;
        const double ul = (l / p.rho_l) / area;
        store_pressure_drop(w, v, uv, ul, lp, fp);
    } else {
        bool passed_target = false;
        double rated_pd = 0.0;
        area = search_set_pressure_drop(w, v, lp, fp, passed_target, rated_pd);
        // Pressure drops without a number (no loading point) gave the search
        // nothing to go by: its last trial's column is no answer.
        if (!std::isfinite(rated_pd)) {
            constexpr double none = std::numeric_limits<double>::quiet_NaN();
            w.diameter = none;
            w.percent_flood = none;
            w.percent_loading = none;
            area = none;
        }
        // Above the pressure drop at the flood point the search ends just below
        // flood. The set value stays the case's input, so that the next Solve
        // asks the same question; the total and the box tell the point rated.
        const double flood_area = (g / p.rho_v) / fp.uvfl;
        const double flood_pd =
            passed_target
                ? 0.0
                : bs_pressure_drop(
                      v, bs_column_terms_of(v, (l / p.rho_l) / flood_area, diameter_of_area(flood_area)),
                      fp.uvfl, lp, fp) /
                      100.0;
        if (!passed_target && w.pd_per_m > flood_pd) {
            const double rated_pd_per_m = rated_pd / 100.0; // mbar/m
            set_total_pd(w, rated_pd_per_m);
            // The percentage cut, not rounded: just below flood never reads as 100.00.
            const std::string rated = "Results shown at " +
                                      two_decimals(std::floor(w.percent_flood * 100.0) / 100.0) +
                                      " % flood: PD/m " + two_decimals(rated_pd_per_m) + " mbar/m";
            warn_pd_above_flood(s, bs_rating_prefix, flood_pd, rated);
            warned_above_flood = true;
        }
    }

    w.area = area;
    w.vapour_mass_flux = g / area;
    w.liquid_mass_flux = l / area;
    w.capacity_n = sc.cap_term > 0.0 ? sc.cap_term / (area * area) : value_not_set;
    target = w;
    target.calc_warning = sc.any_iteration_warning() || warned_above_flood;
}

} // namespace

void rate_billet_schultes(column_state& s, int case_no)
{
    case_record& target = s.case_at(case_no);
    rate_billet_schultes_steps(s, target);
    settle_results(s, target, bs_texts);
}

} // namespace kyv
