#pragma once
// The help file is opened by the viewer that the desktop registers for its
// file type: the desktop's associations are looked up as the XDG base
// directories lay them out, and the viewer is started without a shell.
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace kyv::kit {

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

enum class help_outcome {
    opened,       // the viewer was started
    file_missing, // no such file in the working directory
    no_viewer,    // no viewer registered, or it did not start
};

// Starts a program detached, without a shell; false when it did not start.
using program_starter = std::function<bool(const std::vector<std::string>& argv)>;

// Opens file_name, in the working directory, with the desktop's viewer for a help file.
help_outcome open_help_file(std::string_view file_name, const desktop_dirs& dirs,
                            const program_starter& start);

} // namespace kyv::kit
