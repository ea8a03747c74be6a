#pragma once
// Strigle form of the generalised pressure-drop correlation, with the flood
// point at the Kister & Gill flood pressure drop of the packing. The curves give
// the capacity parameter CP = sqrt(F) / A directly over ln(flow parameter).
#include <array>

#include "engine/flow_range.h"
#include "engine/state.h"

namespace kyv {

// The flow parameters of the rating and the chart.
inline constexpr flow_range kg_strigle_flow{.low = 0.005, .high = 5.0};

// The six curves' capacity parameters at a flow parameter (no range check).
void strigle_curves(double flow_parameter, std::array<double, 6>& capacity_parameters);

// Capacity parameter at which the curves held in s.scratch.curve_ordinate give pressure_drop [mbar/m].
void strigle_dp_to_cp(const column_state& s, double pressure_drop, double& capacity_parameter);

// Pressure drop [mbar/m] that the curves held in s.scratch.curve_ordinate give at a capacity parameter.
void strigle_cp_to_dp(const column_state& s, double capacity_parameter, double& pressure_drop);

// Kister & Gill flood pressure drop [mbar/m] of a packing with packing factor fp [1/ft].
double kister_gill_flood_pd(double fp);

// Rates case case_no of s.case_table by the KG-Strigle method.
void rate_kg_strigle(column_state& s, int case_no);

} // namespace kyv
