#include "charts/plot_command.h"

#include "charts/chart_builder.h"
#include "charts/chart_ids.h"
#include "charts/chart_windows.h"
#include "kit/kit.h"

namespace kyv::charts {

void plot_case_command(column_state& core, chart_state& charts, kit::window_kit& k, int case_no)
{
    charts.chart_window_title = chart_window_caption;
    charts.chart_window_menu = ids::menu_chart;
    charts.chart_window_dialog = -1;
    charts.plot_case = case_no;
    const int listed = charts.n_chart_windows;
    int handle = 0;
    open_chart_window(charts, k, handle);
    if (charts.n_chart_windows == listed) return; // at the window limit
    build_chart(core, charts, k, handle);
}

void build_chart(column_state& core, chart_state& charts, kit::window_kit& k, int handle)
{
    k.window_select(handle);
    switch (fill_chart_data(core, charts)) {
    case chart_fill::complete:
        chart_window_loop(charts, k, handle);
        break;
    case chart_fill::no_chart:
        break;
    case chart_fill::refused:
        close_chart_window(charts, k, handle);
        k.window_select(0);
        break;
    }
}

} // namespace kyv::charts
