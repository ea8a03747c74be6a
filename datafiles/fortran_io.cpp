#include "datafiles/fortran_io.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <cstdio>
#include <sstream>

#include "fortran_text/editing.h"

namespace kyv {

line_read_result read_text_line(std::istream& in, std::string& line)
{
    line.clear();
    if (in.bad()) return {line_read_status::error, iostat_read_error};
    const std::istream::sentry ok(in, true);
    bool any = false;
    if (ok) {
        std::streambuf& buf = *in.rdbuf();
        using traits = std::char_traits<char>;
        try {
            for (;;) {
                const traits::int_type c = buf.sbumpc();
                if (traits::eq_int_type(c, traits::eof())) {
                    in.setstate(std::ios::eofbit);
                    break;
                }
                any = true;
                if (c == '\n') break;
                if (c == '\r') {
                    if (buf.sgetc() == '\n') buf.sbumpc();
                    break;
                }
                line.push_back(traits::to_char_type(c));
            }
        } catch (...) {
            // The file itself failed (a device error): a read error, as the run time gives it.
            in.setstate(std::ios::badbit);
        }
    }
    if (in.bad()) return {line_read_status::error, iostat_read_error};
    if (any) return {};
    in.setstate(std::ios::failbit);
    return {line_read_status::end_of_file, iostat_end_of_file};
}

namespace {

constexpr std::string_view byte_order_mark = "\xEF\xBB\xBF";

// The code point of the UTF-8 sequence at bytes[at], or -1 when none starts
// there (overlong forms, surrogates and values beyond U+10FFFF included);
// length gets its bytes.
long utf8_at(std::string_view bytes, std::size_t at, std::size_t& length)
{
    const auto b = [&](std::size_t i) { return static_cast<unsigned char>(bytes[at + i]); };
    const unsigned char lead = b(0);
    length = 1;
    if (lead < 0x80) return lead;
    long cp = 0;
    long min = 0;
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2, cp = lead & 0x1F, min = 0x80;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3, cp = lead & 0x0F, min = 0x800;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4, cp = lead & 0x07, min = 0x10000;
    } else {
        return -1;
    }
    if (at + length > bytes.size()) return -1;
    for (std::size_t i = 1; i < length; ++i) {
        if ((b(i) & 0xC0) != 0x80) return -1;
        cp = (cp << 6) | (b(i) & 0x3F);
    }
    if (cp < min || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return -1;
    return cp;
}

bool valid_utf8(std::string_view bytes)
{
    for (std::size_t at = 0, n = 0; at < bytes.size(); at += n)
        if (utf8_at(bytes, at, n) < 0) return false;
    return true;
}

bool beyond_ascii(std::string_view bytes)
{
    return std::any_of(bytes.begin(), bytes.end(),
                       [](char c) { return static_cast<unsigned char>(c) >= 0x80; });
}

void put_utf8(std::string& out, char32_t cp)
{
    if (cp < 0x80) {
        out += static_cast<char>(cp);
        return;
    }
    if (cp < 0x800) {
        out += static_cast<char>(0xC0 | (cp >> 6));
    } else {
        if (cp < 0x10000) {
            out += static_cast<char>(0xE0 | (cp >> 12));
        } else {
            out += static_cast<char>(0xF0 | (cp >> 18));
            out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
        }
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    }
    out += static_cast<char>(0x80 | (cp & 0x3F));
}

bool is_line_end(char c)
{
    return c == '\r' || c == '\n';
}

// The key of the line (before its first "=" or "!", leading blanks dropped)
// starts with "FINISH", in any case: the line at which both readers stop.
bool is_finish_line(std::string_view line)
{
    const std::string_view key = trim_leading(line.substr(0, line.find_first_of("=!")));
    constexpr std::string_view finish = "FINISH";
    if (key.size() < finish.size()) return false;
    for (std::size_t i = 0; i < finish.size(); ++i)
        if (std::toupper(static_cast<unsigned char>(key[i])) != finish[i]) return false;
    return true;
}

constexpr std::size_t chunk_bytes = std::size_t{1} << 16;
// A line is kept up to this many bytes, far more than any reader's buffer takes.
constexpr std::size_t kept_line_bytes = std::size_t{1} << 16;
constexpr char32_t replacement_char = 0xFFFD;

} // namespace

std::string shown_line(std::string_view text, std::span<const char32_t> subs, bool utf8)
{
    std::string out;
    out.reserve(text.size());
    std::size_t k = 0;
    for (const char c : text) {
        char32_t cp = static_cast<unsigned char>(c);
        if (c == substitute_char && k < subs.size()) cp = subs[k++];
        if (utf8) {
            put_utf8(out, cp);
        } else if (beyond_latin1(cp)) {
            std::array<char, 16> code{};
            std::snprintf(code.data(), code.size(), "<U+%04X>", static_cast<unsigned>(cp));
            out += code.data();
        } else {
            out += static_cast<char>(cp);
        }
    }
    return out;
}

text_reader::text_reader(std::istream& raw, std::uintmax_t limit) : raw_(raw), limit_(limit) {}

// Appends the next part of the file; false when nothing more comes.
bool text_reader::fill()
{
    if (ended_) return false;
    const std::size_t old = buffer_.size();
    buffer_.resize(old + chunk_bytes);
    std::streamsize got = 0;
    try {
        raw_.read(buffer_.data() + old, static_cast<std::streamsize>(chunk_bytes));
        got = raw_.gcount();
    } catch (...) {
        // The file failed part-way: what came before is read, then a read error.
        broken_ = true;
    }
    buffer_.resize(old + static_cast<std::size_t>(got));
    broken_ = broken_ || raw_.bad();
    taken_ += static_cast<std::uintmax_t>(got);
    too_large_ = taken_ > limit_;
    ended_ = got == 0 || broken_ || too_large_;
    return got > 0;
}

// Where the line that starts at from ends: at its line end, or at the end of the data.
std::size_t text_reader::line_end(std::size_t from)
{
    for (;;) {
        const auto at =
            std::find_if(buffer_.begin() + static_cast<std::ptrdiff_t>(from), buffer_.end(), is_line_end);
        if (at != buffer_.end()) return static_cast<std::size_t>(at - buffer_.begin());
        from = buffer_.size();
        if (!fill()) return buffer_.size();
    }
}

// Past the line end at end (CR LF, LF or CR).
std::size_t text_reader::after_line_end(std::size_t end)
{
    if (end >= buffer_.size()) return end;
    if (buffer_[end] == '\r' && end + 1 == buffer_.size()) fill();
    return buffer_[end] == '\r' && end + 1 < buffer_.size() && buffer_[end + 1] == '\n' ? end + 2 : end + 1;
}

// Decided at the first line beyond ASCII, from it up to the first "FINISH"
// line: the lines before were ASCII, which both encodings read alike.
void text_reader::decide()
{
    encoding_ = encoding::latin1;
    for (std::size_t from = at_;;) {
        const std::size_t end = line_end(from);
        const std::string_view line(buffer_.data() + from, end - from);
        if (!valid_utf8(line)) return;
        if (is_finish_line(line) || end == buffer_.size()) break;
        from = after_line_end(end);
    }
    encoding_ = encoding::utf8;
}

void text_reader::decode(std::string_view bytes, text_line& line) const
{
    if (encoding_ != encoding::utf8) {
        // Byte for byte; a substitute that the file holds stands for itself.
        line.text.assign(bytes);
        line.subs.assign(static_cast<std::size_t>(std::count(bytes.begin(), bytes.end(), substitute_char)),
                         static_cast<unsigned char>(substitute_char));
        return;
    }
    for (std::size_t at = 0, n = 1; at < bytes.size(); at += n) {
        char32_t cp = static_cast<unsigned char>(bytes[at]);
        n = 1;
        if (cp >= 0x80) {
            const long decoded = utf8_at(bytes, at, n);
            cp = decoded < 0 ? replacement_char : static_cast<char32_t>(decoded);
        }
        if (beyond_latin1(cp) || cp == static_cast<unsigned char>(substitute_char)) {
            line.text += substitute_char;
            line.subs.push_back(cp);
        } else {
            line.text += static_cast<char>(cp);
        }
    }
}

line_read_result text_reader::next(text_line& line)
{
    line.text.clear();
    line.subs.clear();
    line.more = false;
    if (taken_ == 0) {
        while (buffer_.size() < byte_order_mark.size() && fill()) {
        }
        if (std::string_view(buffer_).starts_with(byte_order_mark)) {
            encoding_ = encoding::utf8;
            at_ = byte_order_mark.size();
        }
    }
    if (at_ >= chunk_bytes) {
        buffer_.erase(0, at_);
        at_ = 0;
    }
    // A line is kept to its first part; of the rest only whether it holds more than blanks.
    std::size_t end = at_;
    for (;;) {
        end = static_cast<std::size_t>(
            std::find_if(buffer_.begin() + static_cast<std::ptrdiff_t>(end), buffer_.end(), is_line_end) -
            buffer_.begin());
        if (end < buffer_.size()) break;
        if (end - at_ > kept_line_bytes) {
            const std::string_view rest = std::string_view(buffer_).substr(at_ + kept_line_bytes);
            line.more = line.more || rest.find_first_not_of(' ') != std::string_view::npos;
            buffer_.resize(at_ + kept_line_bytes);
            end = buffer_.size();
        }
        if (!fill()) break;
    }
    // No line ends beyond the limit, however much of the file the buffer holds.
    const bool beyond_limit = too_large_ && taken_ - (buffer_.size() - end) > limit_;
    if (beyond_limit || (end == at_ && end == buffer_.size())) {
        if (broken_ || too_large_) return {line_read_status::error, iostat_read_error};
        return {line_read_status::end_of_file, iostat_end_of_file};
    }
    // The decision reads ahead, which may move the buffer.
    if (encoding_ == encoding::undecided && beyond_ascii(std::string_view(buffer_).substr(at_, end - at_)))
        decide();
    const std::string_view bytes(buffer_.data() + at_, end - at_);
    decode(bytes, line);
    if (encoding_ == encoding::undecided && is_finish_line(bytes)) encoding_ = encoding::latin1;
    at_ = after_line_end(end);
    return {};
}

bool read_as_utf8(std::string_view bytes)
{
    std::istringstream in{std::string(bytes)};
    text_reader reader(in);
    text_line line;
    while (reader.next(line).status == line_read_status::ok) {
    }
    return reader.utf8();
}

void write_record(std::ostream& out, std::string_view text)
{
    out << text << crlf;
}

// ---------------------------------------------------------------- free-format writes

std::string free_format_text(std::initializer_list<free_item> items)
{
    constexpr std::size_t full = 1 + free_line_width;
    std::string out;
    std::string line = " ";
    auto new_line = [&] {
        out += line;
        out += crlf;
        line = " ";
    };
    for (const free_item& item : items) {
        if (const auto* text = std::get_if<std::string_view>(&item.get())) {
            for (char c : *text) {
                if (line.size() == full) new_line();
                line += c;
            }
        } else {
            const std::string field = format_i(std::get<std::int32_t>(item.get()), 12);
            if (line.size() + field.size() > full && line.size() > 1) new_line();
            line += field;
        }
    }
    out += line;
    out += crlf;
    return out;
}

void write_free(std::ostream& out, std::initializer_list<free_item> items)
{
    out << free_format_text(items);
}

} // namespace kyv
