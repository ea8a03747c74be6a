#pragma once
// The Plot command: a chart window for one case, built and run until closed.
#include "charts/chart_state.h"
#include "engine/state.h"

namespace kyv::kit {
class window_kit;
}

namespace kyv::charts {

// Sets the next chart window ("Chart", menu 30003, no dialog) and plot_case,
// opens the window and, when one was opened, builds and runs the chart. Returns
// when the chart window has been closed.
void plot_case_command(column_state& core, chart_state& charts, kit::window_kit& k, int case_no);

// Selects the chart window for output, fills the chart data and runs the
// window until it is closed. Returns at once, leaving the window open and
// blank, when the method has no chart in the current form; closes it again
// when the chart is refused (no packing with the method's constants, or a
// Billet & Schultes case without a rated column).
void build_chart(column_state& core, chart_state& charts, kit::window_kit& k, int handle);

} // namespace kyv::charts
