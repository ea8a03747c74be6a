#pragma once
// The boxes that the packing and case file readers show: their titles and
// texts, all in one place. Lines of a text are joined by CR.
#include <span>
#include <string>
#include <string_view>

#include "messages/message_sink.h"

namespace kyv {

inline constexpr std::string_view fatal_error_title = "Fatal error";
// A case file that cannot be read is told, and the program goes on.
inline constexpr const char* data_input_error_title = "Data input file : Error Report";
inline constexpr std::string_view execution_terminated = "Execution terminated";

// The line that could not be read, as the box shows it, and why where the
// words "Read in error encountered" do not say enough (else empty).
struct unread_line {
    std::string_view text;
    std::string_view reason = {};
    std::span<const char32_t> subs = {}; // the characters of the substitutes in text (see text_line)
};
inline constexpr std::string_view not_finite_reason = "Not a finite number";
inline constexpr std::string_view second_number_reason =
    "It holds two numbers: no blank in a number, a point for decimals";
// The number of a line cut by the reader's buffer of columns characters.
std::string number_cut_reason(std::size_t columns);

// The text of the box of a line that cannot be read: first_line, CR "Read in
// error encountered " CR the line without its leading and trailing blanks
// (CR the reason), CR "Check file "<report>"" CR last_line. A line that holds
// a character beyond Latin-1 makes the whole text UTF-8, which the boxes show
// as such, so that the box shows the line as the file holds it.
std::string read_error_text(std::string_view first_line, const unread_line& line,
                            std::string_view report_name, std::string_view last_line = execution_terminated);
// Shows that box with the title through the sink, when there is one.
void show_read_error(message_sink* sink, std::string_view title, std::string_view first_line,
                     const unread_line& line, std::string_view report_name,
                     std::string_view last_line = execution_terminated);

// The box of a text value that holds a character Latin-1 cannot hold: the
// value is not taken, and reading goes on (UTF-8, as read_error_text).
std::string text_refused_text(const unread_line& line);

// The box of a data file refused for its size, and the line that says why.
std::string too_large_text(std::string_view last_line);

// The box that ends a read's line boxes once max_line_boxes were shown: how
// many more lines gave one, and where they all are.
inline constexpr int max_line_boxes = 5;
std::string more_line_boxes_text(int more, std::string_view report_name);

// Packing data file.
std::string packing_no_valid_data_text(std::string_view description, int set_number,
                                       std::string_view report_name);
std::string packing_limit_text();
// "Packing data for " and the packing's designation (its texts, trimmed and
// joined by "; ") in 30 columns.
std::string packing_fatal_first_line(std::string_view designation);

// Case input data file.
std::string case_unknown_keyword_text(std::string_view line_start);
std::string case_method_unknown_text();
std::string case_basis_unknown_text();
std::string case_none_found_text(std::string_view report_name);
std::string case_file_cut_text(std::string_view report_name);
std::string case_limit_text(int max_cases);
std::string case_packing_unknown_text(std::string_view case_name);
inline constexpr std::string_view case_fatal_first_line = "Data for case : ";
inline constexpr std::string_view case_fatal_project_line = "Project data, before the first case";
inline constexpr std::string_view case_fatal_last_line = "Case data not changed";

} // namespace kyv
