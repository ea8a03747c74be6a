/*
 * Joins a packing's text fields in table order, with "; " placed only between texts and never
 * before the first.
 */
#include "engine/packing_fields.h"

namespace kyv {

std::string packing_designation(const packing_record& p)
{
    std::string designation;
    std::string_view separator;
    for (const packing_field& f : packing_fields) {
        if (f.text == nullptr) continue;
        designation += separator;
        designation += (p.*f.text).trimmed();
        separator = "; ";
    }
    return designation;
}

} // namespace kyv
