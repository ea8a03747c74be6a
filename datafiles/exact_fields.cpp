#include "datafiles/exact_fields.h"

#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>
#include <optional>

#include "datafiles/fortran_io.h"
#include "fortran_text/editing.h"
#include "fortran_text/list_read.h"

namespace kyv {

namespace {

// Enough extra digits for the smallest normal double in an F field
// (308 zeros after the point, then 17 significant digits).
constexpr int max_extra_digits = 340;

bool same_bits(double a, double b)
{
    return std::bit_cast<std::uint64_t>(a) == std::bit_cast<std::uint64_t>(b);
}

// What the case file reader makes of the field: one real, divided by scale.
bool reads_back(const std::string& field, double stored, double scale)
{
    double y = 0.0;
    if (read_real(field, y) != list_read_status::value) return false;
    return same_bits(y / scale, stored);
}

// A value to write whose quotient by scale is stored: the product, or one of
// its nearest neighbours when the product rounds away. None when stored is
// no such quotient at all (it did not come from a value in the file's unit).
std::optional<double> value_to_write(double stored, double scale)
{
    const double y = stored * scale;
    if (same_bits(y / scale, stored)) return y;
    double up = y;
    double down = y;
    for (int i = 0; i < 4; ++i) {
        up = std::nextafter(up, std::numeric_limits<double>::infinity());
        if (same_bits(up / scale, stored)) return up;
        down = std::nextafter(down, -std::numeric_limits<double>::infinity());
        if (same_bits(down / scale, stored)) return down;
    }
    return std::nullopt;
}

template <typename Format> std::string exact_field(double stored, double scale, int w, int d, Format format)
{
    const std::string plain = format(stored * scale, w, d);
    if (!std::isfinite(stored) || reads_back(plain, stored, scale)) return plain;
    const std::optional<double> y = value_to_write(stored, scale);
    if (!y) return plain;
    for (int k = 1; k <= max_extra_digits; ++k) {
        std::string wider = format(*y, w + k, d + k);
        if (reads_back(wider, stored, scale)) return wider;
    }
    return plain;
}

} // namespace

std::string format_f_exact(double stored, double scale, int w, int d)
{
    return exact_field(stored, scale, w, d, [](double x, int fw, int fd) { return format_f_fit(x, fw, fd); });
}

std::string format_g_exact(double stored, double scale, int w, int d)
{
    return exact_field(stored, scale, w, d, [](double x, int gw, int gd) { return format_g(x, gw, gd); });
}

} // namespace kyv
