#include "kit/help_viewer.h"

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <string_view>

namespace kyv::kit {

namespace fs = std::filesystem;

namespace {

std::string trim(std::string_view s)
{
    const auto first = s.find_first_not_of(" \t\r");
    if (first == std::string_view::npos) return {};
    const auto last = s.find_last_not_of(" \t\r");
    return std::string(s.substr(first, last - first + 1));
}

std::vector<std::string> split(std::string_view s, char sep)
{
    std::vector<std::string> parts;
    std::size_t start = 0;
    while (start <= s.size()) {
        const auto end = s.find(sep, start);
        const auto part =
            trim(s.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start));
        if (!part.empty()) parts.push_back(part);
        if (end == std::string_view::npos) break;
        start = end + 1;
    }
    return parts;
}

// The values of key in [group] of an ini-style file ("a;b;c" as a list).
std::vector<std::string> ini_list(const fs::path& file, std::string_view group, std::string_view key)
{
    std::ifstream in(file);
    std::string line;
    bool in_group = false;
    while (std::getline(in, line)) {
        const std::string t = trim(line);
        if (t.empty() || t[0] == '#') continue;
        if (t[0] == '[') {
            in_group = t == "[" + std::string(group) + "]";
            continue;
        }
        if (!in_group) continue;
        const auto eq = t.find('=');
        if (eq != std::string::npos && trim(std::string_view(t).substr(0, eq)) == key)
            return split(std::string_view(t).substr(eq + 1), ';');
    }
    return {};
}

std::optional<std::string> desktop_value(const fs::path& file, std::string_view key)
{
    std::ifstream in(file);
    std::string line;
    bool in_entry = false;
    while (std::getline(in, line)) {
        const std::string t = trim(line);
        if (!t.empty() && t[0] == '[') {
            in_entry = t == "[Desktop Entry]";
            continue;
        }
        if (!in_entry) continue;
        const auto eq = t.find('=');
        if (eq != std::string::npos && trim(std::string_view(t).substr(0, eq)) == key)
            return trim(t.substr(eq + 1));
    }
    return std::nullopt;
}

std::vector<fs::path> application_dirs(const desktop_dirs& dirs)
{
    std::vector<fs::path> out;
    for (const auto& d : dirs.data)
        out.push_back(d / "applications");
    return out;
}

// The desktop file of a desktop id ("vendor-app.desktop" may live in vendor/app.desktop).
std::optional<fs::path> find_desktop_file(const desktop_dirs& dirs, const std::string& id)
{
    for (const auto& apps : application_dirs(dirs)) {
        std::error_code ec;
        if (fs::is_regular_file(apps / id, ec)) return apps / id;
        std::string nested = id;
        for (auto dash = nested.find('-'); dash != std::string::npos; dash = nested.find('-', dash + 1)) {
            nested[dash] = '/';
            if (fs::is_regular_file(apps / nested, ec)) return apps / nested;
        }
    }
    return std::nullopt;
}

// A desktop file that can open a file: an application with an Exec line, not hidden.
std::optional<std::vector<std::string>> command_of(const desktop_dirs& dirs, const std::string& id,
                                                   const std::string& file)
{
    const auto path = find_desktop_file(dirs, id);
    if (!path) return std::nullopt;
    if (desktop_value(*path, "Hidden").value_or("false") == "true") return std::nullopt;
    if (desktop_value(*path, "Type").value_or("Application") != "Application") return std::nullopt;
    const auto exec = desktop_value(*path, "Exec");
    if (!exec) return std::nullopt;
    return expand_exec(*exec, file);
}

std::vector<fs::path> env_paths(const char* name, std::vector<fs::path> fallback)
{
    const char* value = std::getenv(name);
    if (value == nullptr || *value == '\0') return fallback;
    std::vector<fs::path> out;
    for (const auto& p : split(value, ':'))
        out.emplace_back(p);
    return out;
}

} // namespace

desktop_dirs desktop_dirs::from_environment()
{
    const char* home = std::getenv("HOME");
    const fs::path home_dir = home != nullptr ? fs::path(home) : fs::path();
    desktop_dirs dirs;
    dirs.config = env_paths("XDG_CONFIG_HOME", {home_dir / ".config"});
    for (auto& p : env_paths("XDG_CONFIG_DIRS", {"/etc/xdg"}))
        dirs.config.push_back(std::move(p));
    dirs.data = env_paths("XDG_DATA_HOME", {home_dir / ".local/share"});
    for (auto& p : env_paths("XDG_DATA_DIRS", {"/usr/local/share", "/usr/share"}))
        dirs.data.push_back(std::move(p));
    return dirs;
}

