#pragma once
// The "&Cases" popup: Add new case, Delete case, Name Cases, Copy existing case.
// Cases 1..n_cases stay contiguous and never exceed max_cases.
#include <vector>

#include "app/app_state.h"

namespace kyv::kit {
class window_kit;
}

namespace kyv::app {

inline constexpr const char* reopened_main_window_title = "KYV-COLUMN";

void add_new_case(app_state& s, kit::window_kit& k);
// Removes the checked cases; with some left, the main window is opened afresh.
void delete_cases(app_state& s, kit::window_kit& k);
void name_cases(app_state& s, kit::window_kit& k);
// Appends copies of the checked cases after the last one.
void copy_existing_cases(app_state& s, kit::window_kit& k);

// Keeps the cases whose check state is 0, in order, and refills the freed
// records from the template. checks holds one state per case 1..n_cases.
void compact_cases(column_state& core, const std::vector<int>& checks);

} // namespace kyv::app
