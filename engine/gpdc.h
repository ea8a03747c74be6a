#pragma once
// Generalised pressure-drop correlation (Eckert form) with its flood line:
// six curves of constant pressure drop as ordinate Y = F / A^2 over ln(flow parameter).
#include <array>

#include "engine/flow_range.h"
#include "engine/state.h"

namespace kyv {

// The flow parameters of the rating and the chart.
inline constexpr flow_range gpdc_flow{.low = 0.02, .high = 4.0};

// The six curve ordinates and the flood ordinate at a flow parameter (no range check).
void gpdc_curves(double flow_parameter, std::array<double, 6>& ordinates, double& flood_ordinate);

// Ordinate at which the curves held in s.scratch.curve_ordinate give pressure_drop [mbar/m].
void gpdc_dp_to_y(const column_state& s, double pressure_drop, double& ordinate);

// Pressure drop [mbar/m] that the curves held in s.scratch.curve_ordinate give at an ordinate.
void gpdc_y_to_dp(const column_state& s, double ordinate, double& pressure_drop);

// Rates case case_no of s.case_table by the GPDC method.
void rate_gpdc(column_state& s, int case_no);

} // namespace kyv
