#pragma once
// Titles and texts of the boxes and file dialogs of the file commands, the
// start-up's file handling and the Help command.

namespace kyv::app {

inline constexpr const char* error_report_title = "Error Report";
inline constexpr const char* data_input_error_title = "Data input file : Error Report";
inline constexpr const char* warning_title = "Warning";
inline constexpr const char* help_title = "Help";

// Followed directly by the file name, blank-padded to 256 characters.
inline constexpr const char* error_opening_file = "Error opening file :";
inline constexpr const char* error_writing_file = "Error writing file :";
inline constexpr const char* open_failed_text = "Error opening specified file";
inline constexpr const char* data_file_missing_line = "existing file of this name present?";
inline constexpr const char* quitting_line = "quitting";
inline constexpr const char* file_not_saved = "File not saved";
inline constexpr const char* results_not_saved = "Results not saved";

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

} // namespace kyv::app
