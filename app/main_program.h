#pragma once
// The program: start-up, the main event loop, the close handler and shutdown.
#include <string_view>

#include "app/app_state.h"

namespace kyv::kit {
class window_kit;
struct window_message;
} // namespace kyv::kit

namespace kyv::app {

inline constexpr const char* main_window_title = "KYV-Column";

enum class start_outcome {
    running, // the main window is open and the form shows the cases
    ended,   // the packing data file could not be opened or read: the program ends
};

// Start-up: the packing data file with its echo report, the defaults, the main
// window with its status bar, the cases on show. Message boxes of the core go
// to s.core.messages, which the caller has connected.
start_outcome start_up(app_state& s, kit::window_kit& k);

// Opens the main window (menu, toolbar, data form) with the given title and
// writes the method name and the input file name into its status bar.
void open_main_window(app_state& s, kit::window_kit& k, std::string_view title);

// Enables the Plot popup and the items of cases 1..n_cases only where a chart
// can be drawn from valid results.
void apply_plot_menu_rule(app_state& s, kit::window_kit& k);

// One turn of the main loop: the Plot-menu rule, the wait for the next event and its handling.
void main_loop_turn(app_state& s, kit::window_kit& k);

// A close request, or Exit (message nullptr): the main window's ends the
// program, a chart window's closes and unlists that window.
void on_close_request(app_state& s, kit::window_kit& k, bool& quit, const kit::window_message* message);

// Closes the chart windows still listed, last opened first, then closes the kit down.
void shut_down(app_state& s, kit::window_kit& k);

// The whole run on a kit that has been started: start-up, the loop until quit
// is requested, shutdown. Returns the exit status.
int main_program(app_state& s, kit::window_kit& k);

// The whole run: starts the kit with the program's resources. Returns the exit status.
int main_program();

} // namespace kyv::app
