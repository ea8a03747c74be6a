#pragma once
// Text rules of the Fortran run time that the data files and the form follow:
// blank-padded fixed-width texts, F/G/E/I editing, the list-directed read of
// one real, the free-format line writer and line ends (CR LF out, LF or CR LF in).
// This is the only home of those rules in the program.
#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <istream>
#include <optional>
#include <ostream>
#include <string>
#include <string_view>
#include <variant>

#include "engine/fixed_text.h"

namespace kyv {

// ---------------------------------------------------------------- texts
// Only the blank (0x20) is a blank; a tab is ordinary text everywhere here.

// Cut to n characters or pad with blanks on the right.
std::string fixed_width(std::string_view s, std::size_t n);
// Without trailing blanks.
std::string_view trim_trailing(std::string_view s);
// Without leading blanks.
std::string_view trim_leading(std::string_view s);
// Leading blanks moved to the end: same length.
std::string left_adjust(std::string_view s);

// Left-adjusts s and stores it cut or blank-padded into a fixed text.
template <std::size_t N> void assign_left_adjusted(fixed_text<N>& target, std::string_view s)
{
    target.assign(trim_leading(s));
}

// ---------------------------------------------------------------- number editing
// Each returns exactly w characters (asterisks when the value does not fit),
// as the Fortran run time writes them. Negative zero keeps its sign.

// Fw.d. w = 0 gives the narrowest field.
std::string format_f(double x, int w, int d);
// Ew.d or Ew.dEe (e = 0: no exponent width given): 0.ddddE+xx form.
std::string format_e(double x, int w, int d, int e = 0);
// Gw.d or Gw.dEe (e = 0: no exponent width given).
std::string format_g(double x, int w, int d, int e = 0);
// Iw. w = 0 gives the narrowest field.
std::string format_i(std::int64_t v, int w);
// Fw.d when the value fits in w columns, else the narrowest F field with d
// decimals that holds it (never asterisks).
std::string format_f_fit(double x, int w, int d);

// One edit descriptor such as "(G12.4E2)", "F6.3", "(I3)"; letters in any case.
struct edit_descriptor {
    char kind = 'G'; // 'F', 'E', 'G' or 'I', upper case
    int w = 0;
    int d = 0;            // for I the minimum digit count m, 0 when not given
    int e = 0;            // exponent width, 0 when not given
    bool m_given = false; // I: Iw.m rather than Iw
};
std::optional<edit_descriptor> parse_edit_descriptor(std::string_view text);

// A real under an edit descriptor text; I editing takes the nearest integer.
// An unreadable descriptor gives an empty text.
std::string format_real(double x, std::string_view descriptor);
// An integer under an edit descriptor text ("(I3)"); F/E/G edit it as a real.
std::string format_integer(std::int64_t v, std::string_view descriptor);

// ---------------------------------------------------------------- list-directed read
enum class list_read_status {
    value,       // a real was read
    null_value,  // a null value (",", "3*", ...): target unchanged
    slash,       // "/" ended the read: target unchanged
    end_of_text, // blank or empty text: target unchanged (the run time's end of file)
    error,       // not a real (the run time's read error)
};

// Reads the first item of text as one real in list-directed (free) format; the
// rest of the text is ignored. Only list_read_status::value changes target.
list_read_status read_real(std::string_view text, double& target);
// True when the status is a read error.
inline bool is_read_error(list_read_status s)
{
    return s == list_read_status::error;
}

// ---------------------------------------------------------------- lines
inline constexpr std::string_view crlf = "\r\n";
// The run time's I/O status of an end of file, and the one this program gives a read error.
inline constexpr int iostat_end_of_file = -1;
inline constexpr int iostat_read_error = 5001;

enum class line_read_status { ok, end_of_file, error };
struct line_read_result {
    line_read_status status = line_read_status::ok;
    int iostat = 0; // 0, iostat_end_of_file or iostat_read_error
};
// Reads one line (LF or CR LF ended; a last line without an end counts) into
// line without its line end.
line_read_result read_text_line(std::istream& in, std::string& line);

// Writes text and CR LF: a formatted record.
void write_record(std::ostream& out, std::string_view text);

// ---------------------------------------------------------------- free-format writes
// One item of a free-format write: a text at its full length, or a 4-byte
// integer right-justified in 12 columns.
class free_item {
  public:
    free_item(std::string_view s) : item_(s) {}                     // NOLINT: implicit by design
    free_item(const char* s) : item_(std::string_view(s)) {}        // NOLINT
    free_item(const std::string& s) : item_(std::string_view(s)) {} // NOLINT
    free_item(std::int32_t v) : item_(v) {}                         // NOLINT
    const std::variant<std::string_view, std::int32_t>& get() const { return item_; }

  private:
    std::variant<std::string_view, std::int32_t> item_;
};

inline constexpr std::size_t free_line_width = 79; // characters after the leading blank

// The text of one free-format write: a leading blank, the items back to back,
// continuation lines of at most 79 characters after their blank, CR LF after
// each line; no items give one blank and CR LF.
std::string free_format_text(std::initializer_list<free_item> items);
// Writes free_format_text(items) to out.
void write_free(std::ostream& out, std::initializer_list<free_item> items);

} // namespace kyv
