#pragma once
// The packing table as comma-separated text, "packing_data.csv".
#include <ostream>
#include <string>

#include "app/app_state.h"

namespace kyv::kit {
class window_kit;
}

namespace kyv::app {

inline constexpr const char* packing_csv_file_name = "packing_data.csv";
// The header line: the packing fields' column titles, joined by ", ".
std::string packing_csv_header();
// One packing as its fixed-column CSV line (126 characters, no line end).
std::string packing_csv_line(const packing_record& p);
// The header line and one line per packing 1..n_packings, each ended by CR LF.
void write_packing_csv(std::ostream& out, const column_state& core);

// "&Export packing data": asks for the file name, then writes the file.
void export_packing_data(app_state& s, kit::window_kit& k);

} // namespace kyv::app
