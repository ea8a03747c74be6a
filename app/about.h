#pragma once
// The About box, dialog 101.
#include <string>

namespace kyv::kit {
class window_kit;
}

namespace kyv::app {

// The six lines of the About box joined by CR, blank-padded to 512 characters.
std::string about_text();

// Shows the About box and returns when the user has closed it.
void show_about(kit::window_kit& k);

} // namespace kyv::app
