#pragma once
// Reads a case input data file: the project texts, the method and up to four
// cases replace those of the state, each case's packing is found in the
// packing table from its three texts, and every line is echoed into the
// report ("check_data.txt"). The file is read into a copy, so a file that
// cannot be read leaves the user's cases as they were.
#include <cstddef>
#include <cstdint>
#include <istream>
#include <ostream>
#include <string>

#include "datafiles/fortran_io.h"
#include "engine/state.h"

namespace kyv {

enum class case_read_outcome {
    finished,    // "FINISH" reached, or a fifth "CASE" line (after a box): the rest is not read
    ended_early, // end of file or a read error before "FINISH": a box, the cases read so far taken
    fatal,       // a line that cannot be read (a number that is no one finite number), or a file
                 // larger than max_data_file_bytes: its box shown, nothing changed
    no_case,     // no "CASE" line: a box, the cases kept; project texts, method and template taken
};

inline constexpr const char* case_report_file_name = "check_data.txt";
// Every line the writer can put out is kept whole: project lines of 175
// characters, and a number widened to its full fixed-point form (a double
// has up to 309 digits before the point) of about 340.
inline constexpr std::size_t case_line_length = 512;

// Reads the file from data, writing the report header and the echo lines to
// report (nullptr: no report). Boxes go to s.messages. The cases are replaced
// when the file holds at least one; the project texts, the method and the
// template change only where the file says, and nothing changes on a fatal
// outcome. The file is decoded as text_reader says (UTF-8 or Latin-1) and read
// no further than where reading stops; LF, CR LF and CR end lines. A text
// value holding a character that Latin-1 cannot hold is refused alone, with a
// box. At most max_line_boxes boxes of single lines are shown, then one that
// counts the rest. Neither stream is closed.
// More than limit bytes make the file fatal, with the box that says so.
case_read_outcome read_case_file(column_state& s, std::istream& data, std::ostream* report,
                                 std::uintmax_t limit = max_data_file_bytes);
// The same on texts, for tests: appends the report to report_text.
case_read_outcome read_case_text(column_state& s, const std::string& data_text, std::string& report_text);

} // namespace kyv
