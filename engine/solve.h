#pragma once
// Rates cases 1..n_cases by the current method.
#include "engine/state.h"

namespace kyv {

void solve_cases(column_state& s);

} // namespace kyv
