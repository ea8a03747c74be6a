#include "engine/update.h"

namespace kyv {

void clear_open_results(case_record& c)
{
    switch (c.basis) {
    case basis_diameter:
        c.percent_flood = value_not_set;
        c.pd_per_m = value_not_set;
        break;
    case basis_percent_flood:
        c.diameter = diameter_not_set;
        c.pd_per_m = value_not_set;
        break;
    case basis_pd_per_m:
        c.diameter = diameter_not_set;
        c.percent_flood = value_not_set;
        break;
    default:
        break;
    }
    c.total_pd = value_not_set;
    c.percent_loading = value_not_set;
    c.capacity_n = value_not_set;
    c.vapour_mass_flux = value_not_set;
    c.liquid_mass_flux = value_not_set;
}

void prepare_case_for_solve(case_record& c)
{
    clear_open_results(c);
    c.flow_parameter = flow_parameter_of(c);
}

} // namespace kyv
