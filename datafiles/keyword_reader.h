#pragma once
// The reader of keyword lines shared by the packing and case data files, with
// the echo report that shows how every line was taken.
#include <cstddef>
#include <istream>
#include <ostream>
#include <span>
#include <string>
#include <string_view>

#include "messages/message_sink.h"

namespace kyv {

// Status of read_keyword_line beyond the keyword numbers 1..n.
inline constexpr int status_no_keyword = 999;
inline constexpr int status_end_of_file = 1001;
inline constexpr int status_read_error = 1002;
inline constexpr int status_too_many_keywords = 1003;

inline constexpr std::size_t max_keywords = 40;
inline constexpr std::size_t keyword_width = 15;        // width of the keywords in both tables
inline constexpr std::size_t keyword_line_length = 150; // line buffer of both callers

enum class keyword_match { exact = 0, prefix = 1 };

struct keyword_line {
    int status = 0;           // 1..n keyword number, or one of the status codes above
    int separator_column = 0; // first separator, counted from 1; 0 when none (or not read)
    std::string line;         // the line as read, cut or blank-padded to the buffer length
};

// Reads lines until a keyword line, end of file or a read error, skipping and
// echoing comment and blank lines. keywords: upper case, any width (trailing
// blanks ignored); more than 40 gives status 1003 without reading. report may be
// nullptr (echo lines dropped); echo false writes only the read-error line.
keyword_line read_keyword_line(std::span<const std::string> keywords, std::istream& data,
                               std::ostream* report, bool echo, char separator, std::size_t line_length,
                               keyword_match mode);

// The value text of a keyword line: everything after the separator column, or
// the whole line when there is no separator.
std::string_view value_text(const keyword_line& kl);

// source cut or blank-padded to length, letters a..z upper-cased, all else unchanged.
std::string upper_case(std::string_view source, std::size_t length);
// Upper-cases the letters a..z of text in place.
void upper_case(std::string& text);

// Skips a UTF-8 byte-order mark at the start of a keyword file; other bytes stay unread.
void skip_byte_order_mark(std::istream& data);

inline constexpr std::string_view execution_terminated = "Execution terminated";

// The text of the "Fatal error" box of a number that cannot be read:
// first_line, CR "Read in error encountered " CR "Check file "<report>"" CR last_line.
std::string fatal_read_error_text(std::string_view first_line, std::string_view report_name,
                                  std::string_view last_line = execution_terminated);
// Shows that box (title "Fatal error") through the sink, when there is one.
void show_fatal_read_error(message_sink* sink, std::string_view first_line, std::string_view report_name,
                           std::string_view last_line = execution_terminated);

} // namespace kyv
