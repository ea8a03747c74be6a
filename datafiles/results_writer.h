#pragma once
// Appends one results block (header, project, method and a table with one
// column per case) to the results file. Every value is written in digits: one
// too wide for its field gives up decimals, then widens into the blanks before it.
#include <ostream>
#include <string>

#include "datafiles/clock.h"
#include "engine/state.h"

namespace kyv {

// Writes one whole block at out's position; the caller opens out at the end
// of the file and closes it. With no cases the table keeps its labels and units.
void write_results_file(const column_state& s, std::ostream& out, clock_source clock = local_clock);
// One block as a text, for tests.
std::string results_block_text(const column_state& s, clock_source clock = local_clock);

} // namespace kyv
