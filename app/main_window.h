#pragma once
// The main window: its opening, the states of its Plot menu, and the close
// requests of the main window and the chart windows.
#include <string_view>

#include "app/app_state.h"

namespace kyv::kit {
class window_kit;
struct window_message;
} // namespace kyv::kit

namespace kyv::app {

inline constexpr const char* main_window_title = "KYV-Column";

// Opens the main window (menu, toolbar, data form) with the given title and
// writes the method name and the input file name into its status bar.
void open_main_window(app_state& s, kit::window_kit& k, std::string_view title);

// Greys the Plot popup and its case items; the main loop sets them again afterwards.
void disable_plot_menu(kit::window_kit& k);

// Enables the Plot popup and the items of cases 1..n_cases only where a chart
// can be drawn from valid results.
void apply_plot_menu_rule(app_state& s, kit::window_kit& k);

// A close request, or Exit (message nullptr): the main window's ends the
// program, a chart window's closes and unlists that window.
void on_close_request(app_state& s, kit::window_kit& k, bool& quit, const kit::window_message* message);

} // namespace kyv::app
