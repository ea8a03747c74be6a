#pragma once
// Titles and texts of the application's boxes and file dialogs: the file
// commands, the start-up's file handling, the Help command, the case and
// method commands and the data form.
#include "datafiles/reader_messages.h"

namespace kyv::app {

inline constexpr const char* error_report_title = "Error Report";
inline constexpr const char* help_title = "Help";

// Followed directly by the file name, blank-padded to 256 characters.
inline constexpr const char* error_opening_file = "Error opening file :";
inline constexpr const char* error_writing_file = "Error writing file :";
inline constexpr const char* open_failed_text = "Error opening specified file";
inline constexpr const char* data_file_missing_line = "existing file of this name present?";
inline constexpr const char* quitting_line = "quitting";
inline constexpr const char* file_not_saved = "File not saved";
inline constexpr const char* results_not_saved = "Results not saved";
inline constexpr const char* no_case_to_save = "There is no case to save";
// Why a file of the program's own is refused as a save target.
inline constexpr const char* reason_echo_report = "It is an echo report of this program";
inline constexpr const char* reason_packing_data_file = "It is the packing data file of this program";

// A command that ran out of memory.
inline constexpr const char* out_of_memory_line = "Not enough memory to finish the command";
inline constexpr const char* command_stopped_line = "Command stopped; the values on the form are kept";

// The file dialog: its filter, and its title, which names what is chosen.
inline constexpr const char* all_files_filter = "All files|*.*|";
inline constexpr const char* file_dialog_title_start = "Open File : ";
inline constexpr const char* choose_data_input_file = "data input file";
inline constexpr const char* choose_results_file = "Save results to file";
inline constexpr const char* choose_input_data_file = "Save file for case data";
inline constexpr const char* choose_packing_csv_file = "Packing data CSV file";

// The packing reader stops at an unknown key or at the end of the file and
// leaves the packing table empty; without this box nobody would know why no
// packing is offered. The report's name follows "see file ".
inline constexpr const char* packing_file_cut_line = "Packing data file not read to its end";
inline constexpr const char* no_packings_line = "No packings have been read in";
inline constexpr const char* see_file = "see file ";

// The help file's name follows on a line of its own.
inline constexpr const char* help_file_missing = "Help file not found :";
inline constexpr const char* help_viewer_missing = "No viewer is available for the help file :";

// Add and copy case refused: the first line, then what to do.
inline constexpr const char* max_cases_title = "Maximum number of cases";
inline constexpr const char* max_cases_line = "Already have maximum allowable number of cases ";
inline constexpr const char* delete_case_first_line = "Please delete an existing case first";
inline constexpr const char* too_many_cases_line =
    "Too many cases selected, will exceed maximum allowable number of cases ";
inline constexpr const char* reduce_cases_line = "Reduce number requested or delete other cases";

// A case's packing that the new method cannot use: the case number stands
// between the two parts of the first line, blank lines between the three.
inline constexpr const char* packing_reset_start = "Packing specified for Case ";
inline constexpr const char* packing_reset_end = " not available for selected method";
inline constexpr const char* packing_reset_line = "Packing selection reset to nominal";
inline constexpr const char* reselect_packing_line = "Reselect packing type as required";

// Below each implausible-property text of the data form.
inline constexpr const char* program_continuing_line = "Program continuing";

} // namespace kyv::app
