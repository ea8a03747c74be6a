#pragma once
// F, E, G and I editing of numbers as the Fortran run time writes them. A form
// returns w characters, asterisks when the value does not fit, unless it says
// otherwise below (w = 0, the fitting forms). Negative zero keeps its sign.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace kyv {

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
// Fw.d when the value fits in w columns; else, in the same w columns, the
// most decimals below d that fit (Fw.d-1 .. Fw.0), then the G form with the
// most significant digits that fits; a value that fits no way in w columns
// (a large negative one in a narrow field) takes the narrowest wider G field
// with one digit. Never asterisks.
std::string format_f_within(double x, int w, int d);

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

} // namespace kyv
