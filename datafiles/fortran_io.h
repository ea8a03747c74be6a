#pragma once
// Records of the data files as the Fortran run time reads and writes them:
// line ends (CR LF out, LF or CR LF in), the decoded lines of the keyword
// files and the free-format line writer. The
// text rules themselves (padded texts, editing, the list-directed read) live in
// fortran_text.
#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <istream>
#include <ostream>
#include <span>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "engine/fixed_text.h"
#include "fortran_text/padded_text.h"

namespace kyv {

// Left-adjusts s and stores it cut or blank-padded into a fixed text.
template <std::size_t N> void assign_left_adjusted(fixed_text<N>& target, std::string_view s)
{
    target.assign(trim_leading(s));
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
// Reads one line (LF, CR LF or CR ended; a last line without an end counts)
// into line without its line end.
line_read_result read_text_line(std::istream& in, std::string& line);

// ---------------------------------------------------------------- decoded lines
// Far above any real case or packing file (a few kilobytes), and small enough
// that any file below it reads in well under a second whatever it holds (the
// echo report takes a line for every line read): a larger file is refused
// before it is read, so that a wrong or hostile choice cannot stall the program.
inline constexpr std::uintmax_t max_data_file_bytes = std::uintmax_t{1} << 20;
inline constexpr std::string_view too_large_reason =
    "It is larger than 1 MiB, far more than a data file holds";

// The character that stands in a decoded line for one that Latin-1 cannot
// hold (and for itself, where the file holds it).
inline constexpr char substitute_char = '\x1A';

// One line of a keyword file as the readers take it: one byte a character
// (Latin-1). Each substitute_char in text stands for the character of subs at
// its place in the order, so that a line can be shown as the file holds it
// while the texts of the program can only hold Latin-1.
struct text_line {
    std::string text;
    std::vector<char32_t> subs;
    bool more = false; // the line goes on with non-blank characters beyond those kept in text
};
inline constexpr std::string_view not_latin1_reason = "It holds a character outside Latin-1 (ISO 8859-1)";

// True when sub stands for a character that Latin-1 cannot hold.
inline bool beyond_latin1(char32_t sub)
{
    return sub > 0xFF;
}

// text with its substitutes put back: as UTF-8 (for the boxes, which show
// valid UTF-8 as such), or as Latin-1 with each character beyond it written
// "<U+20AC>" (for the echo reports, which are Latin-1 files).
std::string shown_line(std::string_view text, std::span<const char32_t> subs, bool utf8);

// The lines of a keyword file, read as far as they are asked for, so that a
// reader that stops at "FINISH" reads nothing after it. A file that starts
// with a UTF-8 byte-order mark is UTF-8. Any other file is Latin-1, byte for
// byte, unless it is valid UTF-8 holding characters beyond ASCII up to the end
// of its first line whose key starts with "FINISH" (or its end): the case
// files that the program writes never are (see case_file_writer.h). A
// character that Latin-1 cannot hold, or in a UTF-8 file a byte that is no
// UTF-8, becomes a substitute in its line. More than limit bytes, or a stream
// that fails, end the lines with a read error.
class text_reader {
  public:
    explicit text_reader(std::istream& raw, std::uintmax_t limit = max_data_file_bytes);
    text_reader(const text_reader&) = delete;
    text_reader& operator=(const text_reader&) = delete;
    line_read_result next(text_line& line);
    // The file held more than limit bytes.
    bool too_large() const { return too_large_; }
    // The file is decoded from UTF-8 (decided at the first character beyond ASCII).
    bool utf8() const { return encoding_ == encoding::utf8; }

  private:
    enum class encoding { undecided, latin1, utf8 };
    bool fill();
    std::size_t line_end(std::size_t from);
    std::size_t after_line_end(std::size_t end);
    void decide();
    void decode(std::string_view bytes, text_line& line) const;

    std::istream& raw_;
    std::uintmax_t limit_;
    std::string buffer_;
    std::size_t at_ = 0;
    std::uintmax_t taken_ = 0;
    bool ended_ = false;
    bool broken_ = false;
    bool too_large_ = false;
    encoding encoding_ = encoding::undecided;
};

// True when text_reader decodes bytes from UTF-8.
bool read_as_utf8(std::string_view bytes);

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
