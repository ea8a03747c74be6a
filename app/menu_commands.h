#pragma once
// Dispatch of the main window's menu commands.
#include "app/app_state.h"

namespace kyv::kit {
class window_kit;
}

namespace kyv::app {

// The command that toggles the chart form; no menu item or toolbar button carries it.
inline constexpr int chart_form_toggle = -99;

// Said in the status bar when a Plot command comes after the data on the form changed.
inline constexpr const char* solve_before_plot_note = "The data have changed: Solve before plotting";

// Runs the command of the given menu id. Sets quit_requested when the user chose Exit.
void on_menu_command(app_state& s, kit::window_kit& k, int command_id, bool& quit_requested);

} // namespace kyv::app
