#include "fortran_text/padded_text.h"

namespace kyv {

std::string fixed_width(std::string_view s, std::size_t n)
{
    std::string out(s.substr(0, n));
    out.resize(n, ' ');
    return out;
}

std::string_view trim_trailing(std::string_view s)
{
    std::size_t n = s.size();
    while (n > 0 && s[n - 1] == ' ')
        --n;
    return s.substr(0, n);
}

std::string_view trim_leading(std::string_view s)
{
    std::size_t i = 0;
    while (i < s.size() && s[i] == ' ')
        ++i;
    return s.substr(i);
}

std::string left_adjust(std::string_view s)
{
    return fixed_width(trim_leading(s), s.size());
}

} // namespace kyv
