#pragma once
// The Help command: "column_help.chm" from the working directory, opened by the
// viewer that the desktop registers for its file type.
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace kyv::kit {
class window_kit;
}

namespace kyv::app {

inline constexpr const char* help_file_name = "column_help.chm";
// The file type of a compiled HTML help file and the alias older desktops register.
inline const std::vector<std::string> help_mime_types = {"application/vnd.ms-htmlhelp", "application/x-chm"};

// Where the desktop keeps its file-type associations and application entries
// (the XDG base directories, most important first).
struct desktop_dirs {
    std::vector<std::filesystem::path> config; // each may hold mimeapps.list
    std::vector<std::filesystem::path> data;   // each may hold applications/
    static desktop_dirs from_environment();
};

// The program and arguments that open file with the desktop's default
// application for one of mime_types; nothing when no application is registered.
std::optional<std::vector<std::string>>
viewer_command(const desktop_dirs& dirs, const std::vector<std::string>& mime_types, const std::string& file);

// Splits a desktop entry's Exec value into arguments and puts file in place of
// its file field code; nothing when the value cannot be parsed.
std::optional<std::vector<std::string>> expand_exec(const std::string& exec, const std::string& file);

// Starts a program detached, without a shell; false when it did not start.
using program_starter = std::function<bool(const std::vector<std::string>& argv)>;
bool start_detached(const std::vector<std::string>& argv);

// The Help command. A missing file or a desktop without a viewer for it is
// reported in a message box that names the file.
void open_help_file(kit::window_kit& k, const desktop_dirs& dirs = desktop_dirs::from_environment(),
                    const program_starter& start = start_detached);

} // namespace kyv::app
