#pragma once
// Drawing of the chart on view through the kit's presentation graphics.
#include "charts/chart_data.h"
#include "charts/chart_messages.h"
#include "kit/display_list.h"

namespace kyv::kit {
class window_kit;
}

namespace kyv::charts {

// A marker series of more points than this is drawn as a line.
inline constexpr int max_marker_points = 40;

// Draws the chart into the current output window (or the hardcopy under way).
// With scale_mode below 1 the limits are worked out from the data first and
// written back; with 1 the limits stand as the Scales dialog left them.
void draw_chart(chart_data& d, kit::window_kit& k);

} // namespace kyv::charts
