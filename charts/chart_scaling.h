#pragma once
// Automatic axis limits of the chart on view, worked out from the drawing copies.
#include "charts/chart_data.h"

namespace kyv::charts {

// Minimum and maximum over places 1..n_points of the first n_series series of a block.
struct value_range {
    float min = 0.0f;
    float max = 0.0f;
};
value_range series_range(const series_block& block, int n_points, int n_series);

// Writes x_min, x_max, right_x_min, right_x_max and the four y limits from the
// drawing copies: ranges over the data, a margin on the y axes, zero starts.
void auto_scale(chart_data& d);

// The x value at which the drawing starts: x_min, except on a logarithmic axis
// whose minimum is not positive (a zero start carried over from a mass-flux
// chart), which starts at the smallest positive x of the drawn series.
float drawn_x_min(const chart_data& d);

// True when an axis scale type names a logarithmic axis.
bool is_log_scale(const fixed_text<3>& scale);

} // namespace kyv::charts
