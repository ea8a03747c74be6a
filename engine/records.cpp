/*
 * Fills cases from phase data, builds the start-up template, computes the flow parameter and maps
 * unit numbers to display names. The template gets its rates through set_phases, and its flow
 * parameter is computed last, once the rates and densities are in place.
 */
#include "records.h"

#include <cmath>
#include <cstddef>

#include "engine/units.h"

namespace kyv {

namespace {
// The template's phases: a light gas against water.
constexpr phase_properties template_phases{
    .vapour_density = 1.0, .vapour_viscosity = 0.01, .liquid_density = 1000.0, .liquid_viscosity = 1.0};
} // namespace

void set_phases(case_record& c, double vapour_kg_hr, double liquid_kg_hr, const phase_properties& p)
{
    // Rates arrive in kg/hr and are stored in kg/s: 1000 kg/hr becomes 0.2778 kg/s.
    c.vapour_mass_rate = vapour_kg_hr / seconds_per_hour;
    c.vapour_density = p.vapour_density;
    c.vapour_viscosity = p.vapour_viscosity;
    c.liquid_mass_rate = liquid_kg_hr / seconds_per_hour;
    c.liquid_density = p.liquid_density;
    c.liquid_viscosity = p.liquid_viscosity;
}

case_record template_case_defaults()
{
    case_record c;
    set_phases(c, 1000.0, 30000.0, template_phases);
    c.diameter = 1.0;
    c.percent_flood = value_not_set;
    c.bed_height = 1.0;
    c.packing = default_packing;
    c.basis = basis_diameter;
    c.capacity_n = value_not_set;
    c.pd_per_m = value_not_set;
    c.total_pd = value_not_set;
    c.case_name = "New Case";
    // Example: L/G = 30000/1000 = 30 and sqrt(1/1000) = 0.0316, giving 0.949.
    c.flow_parameter = flow_parameter_of(c);
    return c;
}

double flow_parameter_of(const case_record& c)
{
    // A zero vapour rate gives infinity, and both rates zero give NaN, which
    // flow_parameter_refused treats as outside any range.
    return (c.liquid_mass_rate / c.vapour_mass_rate) * std::sqrt(c.vapour_density / c.liquid_density);
}

bool packing_usable(const packing_record* p, rating_method method)
{
    return p != nullptr && p->usable_by(method);
}

namespace {
const std::array<fixed_text<10>, 14> unit_names{
    fixed_text<10>{},       fixed_text<10>{"kg/hr"},  fixed_text<10>{"kg/m3"}, fixed_text<10>{"cP"},
    fixed_text<10>{"-"},    fixed_text<10>{"m2/m3"},  fixed_text<10>{"fract"}, fixed_text<10>{"mm"},
    fixed_text<10>{"%"},    fixed_text<10>{"m"},      fixed_text<10>{"m3/hr"}, fixed_text<10>{"mbar/m"},
    fixed_text<10>{"mbar"}, fixed_text<10>{"kg/s/m2"}};
} // namespace

const fixed_text<10>& unit_name(int unit)
{
    // Numbers outside 1..13 fall to the blank entry 0, so at() never throws.
    return unit_names.at(unit >= 1 && unit <= 13 ? unit : 0);
}

} // namespace kyv
