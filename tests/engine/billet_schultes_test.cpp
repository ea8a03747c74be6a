// The Billet & Schultes point model and rating: physics that must hold, the
// iteration warnings with their once-per-case rule, and calc_warning.
#include <cmath>
#include <string>
#include <vector>

#include "engine/rating_frame.h"
#include "tests/engine/engine_fixture.h"

namespace kyv::testing {
namespace {

class billet_schultes : public engine_test {
  protected:
    bs_properties pall() const { return bs_properties_of(s.case_at(1), pall_50_metal()); }

    static std::string warning_text(const std::string& prefix, const std::string& first,
                                    const std::string& second)
    {
        return cr_join({prefix + first, second, "   --------------  ", "Continuing calculation"});
    }

    case_record& add_viscous_case(const std::string& name)
    {
        case_record& c = add_case(basis_percent_flood, 70.0, name);
        set_oscillating_holdup_phases(c);
        prepare_case_for_solve(c);
        return c;
    }

    // A dense, heavily loaded case whose flood hold-up leaves its range; mu_l in cP.
    case_record& add_out_of_range_case(double mu_l)
    {
        case_record& c = add_case(basis_pd_per_m, 2.0, "Out of range");
        c.vapour_mass_rate = 36.9013;
        c.liquid_mass_rate = 369.796;
        c.vapour_density = 17.5215;
        c.liquid_density = 508.071;
        c.liquid_viscosity = mu_l;
        c.vapour_viscosity = 0.0900154;
        return c;
    }
};

TEST_F(billet_schultes, PressureDropRisesWithGasLoad)
{
    double last = 0.0;
    for (double flood : {5.0, 20.0, 40.0, 60.0, 75.0, 90.0, 99.0}) {
        s.n_cases = 0;
        add_case(basis_percent_flood, flood);
        rate(rating_method::billet_schultes, 1);
        const double pd = s.case_at(1).pd_per_m;
        EXPECT_GT(pd, last) << "flood " << flood;
        last = pd;
    }
    // At a fixed column, more gas gives more pressure drop and a higher loading.
    double last_pd = 0.0;
    double last_loading = 0.0;
    for (double gas : {500.0, 1000.0, 1500.0, 2000.0, 2500.0}) {
        s.n_cases = 0;
        case_record& c = add_case(basis_diameter, 0.8);
        c.vapour_mass_rate = gas / 3600.0;
        rate(rating_method::billet_schultes, 1);
        EXPECT_GT(s.case_at(1).pd_per_m, last_pd) << "gas " << gas;
        EXPECT_GT(s.case_at(1).percent_loading, last_loading) << "gas " << gas;
        last_pd = s.case_at(1).pd_per_m;
        last_loading = s.case_at(1).percent_loading;
    }
    EXPECT_TRUE(sink.boxes.empty());
}

TEST_F(billet_schultes, LoadingAndFloodPointsDoNotDependOnTheStartValues)
{
    add_case(basis_diameter, 0.6);
    const bs_properties p = pall();
    const case_record& c = s.case_at(1);
    const double psi = flow_parameter_of(c);
    const double lambda = (p.rho_v / p.rho_l) * (c.liquid_mass_rate / c.vapour_mass_rate);
    const bs_loading_point lp0 = bs_loading_point_of(s, p, psi, lambda, 1.0, bs_rating_prefix);
    const bs_flood_point fp0 = bs_flood_point_of(s, p, psi, lambda, 1.0, bs_rating_prefix);
    for (double start : {1e-3, 0.05, 0.3, 4.0}) {
        const bs_loading_point lp = bs_loading_point_of(s, p, psi, lambda, start, bs_rating_prefix);
        const bs_flood_point fp = bs_flood_point_of(s, p, psi, lambda, start, bs_rating_prefix);
        EXPECT_NEAR(lp.uvs, lp0.uvs, 1e-5 * lp0.uvs) << start;
        EXPECT_NEAR(lp.hs, lp0.hs, 1e-5 * lp0.hs) << start;
        EXPECT_NEAR(fp.uvfl, fp0.uvfl, 1e-5 * fp0.uvfl) << start;
        EXPECT_NEAR(fp.hlfl, fp0.hlfl, 1e-5 * fp0.hlfl) << start;
    }
    // The loading point lies below the flood point, and the hold-ups inside the voidage.
    EXPECT_LT(lp0.uvs, fp0.uvfl);
    EXPECT_LT(lp0.hs, fp0.hlfl);
    EXPECT_LT(fp0.hlfl, p.eps);
    EXPECT_TRUE(sink.boxes.empty());
}

TEST_F(billet_schultes, FlowParameterPointFourStaysInTheLowRegime)
{
    add_case(basis_diameter, 0.6);
    const bs_properties p = pall();
    const double lambda = 0.01;
    const double at = 0.4;
    const double below = std::nextafter(at, 0.0);
    const double above = std::nextafter(at, 1.0);
    const auto uvs = [&](double psi) {
        return bs_loading_point_of(s, p, psi, lambda, 1.0, bs_rating_prefix).uvs;
    };
    const auto uvfl = [&](double psi) {
        return bs_flood_point_of(s, p, psi, lambda, 1.0, bs_rating_prefix).uvfl;
    };
    EXPECT_NEAR(uvs(at), uvs(below), 1e-12 * uvs(at));
    EXPECT_NEAR(uvfl(at), uvfl(below), 1e-12 * uvfl(at));
    // Above 0.4 the other exponent and the viscosity-corrected constant make a
    // step far larger than the iteration tolerance.
    EXPECT_GT(std::abs(uvs(above) - uvs(at)), 1e-6 * uvs(at));
    EXPECT_GT(std::abs(uvfl(above) - uvfl(at)), 1e-6 * uvfl(at));
}

TEST_F(billet_schultes, FloodSetGivesLoadingFromTheRatioOfFloodToLoadingVelocity)
{
    add_case(basis_percent_flood, 62.0);
    rate(rating_method::billet_schultes, 1);
    const case_record& c = s.case_at(1);
    const bs_properties p = pall();
    const double lambda = (p.rho_v / p.rho_l) * (c.liquid_mass_rate / c.vapour_mass_rate);
    const bs_loading_point lp = bs_loading_point_of(s, p, c.flow_parameter, lambda, 1.0, bs_rating_prefix);
    const bs_flood_point fp = bs_flood_point_of(s, p, c.flow_parameter, lambda, 1.0, bs_rating_prefix);
    EXPECT_NEAR(c.percent_loading, 62.0 * fp.uvfl / lp.uvs, 1e-12 * c.percent_loading);
    EXPECT_EQ(c.percent_flood, 62.0);
    EXPECT_NEAR(c.vapour_mass_flux / p.rho_v, 0.62 * fp.uvfl, 1e-12);
}

TEST_F(billet_schultes, SetPressureDropSearchLandsOnEitherSideOfSeventyPercent)
{
    add_case(basis_percent_flood, 70.0);
    rate(rating_method::billet_schultes, 1);
    const double pd_at_70 = s.case_at(1).pd_per_m;
    for (double factor : {0.3, 0.9, 1.0, 1.1, 1.4}) {
        s.n_cases = 0;
        add_case(basis_pd_per_m, factor * pd_at_70);
        rate(rating_method::billet_schultes, 1);
        const case_record& c = s.case_at(1);
        if (factor < 1.0) {
            EXPECT_LT(c.percent_flood, 70.0) << factor;
        } else if (factor > 1.0) {
            EXPECT_GT(c.percent_flood, 70.0) << factor;
        } else {
            EXPECT_NEAR(c.percent_flood, 70.0, 1e-4);
        }
        EXPECT_EQ(c.pd_per_m, factor * pd_at_70);
        EXPECT_EQ(c.total_pd, c.bed_height * c.pd_per_m);
    }
}

TEST_F(billet_schultes, PackingWithoutPackingFactorIsRatedWithoutCapacityParameter)
{
    add_case(basis_diameter, 0.6, "With Fp");
    case_record& other = add_case(basis_diameter, 0.6, "With Fp");
    other.packing = pall_50_no_fp;
    s.method = rating_method::billet_schultes;
    solve_cases(s);
    case_record with_fp = s.case_at(1);
    const case_record& without = s.case_at(2);
    EXPECT_EQ(without.capacity_n, value_not_set);
    EXPECT_EQ(s.scratch.cap_term, -1.0);
    EXPECT_GT(with_fp.capacity_n, 0.0);
    with_fp.capacity_n = value_not_set;
    with_fp.packing = pall_50_no_fp;
    EXPECT_EQ(with_fp, without);
    EXPECT_TRUE(sink.boxes.empty());
}

TEST_F(billet_schultes, RejectedFlowParameterWithoutPackingFactorHasNoCapacityParameter)
{
    case_record& c = add_case(basis_diameter, 0.6);
    c.packing = pall_50_no_fp;
    c.liquid_mass_rate = 1e-6;
    rate(rating_method::billet_schultes, 1);
    EXPECT_EQ(s.case_at(1).capacity_n, value_not_set);
    EXPECT_EQ(sink.boxes.size(), 1u);
}

TEST_F(billet_schultes, HoldUpWarningIsShownOncePerCaseAndMarksTheCase)
{
    add_viscous_case("Viscous 1");
    add_case(basis_percent_flood, 70.0, "Clean");
    add_viscous_case("Viscous 3");
    s.case_at(2).calc_warning = true; // from an earlier Solve
    s.method = rating_method::billet_schultes;
    solve_cases(s);

    const std::string hlfl =
        warning_text("B&S calculations : ", "failed to converge ", "in iteration for HLFL");
    // Each box of the Solve names its case above the warning's own lines.
    ASSERT_EQ(sink.boxes.size(), 2u);
    EXPECT_EQ(sink.boxes[0].text, "Case 1 : Viscous 1\r" + hlfl);
    EXPECT_EQ(sink.boxes[1].text, "Case 3 : Viscous 3\r" + hlfl);
    for (const auto& b : sink.boxes) {
        EXPECT_EQ(b.title, "Warning");
        EXPECT_EQ(b.icon, 4);
        EXPECT_EQ(b.buttons, 0);
    }
    EXPECT_TRUE(s.case_at(1).calc_warning);
    EXPECT_FALSE(s.case_at(2).calc_warning);
    EXPECT_TRUE(s.case_at(3).calc_warning);
    EXPECT_GT(s.case_at(1).pd_per_m, 0.0);
}

TEST_F(billet_schultes, HoldUpOutOfRangeIsResetAndWarnedOnce)
{
    add_out_of_range_case(24.024);
    rate(rating_method::billet_schultes, 1);
    const std::string range =
        warning_text("B&S calculations : ", "HLFL outside allowable range ", "reset to 0.67*voidage");
    int shown = 0;
    for (const auto& b : sink.boxes)
        shown += b.text == range ? 1 : 0;
    EXPECT_EQ(shown, 1);
    EXPECT_TRUE(s.case_at(1).calc_warning);
}

// The flood hold-up that leaves the range is replaced by the value its warning
// names, 0.67 times the voidage. With a liquid of 300 cP the hold-up iteration
// ends at or above the voidage in every step, so the reset value is the result.
TEST_F(billet_schultes, HoldUpOutOfRangeIsResetToTheValueItsWarningNames)
{
    case_record& c = add_out_of_range_case(300.0);
    const bs_properties p = pall();
    const double l_over_g = c.liquid_mass_rate / c.vapour_mass_rate;
    const double psi = l_over_g * std::sqrt(c.vapour_density / c.liquid_density);
    const double lambda = l_over_g * (c.vapour_density / c.liquid_density);
    s.scratch.warned_hlfl_range = false;
    const bs_flood_point fp = bs_flood_point_of(s, p, psi, lambda, 1.0, bs_chart_prefix);
    ASSERT_TRUE(s.scratch.warned_hlfl_range);
    EXPECT_DOUBLE_EQ(fp.hlfl, 0.67 * p.eps);
}

TEST_F(billet_schultes, PointModelWarnsWithTheCallersPrefixWhileItsFlagIsClear)
{
    add_case(basis_diameter, 0.6);
    const bs_properties p = pall();
    const double nan = std::nan("");
    s.scratch.clear_iteration_warnings();
    // A start value that is not a number never meets the tolerance.
    bs_loading_point_of(s, p, 0.3, 0.01, nan, bs_chart_prefix);
    bs_flood_point_of(s, p, 0.3, 0.01, nan, bs_chart_prefix);
    const std::string prefix = "B&S chart calculations : ";
    ASSERT_EQ(sink.boxes.size(), 3u);
    EXPECT_EQ(sink.boxes[0].text, warning_text(prefix, "failed to converge ", "in iteration for ULS"));
    EXPECT_EQ(sink.boxes[1].text, warning_text(prefix, "failed to converge ", "in iteration for HLFL"));
    EXPECT_EQ(sink.boxes[2].text, warning_text(prefix, "failed to converge ", "in iteration for UVFL"));
    EXPECT_TRUE(s.scratch.warned_uls);
    EXPECT_TRUE(s.scratch.warned_hlfl);
    EXPECT_TRUE(s.scratch.warned_uvfl);
    EXPECT_FALSE(s.scratch.warned_hlfl_range);

    // Flags already set: nothing more is shown.
    bs_loading_point_of(s, p, 0.3, 0.01, nan, bs_chart_prefix);
    bs_flood_point_of(s, p, 0.3, 0.01, nan, bs_chart_prefix);
    EXPECT_EQ(sink.boxes.size(), 3u);
}

// With a liquid of 15 cP the loading hold-up at a liquid velocity of 1 m/s lies
// above the voidage of these rings: the loading velocity of that step is
// negative, which is no answer, while the actual liquid velocity leads to one.
TEST_F(billet_schultes, LoadingIterationThatTurnsNegativeHasNotConverged)
{
    constexpr int pall_25 = 3;
    s.n_packings = 3;
    s.packing_slot(pall_25) = pall_25_metal();
    struct row {
        int basis;
        double set_value;
        bool uls_warning;
    };
    const std::vector<row> rows{
        {basis_diameter, 0.8, false},      // starts from the actual liquid velocity
        {basis_diameter, 1.2, false},      // the same, a wider column
        {basis_percent_flood, 50.0, true}, // starts from 1 m/s
        {basis_percent_flood, 70.0, true}, // the same
        {basis_pd_per_m, 1.0, true},       // starts from 1 m/s
        {basis_pd_per_m, 2.0, true},       // the same
    };
    // Without a loading point there is no pressure drop: on the % flood basis
    // the column and its fluxes stand; on the pressure drop basis the search
    // for the set value has nothing to go by, so no column stands either.
    const std::string flood_names = "PD/m, total bed PD, % loading";
    const std::string pd_names =
        "diameter, % flood, % loading, vapour mass flux, liquid mass flux, capacity parameter, column area";
    const std::string uls =
        warning_text("B&S calculations : ", "failed to converge ", "in iteration for ULS");
    for (const auto& r : rows) {
        SCOPED_TRACE("basis " + std::to_string(r.basis) + " set " + std::to_string(r.set_value));
        s.n_cases = 0;
        sink.boxes.clear();
        case_record& c = add_case(r.basis, r.set_value, "Viscous");
        c.packing = pall_25;
        c.liquid_viscosity = 15.0;
        rate(rating_method::billet_schultes, 1);
        const case_record& got = s.case_at(1);
        if (r.uls_warning) {
            // The loading point that is no number leaves what depends on it
            // without a number: those results show -1, the others stand.
            ASSERT_EQ(sink.boxes.size(), 2u);
            EXPECT_EQ(sink.boxes[0].text, uls);
            EXPECT_EQ(sink.boxes[0].title, "Warning");
            EXPECT_EQ(sink.boxes[1].title, "Warning");
            EXPECT_EQ(sink.boxes[1].text, cr_join({"B&S calculations : Result not computable: " +
                                                       (r.basis == basis_pd_per_m ? pd_names : flood_names),
                                                   "Shown as -1, the other results stand",
                                                   "   --------------  ", "Continuing calculation"}));
            EXPECT_TRUE(got.calc_warning);
            EXPECT_EQ(got.percent_loading, value_not_set);
            EXPECT_EQ(got.flow_parameter, flow_parameter_of(got));
            if (r.basis == basis_percent_flood) {
                EXPECT_EQ(got.percent_flood, r.set_value);
                EXPECT_EQ(got.pd_per_m, value_not_set);
                EXPECT_EQ(got.total_pd, value_not_set);
                EXPECT_GT(got.diameter, 0.0);
                EXPECT_NEAR(area_of_diameter(got.diameter), got.area, 1e-12 * got.area);
                EXPECT_EQ(got.vapour_mass_flux, got.vapour_mass_rate / got.area);
                EXPECT_EQ(got.liquid_mass_flux, got.liquid_mass_rate / got.area);
            } else {
                EXPECT_EQ(got.pd_per_m, r.set_value);
                EXPECT_EQ(got.total_pd, got.bed_height * r.set_value);
                EXPECT_EQ(got.diameter, diameter_not_set);
                EXPECT_EQ(got.percent_flood, value_not_set);
                EXPECT_EQ(got.vapour_mass_flux, value_not_set);
            }
        } else {
            EXPECT_TRUE(sink.boxes.empty());
            EXPECT_FALSE(got.calc_warning);
            EXPECT_GT(got.percent_loading, got.percent_flood);
            EXPECT_GT(got.pd_per_m, 0.0);
        }
    }

    // The point model itself: from 1 m/s the hold-up of the first step exceeds
    // the voidage; from the actual liquid velocity the iteration converges.
    const case_record& c = s.case_at(1);
    const bs_properties p = bs_properties_of(c, pall_25_metal());
    const double lambda = (p.rho_v / p.rho_l) * (c.liquid_mass_rate / c.vapour_mass_rate);
    const double psi = flow_parameter_of(c);
    ASSERT_GT(std::cbrt(12.0 / 9.81 * (p.mu_l / p.rho_l) * (p.a * p.a) * 1.0), p.eps);
    s.scratch.warned_uls = false;
    const double actual = c.liquid_mass_rate / (p.rho_l * area_of_diameter(0.8));
    const bs_loading_point lp = bs_loading_point_of(s, p, psi, lambda, actual, bs_rating_prefix);
    EXPECT_FALSE(s.scratch.warned_uls);
    EXPECT_GT(lp.uvs, 0.0);
    EXPECT_LT(lp.hs, p.eps);
    bs_loading_point_of(s, p, psi, lambda, 1.0, bs_rating_prefix);
    EXPECT_TRUE(s.scratch.warned_uls);
}

TEST_F(billet_schultes, WallFactorAndHoldUpRaiseThePressureDrop)
{
    add_case(basis_diameter, 0.6);
    const bs_properties p = pall();
    const bs_loading_point lp{0.03, 1.5};
    const bs_flood_point fp{2.5, 0.06};
    // A wider column (weaker wall effect) and more liquid both change the drop;
    // more gas raises it.
    const double base = bs_pressure_drop(p, 1.0, 0.005, 0.6, lp, fp);
    EXPECT_GT(base, 0.0);
    EXPECT_GT(bs_pressure_drop(p, 1.5, 0.005, 0.6, lp, fp), base);
    EXPECT_GT(bs_pressure_drop(p, 1.0, 0.01, 0.6, lp, fp), base);
    EXPECT_NE(bs_pressure_drop(p, 1.0, 0.005, 2.0, lp, fp), base);
}

} // namespace
} // namespace kyv::testing
