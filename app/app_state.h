#pragma once
// Everything the application shell keeps for the whole run, in one instance.
#include <cstdint>
#include <fstream>

#include "charts/chart_state.h"
#include "engine/fixed_text.h"
#include "engine/state.h"

namespace kyv::app {

struct app_state {
    column_state core;            // case table, packings, method, project texts, engine scratch
    charts::chart_state charts;   // chart data block, chart windows, plot_case, chart_mass_flux
    std::int32_t results_valid = 0;
    bool quit_requested = false;
    std::int32_t open_status = 0;
    fixed_text<256> input_file_name;
    fixed_text<256> file_name_buffer;
    std::ofstream check_data;     // "check_data.txt": opened by the first case-file read, kept open for the run
};

}  // namespace kyv::app
