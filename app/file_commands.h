#pragma once
// The file commands of the main menu and the file selection they share.
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "app/app_state.h"
#include "app/file_messages.h"
#include "datafiles/case_file_reader.h"
#include "datafiles/data_file.h"

namespace kyv::kit {
class window_kit;
}

namespace kyv::app {

inline constexpr const char* check_data_file_name = case_report_file_name;
inline constexpr const char* results_file_name = "kyv_results.out";
inline constexpr const char* saved_input_file_name = "kyv_input_data.txt";

// What a chosen file is for: read (it must exist), or saved into, its content
// replaced (the dialog asks before an existing file is replaced) or appended to.
enum class file_use { read, replace, append };

// The kit's file dialog, offering default_name; the name chosen, whole, or
// nothing when the user cancelled. what names the file in the dialog's title.
std::optional<file_name_text> select_file(kit::window_kit& k, std::string_view what,
                                          const file_name_text& default_name, file_use use);

// Opens the named file for reading into file. When it does not open, its box
// is shown, with title: "Error opening file :" and the name, then failure_line
// (or, for a file too large to read, why), then last_line; false. Only a
// regular file opens: a folder, pipe or device is refused without blocking.
bool open_existing(kit::window_kit& k, const file_name_text& name, data_file& file, std::string_view title,
                   std::string_view failure_line, std::string_view last_line = {});

// "Error opening file :" followed directly by the name, blank-padded to 256 characters.
void report_open_error(kit::window_kit& k, const file_name_text& name, std::string_view title,
                       std::string_view second_line = {});

// How the chosen file takes the new text: as its whole content, or after its end.
enum class save_mode { replace, append };

// Saves text to the named file, checked and never half written. A folder, an
// echo report that the program writes while it runs, or the packing data file
// is refused before anything is written, as is a file that does not open:
// open_failure is then called with the reason. A failed write shows "Error
// writing file :" with the name and the last line, the file being as it was.
// True when saved.
bool save_text(const app_state& s, kit::window_kit& k, const file_name_text& name, const std::string& text,
               save_mode mode, const std::function<void(const std::string& reason)>& open_failure,
               std::string_view not_saved = file_not_saved);

// "&Case data from file". A file that cannot be read, or holds no case,
// leaves the cases on the form as they were.
void read_case_data_command(app_state& s, kit::window_kit& k);
// "Save &Results": appends one results block.
void save_results_command(app_state& s, kit::window_kit& k);
// "&Save input data to file": the file's content is replaced.
void save_input_data_command(app_state& s, kit::window_kit& k);

} // namespace kyv::app
