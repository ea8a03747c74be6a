#include "app/file_commands.h"

#include <filesystem>
#include <sstream>
#include <string>

#include "app/menu_commands.h"
#include "datafiles/case_file_reader.h"
#include "datafiles/case_file_writer.h"
#include "datafiles/fortran_io.h"
#include "datafiles/packing_file.h"
#include "datafiles/results_writer.h"
#include "fortran_text/padded_text.h"
#include "kit/kit.h"

namespace kyv::app {

namespace {

constexpr const char* all_files_filter = "All files|*.*|";
constexpr const char* data_input_error_title = "Data input file : Error Report";
constexpr const char* open_failed_text = "Error opening specified file";

namespace fs = std::filesystem;

std::string buffer_path(const app_state& s)
{
    return s.file_name_buffer.name();
}

bool is_directory(const std::string& path)
{
    std::error_code ec;
    return std::filesystem::is_directory(path, ec);
}

bool same_file(const std::string& a, const std::string& b)
{
    std::error_code ec;
    return std::filesystem::equivalent(a, b, ec) && !ec;
}

// The same place on disk, also for a file that does not exist yet.
bool same_place(const std::string& a, const std::string& b)
{
    std::error_code ea;
    std::error_code eb;
    const fs::path pa = fs::weakly_canonical(fs::absolute(a, ea), ea);
    const fs::path pb = fs::weakly_canonical(fs::absolute(b, eb), eb);
    return same_file(a, b) || (!ea && !eb && pa == pb);
}

// The echo reports are written while the program runs ("check_data.txt" is
// kept open from the first read on): a save onto one would be overwritten or
// have echo lines written into it.
bool is_echo_report(const std::string& path)
{
    return same_place(path, check_data_file_name) || same_place(path, packing_report_file_name);
}

// The two save commands differ only in the default name, the dialog's wording,
// where the new content goes and what is written.
template <typename Writer>
void save_command(app_state& s, kit::window_kit& k, const char* default_name, std::string_view what,
                  save_mode mode, std::string_view not_saved, Writer write)
{
    s.file_name_buffer = default_name;
    if (select_file(s, k, what, 0, 1, mode == save_mode::replace) != 0) return;
    std::ostringstream text;
    write(text);
    save_text(
        s, k, text.str(), mode, [&] { show_message(k, open_failed_text, error_report_title); }, not_saved);
}

} // namespace

std::int32_t select_file(app_state& s, kit::window_kit& k, std::string_view what, int for_reading,
                         int for_saving, bool ask_to_replace)
{
    std::int32_t cancelled = 1;
    int flags = for_saving == 1 ? kit::file_save : 0;
    flags += for_reading == 1 ? kit::file_must_exist | kit::file_prompt : kit::file_prompt;
    // For a save dialog the prompt is the question before a file is replaced.
    if (for_saving == 1 && for_reading != 1 && !ask_to_replace) flags &= ~kit::file_prompt;
    std::string title = "Open File : " + std::string(trim_trailing(what));
    std::string name = s.file_name_buffer.name();
    if (k.file_dialog(all_files_filter, flags, name, title) == 1) s.file_name_buffer = name;
    if (k.info(kit::info_exit_result) == 1) cancelled = 0;
    return cancelled;
}

bool open_existing(app_state& s, std::ifstream& unit)
{
    const std::string path = buffer_path(s);
    if (!is_directory(path)) unit.open(path, std::ios::in | std::ios::binary);
    s.open_status = unit.is_open() ? 0 : 1;
    return s.open_status == 0;
}

void report_open_error(kit::window_kit& k, const file_name_text& name, std::string_view title,
                       std::string_view second_line)
{
    std::string text = "Error opening file :" + name.str();
    if (!second_line.empty()) text += CR + std::string(second_line);
    show_message(k, std::move(text), std::string(title));
}

bool save_text(app_state& s, kit::window_kit& k, const std::string& text, save_mode mode,
               const std::function<void()>& open_failure, std::string_view not_saved)
{
    const std::string path = buffer_path(s);
    save_result result = save_result::not_opened;
    if (!path.empty() && !is_directory(path) && !is_echo_report(path))
        result = mode == save_mode::replace ? save_replacing(path, text, s.save_space_left)
                                            : save_appending(path, text, s.save_space_left);
    s.open_status = result == save_result::not_opened ? 1 : 0;
    switch (result) {
    case save_result::saved:
        return true;
    case save_result::not_opened:
        open_failure();
        return false;
    case save_result::not_written:
        show_message(k, "Error writing file :" + s.file_name_buffer.str() + CR + std::string(not_saved),
                     error_report_title);
        return false;
    }
    return false;
}

void read_case_data_command(app_state& s, kit::window_kit& k)
{
    s.file_name_buffer = s.input_file_name;
    if (select_file(s, k, "data input file", 1, 0) != 0) return;
    s.input_file_name = s.file_name_buffer;

    std::ifstream data;
    if (!open_existing(s, data)) {
        report_open_error(k, s.file_name_buffer, data_input_error_title,
                          "existing file of this name present?");
        return;
    }
    // The echo report stays open for the whole run, so every read of the run
    // follows the earlier ones in the same file. A case file that is the
    // report itself is read without an echo: writing the report would empty
    // it, or make it grow under the reader.
    const std::string data_path = buffer_path(s);
    s.file_name_buffer = check_data_file_name;
    const bool data_is_report = same_file(data_path, check_data_file_name);
    if (data_is_report) {
        s.open_status = 1;
    } else if (!s.check_data.is_open()) {
        s.check_data.open(check_data_file_name, std::ios::out | std::ios::binary | std::ios::trunc);
        s.open_status = s.check_data.is_open() ? 0 : 1;
    } else {
        s.open_status = 0;
    }
    if (s.open_status != 0) report_open_error(k, s.file_name_buffer, error_report_title);

    std::ostream* report = !data_is_report && s.check_data.is_open() ? &s.check_data : nullptr;
    const auto outcome = read_case_file(s.core, data, report);
    s.check_data.flush();
    data.close();
    // A file that cannot be read leaves everything as it was, as a file that does not open does.
    if (outcome == case_read_outcome::fatal) return;

    k.status_bar_text(0, 2, s.input_file_name.str());
    s.results_valid = 0;
}

void save_results_command(app_state& s, kit::window_kit& k)
{
    save_command(s, k, results_file_name, "Save results to file", save_mode::append, "Results not saved",
                 [&](std::ostream& out) { write_results_file(s.core, out); });
}

void save_input_data_command(app_state& s, kit::window_kit& k)
{
    save_command(s, k, saved_input_file_name, "Save file for case data", save_mode::replace, "File not saved",
                 [&](std::ostream& out) { write_case_file(s.core, out); });
}

std::int32_t open_default_file(app_state& s, kit::window_kit& k, fixed_text<256>& name,
                               const fixed_text<256>& kind_of_file, std::ifstream& unit)
{
    s.file_name_buffer = name.trimmed();
    if (open_existing(s, unit)) return 0;

    message_box box;
    box.buttons = buttons_ok_cancel;
    box.icon = icon_question;
    box.default_button = 1;
    box.text =
        std::string("Default file not found") + CR + "Press OK to browse for file, cancel to quit program";
    box.title = kind_of_file.str();
    if (k.message_box(box) != 1) return 1;

    std::string chosen = name.trimmed();
    if (k.file_dialog(all_files_filter, kit::file_prompt, chosen, "Find" + kind_of_file.str()) != 1) return 1;
    name = chosen;
    s.file_name_buffer = chosen;
    // A chosen file that does not open is no success either.
    return open_existing(s, unit) ? 0 : 1;
}

} // namespace kyv::app
