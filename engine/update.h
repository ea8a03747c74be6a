#pragma once
// Numeric part of Update, run on a case after the form has stored its inputs.
#include "engine/records.h"

namespace kyv {

// Marks the quantities that the basis leaves open as not set and clears the
// results; a rating that refuses the set value leaves the case so too.
void clear_open_results(case_record& c);

// Marks the quantities that the basis leaves open as not set, clears the
// results and recomputes the flow parameter.
void prepare_case_for_solve(case_record& c);

} // namespace kyv
