#pragma once
// Drawing of the chart on view through the kit's presentation graphics.
#include "charts/chart_data.h"
#include "kit/display_list.h"

namespace kyv::kit {
class window_kit;
}

namespace kyv::charts {

inline constexpr const char* left_points_note =
    "No. of data points >40 ; Left Y data plotted as line instead of x,y pairs ";
inline constexpr const char* right_points_note =
    "No. of data points >40 ;  Right Y data plotted as line instead of x,y pairs ";

// Part 2 of the status bar when the case, the right side's point, cannot be drawn.
inline constexpr const char* case_not_rated_note = "Case not rated: no point to draw";
inline constexpr const char* case_outside_note = "Case point outside the axes: not drawn";

// A marker series of more points than this is drawn as a line.
inline constexpr int max_marker_points = 40;

// Draws the chart into the current output window (or the hardcopy under way).
// With scale_mode below 1 the limits are worked out from the data first and
// written back; with 1 the limits stand as the Scales dialog left them.
void draw_chart(chart_data& d, kit::window_kit& k);

} // namespace kyv::charts
