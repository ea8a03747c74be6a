#include "fortran_text/list_read.h"

#include <charconv>
#include <cmath>
#include <limits>
#include <system_error>

namespace kyv {

// The reader follows the run time's reading of one real from an internal file,
// character by character, so that odd texts end the same way.

namespace {

constexpr int end_char = -1; // end of file: past the text and its end of record

bool is_separator(int c)
{
    return c == '/' || c == ',' || c == '\n' || c == ' ' || c == '\t' || c == '\r' || c == ';';
}
bool is_digit(int c)
{
    return c >= '0' && c <= '9';
}
bool is_exponent_letter(int c)
{
    return c == 'e' || c == 'E' || c == 'd' || c == 'D' || c == 'q' || c == 'Q';
}
int lower(int c)
{
    return c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c;
}

// Converts the collected number text ("[sign]digits[.digits][e<sign>digits]")
// as the C library does: overflow gives infinity, underflow zero.
bool convert(const std::string& number, double& target)
{
    std::string_view s = number;
    bool neg = false;
    if (!s.empty() && (s[0] == '+' || s[0] == '-')) {
        neg = s[0] == '-';
        s.remove_prefix(1);
    }
    const std::size_t epos = s.find('e');
    const std::string_view mant = s.substr(0, epos);
    if (mant.find_first_of("0123456789") == std::string_view::npos) return false; // "." alone
    // The decimal exponent of the first non-zero digit decides overflow and underflow.
    long exponent = 0;
    if (epos != std::string_view::npos) {
        const std::string_view digits = s.substr(epos + 2);
        const std::size_t first = digits.find_first_not_of('0');
        if (first != std::string_view::npos)
            exponent = digits.size() - first > 7 ? 10000000L : std::stol(std::string(digits.substr(first)));
        if (s[epos + 1] == '-') exponent = -exponent;
    }
    const std::size_t point = mant.find('.') == std::string_view::npos ? mant.size() : mant.find('.');
    const std::size_t first = mant.find_first_of("123456789");
    double v = 0.0;
    if (first != std::string_view::npos) {
        const long lead =
            first < point ? static_cast<long>(point - first) : -static_cast<long>(first - point - 1);
        if (exponent + lead > 400) {
            v = std::numeric_limits<double>::infinity();
        } else if (exponent + lead >= -400) {
            const auto r = std::from_chars(s.data(), s.data() + s.size(), v, std::chars_format::general);
            if (r.ec == std::errc::result_out_of_range)
                v = exponent + lead > 0 ? std::numeric_limits<double>::infinity() : 0.0;
        }
    }
    target = neg ? -v : v;
    return true;
}

class list_reader {
  public:
    explicit list_reader(std::string_view text) : text_(text) {}

    list_read_status read_first(double& target)
    {
        int c = eat_spaces();
        if (c == end_char) return list_read_status::end_of_text;
        if (is_separator(c)) {
            eat_separator();
            if (comma_flag_) return list_read_status::null_value;
            if (!at_eol_) return input_complete_ ? list_read_status::slash : list_read_status::null_value;
            if (!finish_separator()) return list_read_status::end_of_text;
        }
        return read_item(target);
    }

  private:
    int next()
    {
        int c;
        if (pushed_ != none) {
            c = pushed_;
            pushed_ = none;
        } else if (pos_ < text_.size()) {
            // The run time reads a plain char: a byte 0xFF comes back as end of file.
            c = static_cast<signed char>(text_[pos_++]);
            if (c == -1) c = end_char;
        } else if (pos_ == text_.size()) {
            ++pos_;
            c = '\n'; // the end of the record
        } else {
            c = end_char;
        }
        at_eol_ = c == '\n' || c == '\r' || c == end_char;
        return c;
    }
    // A NUL put back is lost, as in the run time, which takes 0 for "nothing put back".
    void unget(int c) { pushed_ = c == 0 ? none : c; }

    int eat_spaces()
    {
        int c;
        do
            c = next();
        while (c == ' ' || c == '\t' || c == '\r');
        unget(c);
        return c;
    }

    void eat_separator()
    {
        eat_spaces();
        comma_flag_ = false;
        const int c = next();
        switch (c) {
        case ',':
        case ';':
            comma_flag_ = true;
            eat_spaces();
            break;
        case '/':
            input_complete_ = true;
            break;
        case '\r': {
            at_eol_ = true;
            const int n = next();
            if (n == end_char) return;
            if (n != '\n') {
                unget(n);
                break;
            }
            at_eol_ = true;
            break;
        }
        case '\n':
            at_eol_ = true;
            break;
        case end_char:
            break;
        default:
            unget(c);
            break;
        }
    }

    // False when the text ends (an end of file, even before further characters:
    // a byte 0xFF reads as one).
    bool finish_separator()
    {
        for (;;) {
            eat_spaces();
            const int c = next();
            if (c == end_char) return false;
            if (c == ',') {
                if (comma_flag_) {
                    unget(c);
                    return true;
                }
                const int n = eat_spaces();
                if (n == end_char) return false;
                if (n == '\n' || n == '\r') continue;
                return true;
            }
            if (c == '/') {
                input_complete_ = true;
                return true;
            }
            if (c == '\n' || c == '\r') continue;
            unget(c);
            return true;
        }
    }

    // A failed item: end of file when the text ran out, else a read error.
    static list_read_status bad(int c)
    {
        return c == end_char ? list_read_status::end_of_text : list_read_status::error;
    }

