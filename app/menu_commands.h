#pragma once
// Dispatch of the main window's menu commands.
#include "app/app_state.h"

namespace kyv::kit {
class window_kit;
}

namespace kyv::app {

// Runs the command of the given menu id. Sets quit_requested when the user chose Exit.
void on_menu_command(app_state& s, kit::window_kit& k, int command_id, bool& quit_requested);

}  // namespace kyv::app
