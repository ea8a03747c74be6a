#pragma once
// The fields of a packing record, once: the packing file's keyword that sets
// each, its unit and its column of the packing CSV export. The packing file's
// reader, the CSV export and the packing's designation, which the picker, the
// charts and the reader's messages show, all walk this table, so a field added
// here is read, exported and, if a text, shown with the others.
#include <array>
#include <cstddef>
#include <string>
#include <string_view>

#include "engine/records.h"

namespace kyv {

// A field's column of the packing CSV: its header text and edit, A<width> for
// a text, F<width>.<decimals> for a number.
struct csv_column {
    std::string_view title;
    int width;
    int decimals;
};

struct packing_field {
    std::string_view keyword; // in the packing file, upper case
    // The member the keyword sets: a text or a number; the other is nullptr.
    fixed_text<25> packing_record::*text;
    double packing_record::*number;
    int unit; // unit_index as the data form shows it
    csv_column csv;
};

// In the order of the packing file's keywords and of the CSV's columns. The
// first starts a new packing.
inline constexpr auto packing_fields = std::to_array<packing_field>({
    {"NAME", &packing_record::description, nullptr, unit_none, {"Description ", 20, 0}},
    {"MOC", &packing_record::material, nullptr, unit_none, {"Material", 20, 0}},
    {"SIZE", &packing_record::size, nullptr, unit_none, {"Size", 20, 0}},
    {"PACKING FACTOR", nullptr, &packing_record::packing_factor, unit_none, {"Packing Factor", 6, 1}}, // 1/ft
    {"SURFACE AREA", nullptr, &packing_record::surface_area, unit_m2_m3, {"Surface Area", 6, 1}},
    {"VOIDAGE", nullptr, &packing_record::voidage, unit_fract, {"Voidage", 7, 4}},
    {"CS", nullptr, &packing_record::cs, unit_none, {"CS value", 7, 4}},
    {"CFL", nullptr, &packing_record::cfl, unit_none, {"CFL value", 7, 4}},
    {"CPO", nullptr, &packing_record::cpo, unit_none, {"CPO value", 7, 4}},
});

// A packing as the user reads it: its texts in the table's order, each
// whole, joined by "; " (name; material; size). The fixed 30-character label
// of the chart data (and of files) is cut from this.
std::string packing_designation(const packing_record& p);

namespace packing_field_checks {
constexpr bool one_member_each()
{
    for (const packing_field& f : packing_fields)
        if ((f.text == nullptr) == (f.number == nullptr)) return false;
    return true;
}
constexpr bool distinct()
{
    for (std::size_t i = 0; i < packing_fields.size(); ++i)
        for (std::size_t j = 0; j < i; ++j) {
            const packing_field& a = packing_fields[i];
            const packing_field& b = packing_fields[j];
            if (a.keyword == b.keyword || (a.text != nullptr && a.text == b.text) ||
                (a.number != nullptr && a.number == b.number))
                return false;
        }
    return true;
}
} // namespace packing_field_checks
static_assert(packing_field_checks::one_member_each(), "a packing field sets a text or a number, not both");
static_assert(packing_field_checks::distinct(), "each keyword and each member has one packing field");
static_assert(packing_fields.front().text != nullptr, "the keyword that starts a packing names it");

} // namespace kyv
