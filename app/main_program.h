#pragma once
// The program: start-up, the main event loop and shutdown.
#include "app/app_state.h"

namespace kyv::kit {
class window_kit;
}

namespace kyv::app {

enum class start_outcome {
    running, // the main window is open and the form shows the cases
    ended,   // the packing data file could not be opened or read: the program ends
};

// Start-up: the packing data file with its echo report, the defaults, the main
// window with its status bar, the cases on show. Message boxes of the core go
// to s.core.messages, which the caller has connected.
start_outcome start_up(app_state& s, kit::window_kit& k);

// One turn of the main loop: the Plot-menu rule, the wait for the next event and its handling.
void main_loop_turn(app_state& s, kit::window_kit& k);

// Closes the chart windows still listed, last opened first, then closes the kit down.
void shut_down(app_state& s, kit::window_kit& k);

// The whole run on a kit that has been started: start-up, the loop until quit
// is requested, shutdown. Returns the exit status.
int main_program(app_state& s, kit::window_kit& k);

// The whole run: starts the kit with the program's resources. Returns the exit status.
int main_program();

} // namespace kyv::app
