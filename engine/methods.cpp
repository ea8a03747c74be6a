#include "engine/methods.h"

namespace kyv {

namespace {
// In method order, each padded to its stored width.
const std::array<fixed_text<25>, method_table.size()> method_names = [] {
    std::array<fixed_text<25>, method_table.size()> names{};
    for (const method_row& r : method_table)
        names.at(method_index(r.method)) = r.words.shown;
    return names;
}();
const fixed_text<25> no_method_name{};
} // namespace

const fixed_text<25>& method_name(rating_method method)
{
    return method_index(method) < method_names.size() ? method_names[method_index(method)] : no_method_name;
}

void set_usable_flags(packing_record& p)
{
    for (const method_row& r : method_table)
        if (r.has_constants(p)) p.usable[method_index(r.method)] = 'Y';
}

} // namespace kyv