std::optional<std::vector<std::string>> expand_exec(const std::string& exec, const std::string& file)
{
    std::vector<std::string> args;
    std::string current;
    bool in_arg = false;
    bool quoted = false;
    bool file_placed = false;
    for (std::size_t i = 0; i < exec.size(); ++i) {
        const char c = exec[i];
        if (quoted) {
            if (c == '"') {
                quoted = false;
            } else if (c == '\\' && i + 1 < exec.size()) {
                current += exec[++i];
            } else {
                current += c;
            }
            continue;
        }
        if (c == ' ') {
            if (in_arg) args.push_back(current);
            current.clear();
            in_arg = false;
            continue;
        }
        in_arg = true;
        if (c == '"') {
            quoted = true;
        } else if (c == '%' && i + 1 < exec.size()) {
            const char code = exec[++i];
            if (code == '%') {
                current += '%';
            } else if (code == 'f' || code == 'F' || code == 'u' || code == 'U') {
                current += file;
                file_placed = true;
            }
            // Every other field code (icon, name, location, deprecated ones) is dropped.
        } else {
            current += c;
        }
    }
    if (quoted) return std::nullopt;
    if (in_arg) args.push_back(current);
    // A field code that stood alone leaves an empty argument behind; drop it.
    std::erase_if(args, [](const std::string& a) { return a.empty(); });
    if (args.empty()) return std::nullopt;
    if (!file_placed) args.push_back(file);
    return args;
}

std::optional<std::vector<std::string>>
viewer_command(const desktop_dirs& dirs, const std::vector<std::string>& mime_types, const std::string& file)
{
    std::vector<fs::path> list_files;
    for (const auto& d : dirs.config)
        list_files.push_back(d / "mimeapps.list");
    for (const auto& apps : application_dirs(dirs)) {
        list_files.push_back(apps / "mimeapps.list");
        list_files.push_back(apps / "defaults.list");
    }
    // Defaults chosen by the user or the system first, then any application
    // that declares the type.
    for (const auto& mime : mime_types)
        for (const auto& list : list_files)
            for (const auto& id : ini_list(list, "Default Applications", mime))
                if (auto cmd = command_of(dirs, id, file)) return cmd;
    for (const auto& mime : mime_types) {
        for (const auto& list : list_files)
            for (const auto& id : ini_list(list, "Added Associations", mime))
                if (auto cmd = command_of(dirs, id, file)) return cmd;
        for (const auto& apps : application_dirs(dirs))
            for (const auto& id : ini_list(apps / "mimeinfo.cache", "MIME Cache", mime))
                if (auto cmd = command_of(dirs, id, file)) return cmd;
    }
    // Entries not yet in a cache: look at what each application declares.
    for (const auto& apps : application_dirs(dirs)) {
        std::error_code ec;
        for (fs::recursive_directory_iterator it(apps, ec), end; !ec && it != end; it.increment(ec)) {
            if (it->path().extension() != ".desktop") continue;
            const auto declared = split(desktop_value(it->path(), "MimeType").value_or(""), ';');
            for (const auto& mime : mime_types) {
                if (std::find(declared.begin(), declared.end(), mime) == declared.end()) continue;
                std::string id = fs::relative(it->path(), apps, ec).generic_string();
                std::replace(id.begin(), id.end(), '/', '-');
                if (auto cmd = command_of(dirs, id, file)) return cmd;
            }
        }
    }
    return std::nullopt;
}

help_outcome open_help_file(std::string_view file_name, const desktop_dirs& dirs,
                            const program_starter& start)
{
    std::error_code ec;
    const fs::path file = fs::current_path(ec) / fs::path(file_name);
    if (ec || !fs::is_regular_file(file, ec)) return help_outcome::file_missing;
    const auto command = viewer_command(dirs, help_mime_types, file.string());
    if (!command || !start(*command)) return help_outcome::no_viewer;
    return help_outcome::opened;
}

} // namespace kyv::kit
