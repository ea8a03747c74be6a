// The Billet & Schultes model held to a published worked example and to the
// structure of its published constants.
//
// Sources:
// - SH: J. D. Seader, E. J. Henley, Separation Process Principles, 2nd ed., Wiley 2006,
//   Example 6.14 (25 mm metal Bialecki rings, air-water at 1 atm: loading point, dry and
//   irrigated pressure drop). Its numbers as transcribed in the worked-example tests of
//   DWSIM (ColumnInternalsTests, "BilletLoadingAndPressureDropReproduceSeaderExample614").
// - BS99: R. Billet, M. Schultes, Trans IChemE 77A (1999) 498-504, Table 2a: the constants
//   of 25 mm metal Bialecki rings, a 210.0 m2/m3, eps 0.956, CS 2.521, CFl 1.856, CP0 0.891;
//   and the loading and flood correlations with their change of exponent at psi = 0.4;
//   the dry and irrigated pressure drop with the wall factor and the hold-up above loading.
#include <cmath>
#include <string>
#include <utility>
#include <vector>

#include "tests/engine/engine_fixture.h"

namespace kyv::testing {
namespace {

// Example 6.14: air 1.182 kg/m3, 1.78e-5 Pa s; water 1000 kg/m3, 1.0e-3 Pa s;
// liquid to gas mass ratio 1361 / 515; column 0.325 m.
bs_properties bialecki_25_air_water()
{
    bs_properties p;
    p.rho_v = 1.182;
    p.rho_l = 1000.0;
    p.mu_v = 1.78e-5;
    p.mu_l = 1.0e-3;
    p.a = 210.0;
    p.eps = 0.956;
    p.cs = 2.521;
    p.cfl = 1.856;
    p.cp0 = 0.891;
    return p;
}

constexpr double liquid_to_gas = 1361.0 / 515.0;
constexpr double example_diameter = 0.325; // m

class reference_billet_schultes : public engine_test {
  protected:
    const bs_properties p = bialecki_25_air_water();
    const double psi = liquid_to_gas * std::sqrt(p.rho_v / p.rho_l);
    const double lambda = (p.rho_v / p.rho_l) * liquid_to_gas;
};

struct reference_row {
    const char* what;
    double got;
    double expected;
    double tolerance; // the example's own precision: half a unit of its last printed digit
};

void expect_rows(const std::vector<reference_row>& rows)
{
    for (const auto& r : rows)
        EXPECT_NEAR(r.got, r.expected, r.tolerance) << r.what;
}

TEST_F(reference_billet_schultes, WorkedExampleOfSeaderAndHenley)
{
    const bs_loading_point lp = bs_loading_point_of(s, p, psi, lambda, 1.0, bs_rating_prefix);
    const double ul_at_loading = lambda * lp.uvs;

    // The pressure-drop rows take the example's own operating point: gas at
    // 1.46 m/s, liquid at 0.00457 m/s, and (irrigated) its hold-up of 0.044.
    // A hold-up equal at the loading and the flood point makes hL that hold-up;
    // a vanishing one with no liquid gives the dry bed.
    const bs_loading_point dry_lp{1e-12, 1.46};
    const bs_flood_point dry_fp{2.09, 1e-12};
    const double dry = bs_pressure_drop(p, 1.46, 0.0, example_diameter, dry_lp, dry_fp);
    const bs_loading_point wet_lp{0.044, 1.46};
    const bs_flood_point wet_fp{2.09, 0.044};
    const double wet = bs_pressure_drop(p, 1.46, 0.00457, example_diameter, wet_lp, wet_fp);

    expect_rows({
        {"SH Ex. 6.14: gas velocity at the loading point [m/s]", lp.uvs, 1.46, 0.005},
        {"SH Ex. 6.14: liquid velocity at the loading point [m/s]", ul_at_loading, 0.00457, 0.000005},
        {"SH Ex. 6.14: dry pressure drop [Pa/m]", dry, 281.0, 0.5},
        {"SH Ex. 6.14: irrigated pressure drop at hold-up 0.044 [Pa/m]", wet, 331.0, 0.5},
    });
    EXPECT_TRUE(sink.boxes.empty());
}

// The loading and flood points solve BS99's equations as the paper prints them:
//   loading: uV,S = sqrt(g / psiS) [eps / a^(1/6) - a^(1/2) (12 muL uL,S / (g rhoL))^(1/3)]
//                   (12 muL uL,S / (g rhoL))^(1/6) (rhoL / rhoV)^(1/2),
//            psiS = g / CS^2 [psi (muL/muV)^0.4]^(-2 nS), nS = -0.326, uL,S = lambda uV,S;
//   flood:   hL,Fl^3 (3 hL,Fl - eps) = 6 / g a^2 eps muL / rhoL lambda uV,Fl,
//            uV,Fl = sqrt(2 g / psiFl) (eps - hL,Fl)^(3/2) / eps^(1/2) (hL,Fl / a)^(1/2)
//                    (rhoL / rhoV)^(1/2),  psiFl = g / CFl^2 [psi (muL/muV)^0.2]^(-2 nFl),
//            nFl = -0.194 (psi <= 0.4). The residuals are bounded by the 1e-6 iteration tolerance.
TEST_F(reference_billet_schultes, LoadingAndFloodPointsSolveThePublishedEquations)
{
    constexpr double g = 9.81;
    for (const double lam : {0.0005, 0.0031, 0.01}) {
        SCOPED_TRACE("lambda " + std::to_string(lam));
        const double flow = lam * std::sqrt(p.rho_l / p.rho_v); // psi = lambda sqrt(rhoL / rhoV)
        const double visc = p.mu_l / p.mu_v;
        const bs_loading_point lp = bs_loading_point_of(s, p, flow, lam, 1.0, bs_rating_prefix);
        const bs_flood_point fp = bs_flood_point_of(s, p, flow, lam, 1.0, bs_rating_prefix);

        const double psi_s = g / (p.cs * p.cs) * std::pow(flow * std::pow(visc, 0.4), 2.0 * 0.326);
        const double film = 12.0 * p.mu_l * (lam * lp.uvs) / (g * p.rho_l);
        const double uvs = std::sqrt(g / psi_s) *
                           (p.eps / std::pow(p.a, 1.0 / 6.0) - std::sqrt(p.a) * std::cbrt(film)) *
                           std::pow(film, 1.0 / 6.0) * std::sqrt(p.rho_l / p.rho_v);
        EXPECT_NEAR(lp.uvs, uvs, 1e-5 * uvs);

        const double h = fp.hlfl;
        const double lhs = h * h * h * (3.0 * h - p.eps);
        const double rhs = 6.0 / g * p.a * p.a * p.eps * p.mu_l / p.rho_l * lam * fp.uvfl;
        EXPECT_NEAR(lhs, rhs, 1e-5 * rhs);
        const double psi_fl = g / (p.cfl * p.cfl) * std::pow(flow * std::pow(visc, 0.2), 2.0 * 0.194);
        const double uvfl = std::sqrt(2.0 * g / psi_fl) * std::pow(p.eps - h, 1.5) / std::sqrt(p.eps) *
                            std::sqrt(h / p.a) * std::sqrt(p.rho_l / p.rho_v);
        EXPECT_NEAR(fp.uvfl, uvfl, 1e-5 * uvfl);
    }
    EXPECT_TRUE(sink.boxes.empty());
}

// BS99's pressure drop as the paper prints it, for a bed whose hold-up is hL:
//   dp/H = psiL a / (eps - hL)^3 FV^2 / 2 / K,  FV = uV sqrt(rhoV),
//   psiL = CP (64 / ReV + 1.8 / ReV^0.08) ((eps - hL) / eps)^1.5 (hL / hS)^0.3 exp(C1 FrL^0.5),
//   C1 = 13300 / a^(3/2),  FrL = uL^2 a / g,  ReV = uV dP rhoV K / ((1 - eps) muV),
//   dP = 6 (1 - eps) / a,  1 / K = 1 + (2/3) (1 / (1 - eps)) dP / dS,
//   hL = hS + (hFl - hS) (uV / uV,Fl)^13 between the loading and the flood point.
// The dry bed (hL -> 0, uL = 0) leaves dp0/H = CP (64/ReV + 1.8/ReV^0.08) a / eps^3 FV^2 / 2 / K.
// The hold-ups here are set, not solved, so each factor shows on its own.
TEST_F(reference_billet_schultes, PressureDropFollowsThePublishedEquations)
{
    constexpr double g = 9.81;
    constexpr double tiny = 1e-12; // a hold-up that leaves the bed dry to 1e-11
    const auto dry_drop = [&](double uv, double d) {
        const double dp = 6.0 * (1.0 - p.eps) / p.a;
        const double k = 1.0 / (1.0 + 2.0 / 3.0 / (1.0 - p.eps) * dp / d);
        const double re = uv * dp * p.rho_v * k / ((1.0 - p.eps) * p.mu_v);
        const double psi0 = p.cp0 * (64.0 / re + 1.8 / std::pow(re, 0.08));
        return psi0 * p.a / std::pow(p.eps, 3) * (uv * uv * p.rho_v) / 2.0 / k;
    };
    // From Reynolds numbers of 16 to 19, where 64/ReV is more than half of psi0, to 5600.
    for (const double uv : {0.01, 0.3, 1.46, 3.0}) {
        for (const double d : {0.1, 0.325, 2.0}) {
            SCOPED_TRACE("uV " + std::to_string(uv) + " dS " + std::to_string(d));
            const double dry = dry_drop(uv, d);
            const double got = bs_pressure_drop(p, uv, 0.0, d, {tiny, 1.0}, {10.0, tiny});
            EXPECT_NEAR(got, dry, 1e-10 * dry);

            // Below the loading point (hL = hS): dp / dp0 = (eps / (eps - hL))^1.5 exp(C1 FrL^0.5).
            for (const double hl : {0.02, 0.044, 0.12}) {
                for (const double ul : {0.001, 0.00457, 0.02}) {
                    const double wet = bs_pressure_drop(p, uv, ul, d, {hl, 1.0}, {10.0, hl});
                    const double ratio =
                        std::pow(p.eps / (p.eps - hl), 1.5) *
                        std::exp(13300.0 / std::pow(p.a, 1.5) * std::sqrt(ul * ul * p.a / g));
                    EXPECT_NEAR(wet / dry, ratio, 1e-10 * ratio) << "hL " << hl << " uL " << ul;
                }
            }
        }
    }

    // Above the loading point: at uV / uV,Fl = 2^(-1/13) the hold-up lies halfway
    // from hS to hFl, so the drop equals that of a bed at the halfway hold-up with
    // the same hS; a bed whose hS is that hold-up too differs by (hL / hS)^0.3 alone.
    const double d = example_diameter;
    const double ul = 0.00457;
    const double uvfl = 2.09;
    const double uv = uvfl * std::pow(2.0, -1.0 / 13.0);
    for (const auto& [hs, hfl] : {std::pair{0.044, 0.2}, std::pair{0.03, 0.35}}) {
        SCOPED_TRACE("hS " + std::to_string(hs) + " hFl " + std::to_string(hfl));
        const double half = (hs + hfl) / 2.0;
        const double between = bs_pressure_drop(p, uv, ul, d, {hs, 1.0}, {uvfl, hfl});
        const double at_half = bs_pressure_drop(p, uv, ul, d, {hs, 1.0}, {uv, half});
        EXPECT_NEAR(between, at_half, 1e-10 * at_half);
        const double loaded_at_half = bs_pressure_drop(p, uv, ul, d, {half, 1.0}, {uv, half});
        EXPECT_NEAR(at_half / loaded_at_half, std::pow(half / hs, 0.3), 1e-10);
    }
}

// BS99 chose the constants of the high-flow branch so that the loading and
// flood correlations meet at psi = 0.4: 0.695 = 0.4^(0.723 - 0.326) and
// 0.1588 = 0.4 x (0.723 - 0.326); 0.6244 = 0.4^(0.708 - 0.194) and
// 0.1028 = 0.2 x (0.708 - 0.194). Printed to three or four figures, they leave
// a step below 1e-4 (0.695 / 0.4^0.397 = 1.00002, 0.6244 / 0.4^0.514 = 1.00006).
TEST_F(reference_billet_schultes, LoadingAndFloodPointsMeetAtFlowParameterPointFour)
{
    const double at = 0.4;
    const double above = std::nextafter(at, 1.0);
    // Viscosity ratios of water and of a liquid five times as viscous to air:
    // the viscosity factors of the high branch cancel only with the right exponents.
    for (const double mu_l : {1.0e-3, 5.0e-3}) {
        bs_properties q = p;
        q.mu_l = mu_l;
        for (const double lam : {0.003, 0.03}) {
            SCOPED_TRACE("muL " + std::to_string(mu_l) + " lambda " + std::to_string(lam));
            // From 1 m/s the viscous liquid's hold-up would exceed the voidage: start low.
            const bs_loading_point low_lp = bs_loading_point_of(s, q, at, lam, 1e-3, bs_rating_prefix);
            const bs_loading_point high_lp = bs_loading_point_of(s, q, above, lam, 1e-3, bs_rating_prefix);
            const bs_flood_point low_fp = bs_flood_point_of(s, q, at, lam, 1.0, bs_rating_prefix);
            const bs_flood_point high_fp = bs_flood_point_of(s, q, above, lam, 1.0, bs_rating_prefix);
            EXPECT_NEAR(high_lp.uvs, low_lp.uvs, 1e-4 * low_lp.uvs);
            EXPECT_NEAR(high_fp.uvfl, low_fp.uvfl, 1e-4 * low_fp.uvfl);
            EXPECT_NEAR(high_fp.hlfl, low_fp.hlfl, 1e-4 * low_fp.hlfl);
        }
    }
    EXPECT_TRUE(sink.boxes.empty());
}

} // namespace
} // namespace kyv::testing
