#pragma once
// The reader of keyword lines shared by the packing and case data files, with
// the echo report that shows how every line was taken.
#include <cstddef>
#include <istream>
#include <ostream>
#include <span>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "datafiles/fortran_io.h"
#include "fortran_text/list_read.h"

#include "messages/message_sink.h"
namespace kyv {

// How read_keyword_line ended.
enum class keyword_status {
    keyword,          // a keyword line: keyword_line::keyword tells which
    no_keyword,       // a line whose key matches no keyword
    end_of_file,      // the file ended before a keyword line
    read_error,       // the data could not be read
    too_many_keywords // a table of more than 40 keywords: nothing was read
};

inline constexpr std::size_t max_keywords = 40;
inline constexpr std::size_t keyword_width = 15;        // width of the keywords in both tables
inline constexpr std::size_t keyword_line_length = 150; // line buffer of both callers

enum class keyword_match { exact = 0, prefix = 1 };

struct keyword_line {
    keyword_status status = keyword_status::no_keyword;
    int keyword = 0;            // the keyword's number 1..n in its table; 0 unless status is keyword
    int separator_column = 0;   // first separator, counted from 1; 0 when none (or not read)
    std::string line;           // the line as read, cut or blank-padded to the buffer length
    std::vector<char32_t> subs; // the characters of the substitutes in line (see text_line)
    bool cut = false;           // the line holds more than blanks beyond the buffer, before any "!"
};

// Reads lines until a keyword line, end of file or a read error, skipping and
// echoing comment and blank lines. keywords: upper case, any width (trailing
// blanks ignored); more than 40 gives too_many_keywords without reading. report may be
// nullptr (echo lines dropped); echo false writes only the read-error line. An
// echo line shows a character beyond Latin-1 as "<U+20AC>".
keyword_line read_keyword_line(std::span<const std::string> keywords, text_reader& data, std::ostream* report,
                               bool echo, char separator, std::size_t line_length, keyword_match mode);
// The same on the bytes of data taken as Latin-1, one line a call.
keyword_line read_keyword_line(std::span<const std::string> keywords, std::istream& data,
                               std::ostream* report, bool echo, char separator, std::size_t line_length,
                               keyword_match mode);

// No line to take: the file ended, could not be read, or the table was refused.
inline bool reading_stopped(const keyword_line& kl)
{
    return kl.status != keyword_status::keyword && kl.status != keyword_status::no_keyword;
}

// The value text of a keyword line: everything after the separator column, or
// the whole line when there is no separator.
std::string_view value_text(const keyword_line& kl);
// True when the value text holds a character that Latin-1 cannot hold.
bool value_beyond_latin1(const keyword_line& kl);

// Reads the number of a number line into x: one finite number, followed by
// nothing, a remark or a word, never by a second number ("12 000", "1,25"),
// and not cut by the buffer's end nor lying beyond it. reason says why a
// number was refused where the words "Read in error encountered" do not say
// enough. Only list_read_status::value changes x.
struct number_read {
    list_read_status status = list_read_status::end_of_text;
    std::string reason;
};
number_read read_number_value(const keyword_line& kl, double& x);

// source cut or blank-padded to length, letters a..z upper-cased, all else unchanged.
std::string upper_case(std::string_view source, std::size_t length);
// Upper-cases the letters a..z of text in place.
void upper_case(std::string& text);

// Runs read(data, report) on data_text and appends the echo report to
// report_text: the text form of the keyword file readers, for tests.
template <typename Reader>
auto read_with_report_text(const std::string& data_text, std::string& report_text, Reader read)
{
    std::istringstream data(data_text);
    std::ostringstream report;
    const auto outcome = read(data, static_cast<std::ostream*>(&report));
    report_text += report.str();
    return outcome;
}

} // namespace kyv
