#pragma once
// Module-level data of the capacity charts: the chart data block, the list of
// open chart windows and the settings of the next window to open.
#include <array>
#include <cstdint>

#include "charts/chart_data.h"
#include "engine/records.h"

namespace kyv::charts {

inline constexpr int max_chart_windows = 20;

struct chart_state {
    chart_data data;
    std::array<std::int32_t, max_chart_windows> chart_windows{}; // entry n is chart_windows[n - 1]
    std::int32_t n_chart_windows = 0;
    fixed_text<100> chart_window_title;
    std::int32_t chart_window_menu = 0;
    std::int32_t chart_window_dialog = 0;
    std::int32_t plot_case = 0;       // 1..4
    std::int32_t chart_mass_flux = 1; // 1 gas against liquid mass flux, 0 capacity against flow parameter
    case_record chart_case;           // working copy of the plotted case
};

} // namespace kyv::charts
