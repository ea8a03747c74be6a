#pragma once
// The file commands of the main menu and the file selection they share.
#include <cstdint>
#include <fstream>
#include <functional>
#include <string>
#include <string_view>

#include "app/app_state.h"
#include "datafiles/case_file_reader.h"

namespace kyv::kit {
class window_kit;
}

namespace kyv::app {

inline constexpr const char* error_report_title = "Error Report";
inline constexpr const char* check_data_file_name = case_report_file_name;
inline constexpr const char* results_file_name = "kyv_results.out";
inline constexpr const char* saved_input_file_name = "kyv_input_data.txt";

// The kit's file dialog on file_name_buffer (the default name on entry, the
// chosen path on return, whole). Returns 1 when cancelled, 0 when confirmed.
// for_reading 1 asks for an existing file; for_saving 1 a save dialog, which
// asks before an existing file is replaced unless ask_to_replace is false
// (a file that is appended to is not replaced).
std::int32_t select_file(app_state& s, kit::window_kit& k, std::string_view what, int for_reading,
                         int for_saving, bool ask_to_replace = true);

// Opens file_name_buffer; open_status 0 when opened, else 1. A directory is not a file.
bool open_existing(app_state& s, std::ifstream& unit);

// "Error opening file :" followed directly by the name, blank-padded to 256 characters.
void report_open_error(kit::window_kit& k, const file_name_text& name, std::string_view title,
                       std::string_view second_line = {});

// How the chosen file takes the new text: as its whole content, or after its end.
enum class save_mode { replace, append };

// Saves text to the file named in file_name_buffer, checked and never half
// written. A folder, or an echo report that the program writes while it runs,
// is refused before anything is written, as is a file that does not open:
// open_failure is then shown. A failed write shows "Error writing file :"
// with the name and the last line, the file being as it was. True when saved.
bool save_text(app_state& s, kit::window_kit& k, const std::string& text, save_mode mode,
               const std::function<void()>& open_failure, std::string_view not_saved = "File not saved");

// "&Case data from file". A file that cannot be read, or holds no case,
// leaves the cases on the form as they were.
void read_case_data_command(app_state& s, kit::window_kit& k);
// "Save &Results": appends one results block.
void save_results_command(app_state& s, kit::window_kit& k);
// "&Save input data to file": the file's content is replaced.
void save_input_data_command(app_state& s, kit::window_kit& k);

// Opens name as an existing file on unit or, after a question box, on a file
// chosen in the file dialog. Returns 1 (cancelled) when nothing was opened.
// kind_of_file names the kind of file in the box and the dialog's title.
std::int32_t open_default_file(app_state& s, kit::window_kit& k, fixed_text<256>& name,
                               const fixed_text<256>& kind_of_file, std::ifstream& unit);

} // namespace kyv::app
