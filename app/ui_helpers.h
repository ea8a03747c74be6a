#pragma once
// Steps that the commands, the form and the pickers share: the OK box of a
// message, and the release of a modal dialog.
#include <string>

namespace kyv::kit {
class window_kit;
}

namespace kyv::app {

// An OK box with the information icon, the form every message of the commands takes.
void show_message(kit::window_kit& k, std::string text, std::string title);

// Releases the modal dialog just shown and makes the data form current again.
void release_modal_dialog(kit::window_kit& k);

} // namespace kyv::app
