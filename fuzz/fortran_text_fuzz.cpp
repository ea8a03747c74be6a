// Arbitrary bytes through the list-directed read and the edit descriptors. A
// read takes at most the text and its end of record, and changes the real only
// when it reads a value; every value read writes under E26.17 and reads back to
// the same bits; a readable descriptor gives a field of exactly its width.
#include <bit>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "fortran_text/editing.h"
#include "fortran_text/list_read.h"

namespace {

void require(bool ok)
{
    if (!ok) std::abort();
}

void fuzz_read(std::string_view text)
{
    constexpr double start = -7.25;
    double x = start;
    const kyv::list_read_result r = kyv::read_first_item(text, x);
    require(r.consumed <= text.size() + 1);
    if (r.status != kyv::list_read_status::value) {
        require(std::bit_cast<std::uint64_t>(x) == std::bit_cast<std::uint64_t>(start));
        return;
    }
    if (std::isnan(x)) return;
    // 17 significant digits hold every double.
    const std::string field = kyv::format_e(x, 26, 17);
    double back = start;
    require(kyv::read_real(field, back) == kyv::list_read_status::value);
    require(std::bit_cast<std::uint64_t>(back) == std::bit_cast<std::uint64_t>(x));
}

// The first line is a descriptor, the rest a text to read as its value.
void fuzz_descriptor(std::string_view text)
{
    const std::size_t end = text.find('\n');
    if (end == std::string_view::npos) return;
    const auto ed = kyv::parse_edit_descriptor(text.substr(0, end));
    if (!ed || ed->w == 0 || ed->w > 200) return;
    double x = 0.0;
    if (kyv::read_real(text.substr(end + 1), x) != kyv::list_read_status::value) return;
    require(kyv::format_real(x, text.substr(0, end)).size() == static_cast<std::size_t>(ed->w));
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    fuzz_read(text);
    fuzz_descriptor(text);
    return 0;
}
