#pragma once
// The Help command: "column_help.chm" from the working directory, opened by
// the kit with the viewer that the desktop registers for it.

namespace kyv::kit {
class window_kit;
}

namespace kyv::app {

inline constexpr const char* help_file_name = "column_help.chm";

// The Help command. A missing file or a desktop without a viewer for it is
// reported in a message box that names the file.
void open_help_file(kit::window_kit& k);

} // namespace kyv::app
