#pragma once
// Billet & Schultes chart point: the gas mass flux at which the plotted
// column, at the liquid flow put into chart_case, reaches a set pressure drop
// per metre or its flood point. Bisection on the gas mass flux, each trial
// one evaluation of the engine's point model.
#include "engine/billet_schultes.h"
#include "engine/records.h"
#include "engine/state.h"

namespace kyv::charts {

enum bs_chart_mode : int {
    bs_mode_pressure_drop = 0, // the target is pd_per_m of chart_case [mbar/m]
    bs_mode_flood = 1,         // the target is 100 % of flood
};

// Trials after which a search ends even without meeting a stop test. A
// converging search needs about log2(100 / (1e-5 Gf)), some 25 to 35 trials;
// a column flooded at every trial would otherwise never stop.
inline constexpr int bs_chart_max_trials = 200;

// Searches from vapour_mass_flux of chart_case, in the bracket 0..100 kg/s/m2.
// On return chart_case holds the answer in vapour_mass_flux, area times it in
// vapour_mass_rate and that trial's percentage of flood; every other field as
// it came in. Works in s.scratch.work_case and sets, never clears, the warned
// flags of the scratch.
void bs_chart_point(column_state& s, case_record& chart_case, int mode);

// The same with the point model's invariants of chart_case's properties and
// packing, which the chart builder works out once for all its searches.
void bs_chart_point(column_state& s, case_record& chart_case, int mode, const bs_invariants& v);

} // namespace kyv::charts
