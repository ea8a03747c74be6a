#include "app/file_commands.h"

#include <filesystem>
#include <sstream>
#include <string>

#include "app/data_form.h"
#include "app/ui_helpers.h"
#include "datafiles/case_file_reader.h"
#include "datafiles/case_file_writer.h"
#include "datafiles/data_file.h"
#include "datafiles/fortran_io.h"
#include "datafiles/packing_file.h"
#include "datafiles/results_writer.h"
#include "fortran_text/padded_text.h"
#include "kit/kit.h"

namespace kyv::app {

namespace {

namespace fs = std::filesystem;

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

// Why a file of the program's own is no save target, or nothing. The echo
// reports are written while the program runs ("check_data.txt" is kept open
// from the first read on): a save onto one would be overwritten or have echo
// lines written into it. The packing data file is the program's database: the
// next start would find no packings in it.
const char* own_file_refusal(const std::string& path)
{
    if (same_place(path, check_data_file_name) || same_place(path, packing_report_file_name))
        return reason_echo_report;
    if (same_place(path, packing_data_file_name)) return reason_packing_data_file;
    return nullptr;
}

// The two save commands differ only in the default name, the dialog's wording,
// where the new content goes and what is written. Gives the name of the file
// saved, or nothing.
template <typename Writer>
std::optional<file_name_text> save_command(app_state& s, kit::window_kit& k, const char* default_name,
                                           std::string_view what, save_mode mode, std::string_view not_saved,
                                           Writer write)
{
    const auto name =
        select_file(k, what, default_name, mode == save_mode::replace ? file_use::replace : file_use::append);
    if (!name) return std::nullopt;
    std::ostringstream text;
    write(text);
    const bool saved = save_text(
        s, k, *name, text.str(), mode,
        [&](const std::string& reason) {
            show_message(k, join_lines({open_failed_text, name->name(), reason}), error_report_title);
        },
        not_saved);
    return saved ? name : std::nullopt;
}

// The echo report "check_data.txt", opened by the first read of the run and
// then kept open, so every read of the run follows the earlier ones in the
// same file. A case file that is the report itself is read without an echo:
// writing the report would empty it, or make it grow under the reader.
std::ostream* open_check_data(app_state& s, const file_name_text& data_name)
{
    if (same_file(data_name.name(), check_data_file_name)) return nullptr;
    // A pipe or device of that name is refused by the open itself, unwritten.
    if (!s.check_data.is_open()) s.check_data.open(check_data_file_name);
    return s.check_data.is_open() ? &s.check_data : nullptr;
}

// The status bar names the case file last read or saved; a reopened main window names it again.
void show_case_file_name(app_state& s, kit::window_kit& k, const file_name_text& name)
{
    s.shown_file_name = name;
    k.status_bar_text(0, 2, name.str());
}

} // namespace

std::optional<file_name_text> select_file(kit::window_kit& k, std::string_view what,
                                          const file_name_text& default_name, file_use use)
{
    int flags = kit::file_prompt;
    switch (use) {
    case file_use::read:
        flags |= kit::file_must_exist;
        break;
    case file_use::replace:
        // For a save dialog the prompt is the question before a file is replaced.
        flags |= kit::file_save;
        break;
    case file_use::append:
        // A file that is appended to is not replaced: nothing to ask.
        flags = kit::file_save;
        break;
    }
    const std::string title = file_dialog_title_start + std::string(trim_trailing(what));
    std::string name = default_name.name();
    if (k.file_dialog(all_files_filter, flags, name, title) != 1) return std::nullopt;
    return file_name_text(name);
}

bool open_existing(kit::window_kit& k, const file_name_text& name, data_file& file, std::string_view title,
                   std::string_view failure_line, std::string_view last_line)
{
    if (file.open(name.name())) return true;
    std::string second(file.too_large() ? file.reason() : failure_line);
    if (!last_line.empty())
        second = second.empty() ? std::string(last_line) : join_lines({second, last_line});
    report_open_error(k, name, title, second);
    return false;
}

void report_open_error(kit::window_kit& k, const file_name_text& name, std::string_view title,
                       std::string_view second_line)
{
    std::string text = error_opening_file + name.str();
    if (!second_line.empty()) text += CR + std::string(second_line);
    show_message(k, std::move(text), std::string(title));
}

bool save_text(const app_state& s, kit::window_kit& k, const file_name_text& name, const std::string& text,
               save_mode mode, const std::function<void(const std::string& reason)>& open_failure,
               std::string_view not_saved)
{
    const std::string& path = name.name();
    save_outcome outcome{save_result::not_opened, {}};
    if (const char* own = own_file_refusal(path))
        outcome.reason = own;
    else
        outcome = mode == save_mode::replace ? save_replacing(path, text, s.save_space_left)
                                             : save_appending(path, text, s.save_space_left);
    switch (outcome.result) {
    case save_result::saved:
        return true;
    case save_result::not_opened:
        open_failure(outcome.reason);
        return false;
    case save_result::not_written:
        show_message(k, join_lines({error_writing_file + name.str(), not_saved}), error_report_title);
        return false;
    }
    return false;
}

void read_case_data_command(app_state& s, kit::window_kit& k)
{
    const auto chosen = select_file(k, choose_data_input_file, s.input_file_name, file_use::read);
    if (!chosen) return;
    s.input_file_name = *chosen;

    data_file file;
    if (!open_existing(k, *chosen, file, data_input_error_title, data_file_missing_line)) return;
    std::ostream* report = open_check_data(s, *chosen);
    if (report == nullptr) report_open_error(k, check_data_file_name, error_report_title);

    const auto outcome = read_case_file(s.core, file.stream(), report);
    s.check_data.flush();
    // A file that cannot be read leaves everything as it was, as a file that does not open does.
    if (outcome == case_read_outcome::fatal) return;
    s.results_valid = false;
    // A file without a case is refused: the status bar keeps naming the file the cases came from.
    if (outcome == case_read_outcome::no_case) return;
    // Each case read shows its own flow parameter, not the template's.
    compute_flow_parameters(s.core);
    show_case_file_name(s, k, *chosen);
}

void save_results_command(app_state& s, kit::window_kit& k)
{
    save_command(s, k, results_file_name, choose_results_file, save_mode::append, results_not_saved,
                 [&](std::ostream& out) { write_results_file(s.core, out); });
}

void save_input_data_command(app_state& s, kit::window_kit& k)
{
    // A file without a case is one that "Case data from file" refuses: none is written.
    if (s.core.n_cases == 0) {
        show_message(k, join_lines({no_case_to_save, file_not_saved}), std::string(warning_title));
        return;
    }
    const auto saved = save_command(s, k, saved_input_file_name, choose_input_data_file, save_mode::replace,
                                    file_not_saved, [&](std::ostream& out) { write_case_file(s.core, out); });
    if (saved) show_case_file_name(s, k, *saved);
}

} // namespace kyv::app
