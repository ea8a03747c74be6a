#pragma once
// Blank-padded fixed-width texts as the Fortran run time keeps them. Only the
// blank (0x20) is a blank; a tab is ordinary text everywhere here.
#include <cstddef>
#include <string>
#include <string_view>

namespace kyv {

// Cut to n characters or pad with blanks on the right.
std::string fixed_width(std::string_view s, std::size_t n);
// Without trailing blanks.
std::string_view trim_trailing(std::string_view s);
// Without leading blanks.
std::string_view trim_leading(std::string_view s);
// Leading blanks moved to the end: same length.
std::string left_adjust(std::string_view s);

// A control character of Latin-1 (C0, DEL or C1): a line break or tab inside a
// text would break the record that holds it, so no text value may carry one.
constexpr bool is_control_character(unsigned char c)
{
    return c < 0x20 || (c >= 0x7F && c <= 0x9F);
}

} // namespace kyv
