#pragma once
// Writes the project, the method and every case as a case input data file,
// the keyword file that read_case_file reads back.
#include <array>
#include <ostream>
#include <string>

#include "datafiles/clock.h"
#include "engine/fixed_text.h"
#include "engine/state.h"

namespace kyv {

// The version text that the written files carry.
inline constexpr const char* file_program_version = "1.0  (14/10/15)";

// Lines shared by the comment headers of the case file and the results file.
inline const std::string header_rule = "! " + std::string(66, '*');
inline const std::string header_blank = "!" + std::string(41, ' ');
inline const std::string header_maker = "!   BRASK Design" + std::string(26, ' ');

// The three texts that name a case's packing in the files: those of its record,
// or "VOID" three times for a case without one (which no packing matches).
std::array<fixed_text<25>, 3> packing_texts_of(const column_state& s, const case_record& c);

// The remark line that keeps a file Latin-1 for the readers: its guillemets
// are bytes that no UTF-8 file holds as they stand.
inline constexpr const char* latin1_mark_line = "!  texts      : \xABLatin-1 (ISO 8859-1)\xBB";

// Writes the whole file from its start; the caller opens and closes out.
// Values too wide for their fields are widened, never asterisks, so that
// every saved file reads back. Where the texts' Latin-1 bytes would also read
// as UTF-8, the header holds latin1_mark_line, so that no file the program
// writes is ever taken for UTF-8; any other file is written as before.
void write_case_file(const column_state& s, std::ostream& out, clock_source clock = local_clock);
// The same into a text, for tests.
std::string case_file_text(const column_state& s, clock_source clock = local_clock);

} // namespace kyv
