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

    // Characters taken from the text, the end of the record counting as one;
    // a character put back is not taken.
    std::size_t consumed() const { return pos_ - (pushed_ != none && pushed_ != end_char ? 1 : 0); }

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
    int take_digits(int c);
    list_read_status read_value(int c, double& target);
    bool take_mantissa_char(int c);
    list_read_status read_number_from(int c, double& target);
    list_read_status convert_at(int c, double& target);
    list_read_status read_inf_nan(int c, bool negative, double& target);
    bool take_letters(std::string_view letters, int& c);

    static constexpr int none = -2;
    std::string_view text_;
    std::size_t pos_ = 0;
    int pushed_ = none;
    bool at_eol_ = false;
    bool comma_flag_ = false;
    bool input_complete_ = false;
    std::string number_; // the number text so far: [sign]digits[.digits][e<sign>digits]
    bool seen_dp_ = false;
};

bool ends_item(int c)
{
    return is_separator(c) || c == end_char;
}
bool starts_inf_nan(int c)
{
    return c == 'i' || c == 'I' || c == 'n' || c == 'N';
}

// The run time converts the digits before a '*' as they stand, with its own
// bound; a point among them counts as the digit '.' - '0' and spoils the count.
bool valid_repeat_count(std::string_view digits)
{
    constexpr long long bound = 200000000;
    unsigned long long count = 0;
    for (char ch : digits) {
        const long long digit = ch - '0';
        if (count > bound / 10) return false;
        count *= 10;
        if (static_cast<long long>(count) > bound - digit) return false;
        count = static_cast<unsigned long long>(static_cast<long long>(count) + digit);
    }
    return static_cast<int>(count) != 0;
}

// One item: a null value, or [r*][sign]mantissa[exponent], or Inf / NaN.
list_read_status list_reader::read_item(double& target)
{
    int c = next();
    if (is_digit(c) || c == '.') {
        // A digit string that is either the mantissa or a repeat count.
        c = take_digits(c);
        if (c != '*') return read_number_from(c, target);
        if (!valid_repeat_count(number_)) return list_read_status::error;
        number_.clear();
        c = next();
    }
    return read_value(c, target);
}

// Takes c (a digit or the point) and the digits after it; returns the first other character.
int list_reader::take_digits(int c)
{
    take_mantissa_char(c);
    for (c = next(); is_digit(c); c = next())
        number_ += static_cast<char>(c);
    return c;
}

// The value after an optional repeat count, from its first character c. The
// point of a repeat count still counts as seen, as in the run time.
list_read_status list_reader::read_value(int c, double& target)
{
    if (is_separator(c)) { // a null value: ",", or "3*" before a separator
        unget(c);
        eat_separator();
        return list_read_status::null_value;
    }
    const bool negative = c == '-';
    if (c == '+' || c == '-') c = next();
    if (starts_inf_nan(c)) return read_inf_nan(c, negative, target);
    if (!is_digit(c) && c != '.') return bad(c);
    number_.assign(1, negative ? '-' : '+');
    if (!take_mantissa_char(c)) return bad(c);
    return read_number_from(next(), target);
}

// A digit, or the first point of the mantissa; false for a second point.
bool list_reader::take_mantissa_char(int c)
{
    if (c == '.') {
        if (seen_dp_) return false;
        seen_dp_ = true;
    }
    number_ += static_cast<char>(c);
    return true;
}

// The rest of the mantissa from c on, then the exponent: a letter (e, d or q)
// with an optional sign, or a sign alone ("1+5" is 1e5).
list_read_status list_reader::read_number_from(int c, double& target)
{
    for (; is_digit(c) || c == '.'; c = next())
        if (!take_mantissa_char(c)) return bad(c);
    const bool letter = is_exponent_letter(c);
    if (!letter && c != '+' && c != '-') return convert_at(c, target);
    number_ += 'e';
    if (letter) c = next();
    if (c == '+' || c == '-') {
        number_ += static_cast<char>(c);
        c = next();
    } else {
        number_ += '+';
    }
    if (!is_digit(c)) return bad(c);
    for (; is_digit(c); c = next())
        number_ += static_cast<char>(c);
    return convert_at(c, target);
}

// The number ends at c, which must end the item.
list_read_status list_reader::convert_at(int c, double& target)
{
    if (!ends_item(c)) return bad(c);
    return convert(number_, target) ? list_read_status::value : list_read_status::error;
}

// Reads the given lower-case letters, any case in the text; on a mismatch c is the odd character.
bool list_reader::take_letters(std::string_view letters, int& c)
{
    for (char l : letters)
        if (lower(c = next()) != l) return false;
    return true;
}

// "Inf", "Infinity" or "NaN", "NaN(...)", any case, from their first letter c.
list_read_status list_reader::read_inf_nan(int c, bool negative, double& target)
{
    const bool is_inf = c == 'i' || c == 'I';
    if (!take_letters(is_inf ? "nf" : "an", c)) return bad(c);
    c = next();
    if (is_inf && !ends_item(c)) {
        if (lower(c) != 'i' || !take_letters("nity", c)) return bad(c);
        c = next();
    }
    if (!is_inf && c == '(') {
        for (c = next(); c != ')'; c = next())
            if (is_separator(c)) return bad(c);
        c = next();
    }
    if (!ends_item(c)) return bad(c);
    const double v =
        is_inf ? std::numeric_limits<double>::infinity() : std::numeric_limits<double>::quiet_NaN();
    target = negative ? -v : v;
    return list_read_status::value;
}

} // namespace

list_read_result read_first_item(std::string_view text, double& target)
{
    double value = target;
    list_reader reader(text);
    const list_read_status st = reader.read_first(value);
    if (st == list_read_status::value) target = value;
    return {st, reader.consumed()};
}

list_read_status read_real(std::string_view text, double& target)
{
    return read_first_item(text, target).status;
}

} // namespace kyv
