#pragma once
// What each calculation basis sets: the user gives one of the three quantities
// diameter, % flood and pressure drop per metre, the rating computes the other
// two. Update, the pickers, the data form and the rating frame all ask here.
#include <array>

#include "engine/records.h"

namespace kyv {

struct basis_rule {
    calc_basis basis;
    double case_record::*set_value; // the quantity the user gives
    double open_mark;               // what the quantity holds while the rating has still to compute it
    double picked_default;          // given when the basis is picked for a case whose value is not positive
};

// In the order of the basis numbers, which is also the order of the form's rows.
inline constexpr std::array<basis_rule, 3> basis_rule_table{{
    {.basis = basis_diameter,
     .set_value = &case_record::diameter,
     .open_mark = diameter_not_set,
     .picked_default = 1.0}, // m
    {.basis = basis_percent_flood,
     .set_value = &case_record::percent_flood,
     .open_mark = value_not_set,
     .picked_default = 70.0}, // %
    {.basis = basis_pd_per_m,
     .set_value = &case_record::pd_per_m,
     .open_mark = value_not_set,
     .picked_default = 1.0}, // mbar/m
}};

// The rule of a basis number; nullptr outside 1..3, a basis that sets nothing.
constexpr const basis_rule* rule_of_basis(int basis)
{
    for (const basis_rule& r : basis_rule_table)
        if (r.basis == basis) return &r;
    return nullptr;
}

// Marks the two quantities that the case's basis leaves open; a basis outside
// 1..3 leaves all three as they are.
inline void mark_open_quantities(case_record& c)
{
    if (rule_of_basis(c.basis) == nullptr) return;
    for (const basis_rule& r : basis_rule_table)
        if (r.basis != c.basis) c.*r.set_value = r.open_mark;
}

} // namespace kyv
