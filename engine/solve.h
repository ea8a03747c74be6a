#pragma once
// Rates cases 1..n_cases by the current method.
#include "engine/state.h"

namespace kyv {

// Rates one case by the method given; a method other than 1, 2 or 3 rates nothing.
void rate_case(column_state& s, int method, int case_no);

void solve_cases(column_state& s);

} // namespace kyv
