// Update's reset of a case before a Solve.
#include <gtest/gtest.h>

#include <vector>

#include "engine/update.h"

namespace kyv {
namespace {

TEST(PrepareCaseForSolve, OpenQuantitiesAndResultsBySentinelTable)
{
    struct row {
        int basis;
        double diameter;
        double percent_flood;
        double pd_per_m;
    };
    // The set value stays; the open ones are marked; basis 0 touches none of the three.
    const std::vector<row> rows{
        {1, 0.6, value_not_set, value_not_set},
        {2, diameter_not_set, 55.0, value_not_set},
        {3, diameter_not_set, value_not_set, 4.0},
        {0, 0.6, 55.0, 4.0},
        {7, 0.6, 55.0, 4.0},
    };
    for (const auto& r : rows) {
        case_record c = template_case_defaults();
        c.basis = r.basis;
        c.diameter = 0.6;
        c.percent_flood = 55.0;
        c.pd_per_m = 4.0;
        c.total_pd = 12.0;
        c.percent_loading = 40.0;
        c.capacity_n = 0.3;
        c.vapour_mass_flux = 1.1;
        c.liquid_mass_flux = 2.2;
        c.area = 0.28;
        c.vapour_volume_rate = 5.0;
        c.calc_warning = true;
        c.liquid_mass_rate = 2.0;
        c.vapour_mass_rate = 0.5;
        c.vapour_density = 4.0;
        c.liquid_density = 1024.0;
        c.flow_parameter = 99.0;
        prepare_case_for_solve(c);
        SCOPED_TRACE(r.basis);
        EXPECT_EQ(c.diameter, r.diameter);
        EXPECT_EQ(c.percent_flood, r.percent_flood);
        EXPECT_EQ(c.pd_per_m, r.pd_per_m);
        for (double v : {c.total_pd, c.percent_loading, c.capacity_n, c.vapour_mass_flux, c.liquid_mass_flux})
            EXPECT_EQ(v, value_not_set);
        // Not Update's to clear.
        EXPECT_EQ(c.area, 0.28);
        EXPECT_EQ(c.vapour_volume_rate, 5.0);
        EXPECT_TRUE(c.calc_warning);
        EXPECT_EQ(c.flow_parameter, 0.25); // (2 / 0.5) x sqrt(4 / 1024)
    }
}

} // namespace
} // namespace kyv
