#include "engine/update.h"

#include "engine/basis_rules.h"
#include "engine/units.h"

namespace kyv {

void clear_stale_results(case_record& c)
{
    c.total_pd = value_not_set;
    c.percent_loading = value_not_set;
    c.vapour_mass_flux = value_not_set;
    c.liquid_mass_flux = value_not_set;
}

void clear_open_results(case_record& c)
{
    mark_open_quantities(c);
    clear_stale_results(c);
    c.capacity_n = value_not_set;
}

void prepare_case_for_solve(case_record& c)
{
    clear_open_results(c);
    // Phases that give no flow parameter (a density below zero) show it as not set.
    c.flow_parameter = finite_or_not_set(flow_parameter_of(c));
}

void compute_volume_rates(case_record& c)
{
    // Divide first, then scale, as the form always has.
    c.vapour_volume_rate = finite_or_not_set(c.vapour_mass_rate / c.vapour_density * seconds_per_hour);
    c.liquid_volume_rate = finite_or_not_set(c.liquid_mass_rate / c.liquid_density * seconds_per_hour);
}

} // namespace kyv
