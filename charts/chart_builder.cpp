#include "charts/chart_builder.h"

#include <cmath>
#include <string>

#include "charts/bs_chart_point.h"
#include "engine/billet_schultes.h"
#include "engine/fp_env.h"
#include "engine/gpdc.h"
#include "engine/kg_strigle.h"
#include "engine/methods.h"
#include "engine/packing_fields.h"
#include "engine/rating_frame.h"
#include "fortran_text/editing.h"
#include "messages/message_sink.h"

namespace kyv::charts {

namespace {

constexpr int n_curves = 6;              // curves of constant pressure drop; the flood line is series 7
constexpr int chart_points = 30;         // points per curve
constexpr int point_tries = 10;          // tries of a Billet & Schultes point
constexpr double point_tolerance = 0.01; // relative miss of a point's flow parameter

void store(series_block& block, int s, int i, double v)
{
    block[series_place(s, i)] = static_cast<float>(v);
}

// The flow parameters of a chart: from the method's low bound up by steps of
// (high / low)^(1/points), so that the last point lies one step short of the high bound.
double step_of(const flow_range& flow, int points)
{
    return std::exp(std::log(flow.high / flow.low) / points);
}

// The seven left series of methods 1 and 3 over the method's flow parameters:
// curves_at(F) fills the scratch's curve set and flood value at F, value_at(dp)
// reads the curve set at a pressure drop.
template <class CurvesAt, class ValueAt>
void curve_series(column_state& core, chart_data& d, const flow_range& flow, CurvesAt curves_at,
                  ValueAt value_at)
{
    const double r = step_of(flow, d.n_left_points);
    for (int i = 1; i <= d.n_left_points; ++i) {
        const double f = flow.low * integer_power(r, i - 1);
        curves_at(f);
        store(d.left_x, 1, i, f);
        for (int j = 1; j <= d.n_left_series - 1; ++j)
            store(d.left_y, j, i, value_at(chart_dp_labels[static_cast<std::size_t>(j - 1)]));
        store(d.left_y, d.n_left_series, i, core.scratch.flood_ordinate);
    }
    for (int s = 2; s <= d.n_left_series; ++s)
        for (int i = 1; i <= d.n_left_points; ++i)
            d.left_x[series_place(s, i)] = d.left_x[series_place(1, i)];
    d.x_scale = "LOG";
}

// Method 1: GPDC ordinates (0.02 .. 0.02 * 200^(29/30)).
void gpdc_series(column_state& core, chart_data& d, const flow_range& flow)
{
    auto& sc = core.scratch;
    curve_series(
        core, d, flow, [&](double f) { gpdc_curves(f, sc.curve_ordinate, sc.flood_ordinate); },
        [&](double dp) {
            double y = 0.0;
            gpdc_dp_to_y(core, dp, y);
            return y;
        });
    d.left_y_title = capacity_title;
    d.right_y_title = capacity_title;
    d.y_scale = "LOG";
}

// Method 3: Strigle capacity parameters (0.005 .. 0.005 * 1000^(29/30)), flood
// line at the Kister & Gill pressure drop, all squared so that they share the
// unit of capacity_n.
void strigle_series(column_state& core, chart_data& d, const flow_range& flow, const packing_record& packing)
{
    auto& sc = core.scratch;
    const double flood_pd = kister_gill_flood_pd(packing.packing_factor);
    curve_series(
        core, d, flow,
        [&](double f) {
            strigle_curves(f, sc.curve_ordinate);
            strigle_dp_to_cp(core, flood_pd, sc.flood_ordinate);
        },
        [&](double dp) {
            double cp = 0.0;
            strigle_dp_to_cp(core, dp, cp);
            return cp;
        });
    for (float& y : d.left_y)
        y = y * y; // every place of the block, as the curves' unit changes
    d.y_scale = "LOG";
    d.left_y_title = capacity_title;
    d.right_y_title = d.left_y_title;
}

// One Billet & Schultes point at target flow parameter psi: up to ten searches,
// each from the liquid flux that psi gives with a guess of the gas flux between
// the last guess and the last answer. g carries the answer on to the next point.
void bs_point(column_state& core, case_record& chart_case, const bs_invariants& v, int mode, double psi,
              double s, double& g, double& lf)
{
    release_vector_registers(); // again after any warning box of the point before
    double gt = g;
    for (int attempt = 1; attempt <= point_tries; ++attempt) {
        lf = psi * gt / s;
        chart_case.liquid_mass_flux = lf;
        chart_case.liquid_mass_rate = chart_case.area * lf;
        bs_chart_point(core, chart_case, mode, v);
        lf = chart_case.liquid_mass_flux;
        g = chart_case.vapour_mass_flux;
        if (std::fabs((lf / g) * s - psi) / psi <= point_tolerance) return;
        gt = (gt + g) / 2.0;
    }
}

// Method 2, mass-flux form: each point searched on the plotted column directly
// in mass fluxes, at the method's flow parameters (0.008 .. 0.008 * 337.5^(29/30)).
void billet_schultes_series(column_state& core, chart_state& charts, const flow_range& flow,
                            const case_record& plotted, const packing_record& packing)
{
    chart_data& d = charts.data;
    case_record& chart_case = charts.chart_case;
    auto& sc = core.scratch;
    const double r = step_of(flow, d.n_left_points);
    chart_case = plotted;
    const double s = std::sqrt(chart_case.vapour_density / chart_case.liquid_density);
    // Every search of the chart is on the plotted case's properties and packing.
    const bs_invariants v = bs_invariants_of(bs_properties_of(plotted, packing));
    sc.clear_iteration_warnings();
    sc.warned_chart_loop = false;

    auto curve = [&](int series, int mode) {
        chart_case.vapour_mass_flux = plotted.vapour_mass_flux;
        double g = chart_case.vapour_mass_flux;
        for (int i = 1; i <= d.n_left_points; ++i) {
            const double psi = flow.low * integer_power(r, i - 1);
            double lf = 0.0;
            bs_point(core, chart_case, v, mode, psi, s, g, lf);
            store(d.left_x, series, i, lf);
            store(d.left_y, series, i, g);
        }
    };
    for (int j = 1; j <= d.n_left_series - 1; ++j) {
        chart_case.pd_per_m = chart_dp_labels[static_cast<std::size_t>(j - 1)];
        curve(j, bs_mode_pressure_drop);
    }
    chart_case = plotted;
    sc.warned_chart_loop = false;
    curve(d.n_left_series, bs_mode_flood);
}

// Methods 1 and 3 in the mass-flux form: capacity parameter squared to gas mass
// flux through N * G^2, flow parameter to liquid mass flux through x * G / s.
void convert_to_mass_fluxes(chart_data& d, const case_record& c, const packing_record& packing)
{
    const double n = capacity_term_per_g2(c, packing.packing_factor);
    const double s = std::sqrt(c.vapour_density / c.liquid_density);
    for (int series = 1; series <= d.n_left_series; ++series) {
        for (int i = 1; i <= d.n_left_points; ++i) {
            float& y = d.left_y[series_place(series, i)];
            y = static_cast<float>(std::sqrt(y / n));
        }
        for (int i = 1; i <= d.n_left_points; ++i) {
            float& x = d.left_x[series_place(series, i)];
            const float xy = x * d.left_y[series_place(series, i)];
            x = static_cast<float>(xy / s);
        }
    }
}

// A chart that cannot be drawn is refused with a box naming the case.
void refuse(column_state& core, const case_record& c, const char* reason)
{
    if (core.messages == nullptr) return;
    const std::string name_line = case_prefix + box_text(c.case_name.trimmed());
    inform(*core.messages, join_lines({name_line, reason, rule_line, no_chart_drawn}),
           std::string(warning_title));
}

} // namespace

double integer_power(double x, int n)
{
    unsigned m = n < 0 ? 0u - static_cast<unsigned>(n) : static_cast<unsigned>(n);
    double y = (m % 2u) != 0u ? x : 1.0;
    while ((m >>= 1u) != 0u) {
        x = x * x;
        if ((m % 2u) != 0u) y = y * x;
    }
    return n < 0 ? 1.0 / y : y;
}

chart_fill fill_chart_data(column_state& core, chart_state& charts)
{
    chart_data& d = charts.data;
    const case_record& c = core.case_at(charts.plot_case);
    const packing_record* packing = core.packing(c.packing);
    const rating_method method = core.method;
    const method_row* row = row_of(method);
    if (row == nullptr) return chart_fill::no_chart;
    if (!packing_usable(packing, method)) {
        refuse(core, c, no_packing_reason);
        return chart_fill::refused;
    }
    const bool mass_flux = charts.chart_mass_flux != 0;
    // Points searched on the case's own column start from its gas flux: a case
    // whose rating was refused has neither.
    if (!row->charts.capacity_form && mass_flux && !(c.area > 0.0 && c.vapour_mass_flux > 0.0)) {
        refuse(core, c, not_rated_reason);
        return chart_fill::refused;
    }

    d.chart_credit = chart_credit_text;
    const std::string designation = packing_designation(*packing);
    d.packing_label = designation;
    // The title names the packing whole; the 30-character label would cut "50 mm" to "50 m".
    d.chart_title = c.case_name.trimmed() + ": " + designation + " [" + method_name(method).trimmed() + " ]";
    d.x_title = flow_parameter_title;
    d.n_left_series = max_series;
    d.n_left_points = chart_points;
    for (int j = 1; j <= n_curves; ++j)
        d.left_labels[static_cast<std::size_t>(j - 1)] =
            format_f(chart_dp_labels[static_cast<std::size_t>(j - 1)], 4, 1);
    d.left_labels[static_cast<std::size_t>(d.n_left_series - 1)] = flood_label;
    for (int j = 1; j <= d.n_left_series; ++j)
        d.left_style[static_cast<std::size_t>(j - 1)] = 1;

    if (!row->charts.capacity_form && !mass_flux)
        return chart_fill::no_chart; // the window stays open and blank
    switch (method) {
    case rating_method::gpdc:
        gpdc_series(core, d, row->flow);
        break;
    case rating_method::billet_schultes:
        billet_schultes_series(core, charts, row->flow, c, *packing);
        break;
    case rating_method::kg_strigle:
        strigle_series(core, d, row->flow, *packing);
        break;
    }

    d.n_right_series = 1;
    d.n_right_points = 1;
    d.right_labels[0] = c.case_name.str(); // whole, so that the legend names the case
    d.right_style[0] = 2;
    if (row->charts.capacity_form) {
        store(d.right_x, 1, 1, c.flow_parameter);
        store(d.right_y, 1, 1, c.capacity_n);
    }
    d.left_legend_heading = left_legend_heading;
    d.right_legend_heading = right_legend_heading;
    d.right_own_range = 0;

    if (mass_flux) {
        if (row->charts.capacity_form) convert_to_mass_fluxes(d, c, *packing);
        store(d.right_x, 1, 1, c.liquid_mass_flux);
        store(d.right_y, 1, 1, c.vapour_mass_flux);
        d.x_scale = "LIN";
        d.y_scale = "LIN";
        d.x_title = liquid_flux_title;
        d.x_from_zero = 1;
        d.y_from_zero = 1;
        d.left_y_title = gas_flux_title;
        d.right_y_title = gas_flux_title;
    }
    return chart_fill::complete;
}

} // namespace kyv::charts
