#pragma once
// Rates cases 1..n_cases by the current method.
#include <string>
#include <string_view>

#include "engine/state.h"

namespace kyv {

// Rates one case by the method given; a number that names no method rates nothing.
void rate_case(column_state& s, rating_method method, int case_no);

// The line that names a case in the boxes of its rating: "Case 2 : " and the
// name without its trailing blanks. Four cases may share one name, so the
// number comes first.
inline constexpr std::string_view case_line_start = "Case ";
inline constexpr std::string_view case_line_separator = " : ";
std::string case_line(const column_state& s, int case_no);

// Rates every case; each box that a case's rating raises starts with its case
// line, above the lines the rating wrote.
void solve_cases(column_state& s);

} // namespace kyv
