#include "datafiles/keyword_reader.h"

#include <algorithm>
#include <cmath>

#include "datafiles/fortran_io.h"
#include "datafiles/reader_messages.h"
#include "fortran_text/padded_text.h"

namespace kyv {

namespace {

// Echo labels; the I/O status labels carry a leading blank of their own.
constexpr std::string_view label_comment = "comment     : ";
constexpr std::string_view label_blank = "blank      :";
constexpr std::string_view label_keyword = "Key word    : ";
constexpr std::string_view label_no_keyword = "No key word : ";
constexpr std::string_view label_end_of_file = " end of line or end of record  : IOSTAT = ";
constexpr std::string_view label_read_error = " read-in error  : IOSTAT = ";

// 1-based column of the first c in line, 0 when absent.
int column_of(std::string_view line, char c)
{
    const std::size_t pos = line.find(c);
    return pos == std::string_view::npos ? 0 : static_cast<int>(pos) + 1;
}

// key: without leading and trailing blanks, upper-cased.
bool keyword_matches(std::string_view key, std::string_view keyword, keyword_match mode)
{
    const std::string_view kw = trim_trailing(keyword);
    if (mode == keyword_match::prefix) return key.starts_with(kw);
    return key == kw;
}

// The echo form of a line: its characters beyond Latin-1 written out. Most
// lines have none and are echoed as they are.
std::string_view echoed(std::string_view shown, const keyword_line& kl, std::string& buffer)
{
    if (kl.subs.empty()) return shown;
    buffer = shown_line(shown, kl.subs, false);
    return buffer;
}

// True when the part of the line beyond the buffer holds more than blanks before any "!".
bool cut_before_remark(const text_line& raw, std::size_t line_length)
{
    if (raw.text.size() <= line_length) return false;
    const std::string_view beyond = std::string_view(raw.text).substr(line_length);
    const std::size_t remark = beyond.find('!');
    if (!trim_trailing(beyond.substr(0, remark)).empty()) return true;
    return remark == std::string_view::npos && raw.more;
}

template <typename NextLine>
keyword_line read_with(NextLine next_line, std::span<const std::string> keywords, std::ostream* report,
                       bool echo, char separator, std::size_t line_length, keyword_match mode)
{
    keyword_line out;
    out.line.assign(line_length, ' ');
    if (keywords.size() > max_keywords) {
        out.status = keyword_status::too_many_keywords;
        return out;
    }
    const bool echoing = echo && report != nullptr;
    text_line raw;
    for (;;) {
        const line_read_result rr = next_line(raw);
        if (rr.status == line_read_status::end_of_file) {
            out.status = keyword_status::end_of_file;
            if (echoing) write_free(*report, {label_end_of_file, std::int32_t{rr.iostat}});
            return out;
        }
        if (rr.status == line_read_status::error) {
            out.status = keyword_status::read_error;
            if (report != nullptr) write_free(*report, {label_read_error, std::int32_t{rr.iostat}});
            return out;
        }
        out.line = fixed_width(raw.text, line_length);
        out.subs = std::move(raw.subs);
        out.cut = cut_before_remark(raw, line_length);
        const std::string_view line = out.line;
        std::string echo;
        // Trimmed from the line as read: the padded buffer may be mostly blanks.
        const std::string_view shown = trim_trailing(std::string_view(raw.text).substr(0, line_length));

        if (!line.empty() && line[0] == '!') {
            if (echoing) write_free(*report, {label_comment, echoed(shown, out, echo)});
            continue;
        }

        // The key part ends before the first "!" or the first separator.
        const int b = column_of(line, '!');
        const int s = column_of(line, separator);
        std::size_t key_end = line.size();
        if (b > 0 && s > 0)
            key_end = static_cast<std::size_t>(std::min(b, s) - 1);
        else if (b > 0 || s > 0)
            key_end = static_cast<std::size_t>(std::max(b, s) - 1);
        const std::string_view key_part = shown.substr(0, std::min(key_end, shown.size()));

        if (trim_trailing(key_part).empty()) {
            if (echoing) write_free(*report, {label_blank, echoed(shown, out, echo)});
            continue;
        }

        std::string key(trim_leading(trim_trailing(key_part)));
        upper_case(key);
        out.separator_column = s;
        out.status = keyword_status::no_keyword;
        for (std::size_t k = 0; k < keywords.size(); ++k) {
            if (keyword_matches(key, keywords[k], mode)) {
                out.status = keyword_status::keyword;
                out.keyword = static_cast<int>(k) + 1;
                if (echoing)
                    write_free(*report, {label_keyword, echoed(shown, out, echo), "  [ ",
                                         trim_trailing(keywords[k]), " ]"});
                return out;
            }
        }
        if (echoing) write_free(*report, {label_no_keyword, echoed(shown, out, echo)});
        return out;
    }
}

// The first item of a list-directed read ends at a separator; a second number
// follows where, after blanks and at most one comma, a digit comes (signed,
// or after the decimal point).
bool second_number_follows(std::string_view value)
{
    constexpr std::string_view blanks = " \t";
    const auto skip = [&](std::size_t from) {
        const std::size_t at = value.find_first_not_of(blanks, from);
        return at == std::string_view::npos ? value.size() : at;
    };
    std::size_t at = value.find_first_of(" \t,;/", skip(0));
    if (at == std::string_view::npos || value[at] == '/') return false;
    at = skip(at);
    if (at < value.size() && (value[at] == ',' || value[at] == ';')) at = skip(at + 1);
    if (at < value.size() && (value[at] == '+' || value[at] == '-')) ++at;
    if (at < value.size() && value[at] == '.') ++at;
    return at < value.size() && value[at] >= '0' && value[at] <= '9';
}

} // namespace

keyword_line read_keyword_line(std::span<const std::string> keywords, text_reader& data, std::ostream* report,
                               bool echo, char separator, std::size_t line_length, keyword_match mode)
{
    return read_with([&](text_line& raw) { return data.next(raw); }, keywords, report, echo, separator,
                     line_length, mode);
}

keyword_line read_keyword_line(std::span<const std::string> keywords, std::istream& data,
                               std::ostream* report, bool echo, char separator, std::size_t line_length,
                               keyword_match mode)
{
    const auto next_line = [&](text_line& raw) {
        raw.subs.clear();
        raw.more = false;
        const line_read_result r = read_text_line(data, raw.text);
        for (const char c : raw.text)
            if (c == substitute_char) raw.subs.push_back(static_cast<unsigned char>(c));
        return r;
    };
    return read_with(next_line, keywords, report, echo, separator, line_length, mode);
}

std::string_view value_text(const keyword_line& kl)
{
    const std::string_view line = kl.line;
    if (kl.separator_column <= 0) return line;
    return line.substr(std::min(line.size(), static_cast<std::size_t>(kl.separator_column)));
}

bool value_beyond_latin1(const keyword_line& kl)
{
    const std::string_view value = value_text(kl);
    const std::string_view before = std::string_view(kl.line).substr(0, kl.line.size() - value.size());
    std::size_t k = static_cast<std::size_t>(std::count(before.begin(), before.end(), substitute_char));
    for (const char c : value)
        if (c == substitute_char && k < kl.subs.size() && beyond_latin1(kl.subs[k++])) return true;
    return false;
}

number_read read_number_value(const keyword_line& kl, double& x)
{
    const std::string_view value = value_text(kl);
    double read = 0.0;
    number_read out{read_real(value, read), {}};
    if (out.status == list_read_status::value) {
        // NaN, Infinity or 1e999 is no more a number than a typo.
        if (!std::isfinite(read))
            out.reason = not_finite_reason;
        else if (second_number_follows(value))
            out.reason = second_number_reason;
    }
    // A remark begun within the buffer may run on; anything else beyond it may be the number.
    if (!is_read_error(out.status) && out.reason.empty() && kl.cut &&
        value.find('!') == std::string_view::npos)
        out.reason = number_cut_reason(kl.line.size());
    if (!out.reason.empty()) out.status = list_read_status::error;
    if (out.status == list_read_status::value) x = read;
    return out;
}

std::string upper_case(std::string_view source, std::size_t length)
{
    std::string out = fixed_width(source, length);
    upper_case(out);
    return out;
}

void upper_case(std::string& text)
{
    for (char& c : text)
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
}

} // namespace kyv
