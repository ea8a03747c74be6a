#pragma once
// The packing and mode pickers reached from the buttons of the data form.
#include "app/app_state.h"

namespace kyv::kit {
class window_kit;
}

namespace kyv::app {

// Handles a button of the data form (1019 packing picker, 1020 mode picker); other ids are ignored.
void on_dialog_button(app_state& s, kit::window_kit& k, int control_id);

}  // namespace kyv::app
