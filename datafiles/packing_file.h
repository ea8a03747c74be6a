#pragma once
// The packing data file "packing_data.txt": the program's packing database,
// read once at start-up into the packing table, echoed into "check_packing.txt".
#include <cstdint>
#include <istream>
#include <ostream>
#include <string>

#include "datafiles/fortran_io.h"
#include "engine/state.h"

namespace kyv {

enum class packing_file_status {
    finished = 0,        // "FINISH" reached, or the 51st "NAME" met: n_packings set
    unknown_keyword = 4, // stopped at a line whose key is no keyword: n_packings unchanged
    ended_early = 5,     // end of file or read error before "FINISH": n_packings unchanged
    fatal_read_error,    // a line that cannot be read (no one finite number), or a file larger
                         // than max_data_file_bytes: "Fatal error" shown, the program must end
};

inline constexpr const char* packing_data_file_name = "packing_data.txt";
inline constexpr const char* packing_report_file_name = "check_packing.txt";

// Reads the packing file from data, echoing into report (nullptr: no echo), and
// fills s.packings and, when finished, s.n_packings with the usability flags.
// Boxes go to s.messages. On finished the caller closes data (nothing further is read).
// More than limit bytes make the file fatal, with the box that says so.
packing_file_status read_packing_file(column_state& s, std::istream& data, std::ostream* report,
                                      std::uintmax_t limit = max_data_file_bytes);
// The same on texts, for tests: returns the status and appends the echo report to report_text.
packing_file_status read_packing_text(column_state& s, const std::string& data_text,
                                      std::string& report_text);

// True when the reading reached "FINISH" or the 50-packing limit.
inline bool packing_file_complete(packing_file_status st)
{
    return st == packing_file_status::finished;
}

} // namespace kyv