    list_read_status read_item(double& target);
    list_read_status read_inf_nan(int c, const std::string& sign, double& target);

    static constexpr int none = -2;
    std::string_view text_;
    std::size_t pos_ = 0;
    int pushed_ = none;
    bool at_eol_ = false;
    bool comma_flag_ = false;
    bool input_complete_ = false;
};

list_read_status list_reader::read_inf_nan(int c, const std::string& sign, double& target)
{
    bool is_inf = false;
    if (c == 'i' || c == 'I') {
        if (lower(c = next()) != 'n' || lower(c = next()) != 'f') return bad(c);
        c = next();
        if (!is_separator(c) && c != end_char) {
            if (lower(c) != 'i' || lower(c = next()) != 'n' || lower(c = next()) != 'i' ||
                lower(c = next()) != 't' || lower(c = next()) != 'y')
                return bad(c);
            c = next();
        }
        is_inf = true;
    } else {
        if (lower(c = next()) != 'a' || lower(c = next()) != 'n') return bad(c);
        c = next();
        if (c == '(') {
            for (c = next(); c != ')'; c = next())
                if (is_separator(c)) return bad(c);
            c = next();
        }
    }
    if (!is_separator(c) && c != end_char) return bad(c);
    const double v =
        is_inf ? std::numeric_limits<double>::infinity() : std::numeric_limits<double>::quiet_NaN();
    target = sign == "-" ? -v : v;
    return list_read_status::value;
}

list_read_status list_reader::read_item(double& target)
{
    std::string number;
    bool seen_dp = false;
    unsigned long long count = 0;
    int c = next();

    if (is_digit(c)) {
        number += static_cast<char>(c);
    } else if (c == '.') {
        number += '.';
        seen_dp = true;
    } else if (c == '+' || c == '-') {
        goto got_sign;
    } else if (is_separator(c)) {
        unget(c);
        eat_separator();
        return list_read_status::null_value;
    } else if (c == 'i' || c == 'I' || c == 'n' || c == 'N') {
        return read_inf_nan(c, "", target);
    } else {
        return bad(c);
    }

    // A digit string that may turn out to be a repeat count.
    for (;;) {
        c = next();
        if (is_digit(c)) {
            number += static_cast<char>(c);
        } else if (c == '.') {
            if (seen_dp) return bad(c);
            seen_dp = true;
            number += '.';
            goto real_loop;
        } else if (is_exponent_letter(c)) {
            goto exp1;
        } else if (c == '+' || c == '-') {
            number += 'e';
            number += static_cast<char>(c);
            c = next();
            goto exp2;
        } else if (c == '*') {
            goto got_repeat;
        } else if (is_separator(c) || c == end_char) {
            goto done;
        } else {
            return bad(c);
        }
    }

got_repeat:
    // The run time converts the digits as they stand; a point among them spoils the count.
    for (char ch : number) {
        const long long digit = ch - '0';
        if (count > 200000000ULL / 10) return list_read_status::error;
        count *= 10;
        if (static_cast<long long>(count) > 200000000LL - digit) return list_read_status::error;
        count = static_cast<unsigned long long>(static_cast<long long>(count) + digit);
    }
    if (static_cast<int>(count) == 0) return list_read_status::error;
    number.clear();
    c = next();
    if (c == end_char) return bad(c);
    if (is_separator(c)) {
        unget(c);
        eat_separator();
        return list_read_status::null_value; // a repeated null value
    }
    if (c != '-' && c != '+') {
        number += '+';
    } else {
    got_sign:
        number += static_cast<char>(c);
        c = next();
        if (c == end_char) return bad(c);
    }
    if (!is_digit(c) && c != '.') {
        if (c == 'i' || c == 'I' || c == 'n' || c == 'N') return read_inf_nan(c, number, target);
        return bad(c);
    }
    if (c == '.') {
        if (seen_dp) return bad(c);
        seen_dp = true;
    }
    number += static_cast<char>(c);

real_loop:
    for (;;) {
        c = next();
        if (is_digit(c)) {
            number += static_cast<char>(c);
        } else if (is_separator(c) || c == end_char) {
            goto done;
        } else if (c == '.') {
            if (seen_dp) return bad(c);
            seen_dp = true;
            number += '.';
        } else if (is_exponent_letter(c)) {
            goto exp1;
        } else if (c == '+' || c == '-') {
            number += 'e';
            number += static_cast<char>(c);
            c = next();
            goto exp2;
        } else {
            return bad(c);
        }
    }

exp1:
    number += 'e';
    c = next();
    if (c == end_char) return bad(c);
    if (c != '+' && c != '-') {
        number += '+';
    } else {
        number += static_cast<char>(c);
        c = next();
    }
exp2:
    if (!is_digit(c)) return bad(c);
    number += static_cast<char>(c);
    for (;;) {
        c = next();
        if (is_digit(c)) {
            number += static_cast<char>(c);
        } else if (is_separator(c) || c == end_char) {
            goto done;
        } else {
            return bad(c);
        }
    }

done:
    return convert(number, target) ? list_read_status::value : list_read_status::error;
}

} // namespace

list_read_status read_real(std::string_view text, double& target)
{
    double value = target;
    const list_read_status st = list_reader(text).read_first(value);
    if (st == list_read_status::value) target = value;
    return st;
}

} // namespace kyv
