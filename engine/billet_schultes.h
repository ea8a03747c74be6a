#pragma once
// Billet & Schultes model of a packed column: loading point, flood point,
// operating hold-up and pressure drop, and the rating of a case by it.
// The point model is shared with the chart point search, which passes its own
// message prefix and start values and shares the warned flags of the scratch.
#include <string_view>

#include "engine/flow_range.h"
#include "engine/records.h"
#include "engine/state.h"

namespace kyv {

// The flow parameters of the rating and the chart.
inline constexpr flow_range billet_schultes_flow{.low = 0.008, .high = 2.7};

// Prefixes of the iteration warnings: the rating's and the chart's.
inline constexpr std::string_view bs_rating_prefix = "B&S calculations : ";
inline constexpr std::string_view bs_chart_prefix = "B&S chart calculations : ";

// Phase properties and packing constants of one point, in the units of the model.
struct bs_properties {
    double rho_v = 0.0; // vapour density [kg/m3]
    double rho_l = 0.0; // liquid density [kg/m3]
    double mu_v = 0.0;  // vapour viscosity [Pa s]
    double mu_l = 0.0;  // liquid viscosity [Pa s]
    double a = 0.0;     // specific surface area [m2/m3]
    double eps = 0.0;   // voidage [-]
    double cs = 0.0;    // loading constant
    double cfl = 0.0;   // flooding constant
    double cp0 = 0.0;   // pressure-drop constant
};

// Properties of a case (viscosities cP -> Pa s) with the constants of its packing.
bs_properties bs_properties_of(const case_record& c, const packing_record& p);

struct bs_loading_point {
    double hs = 0.0;  // liquid hold-up at the loading point [-]
    double uvs = 0.0; // gas superficial velocity at the loading point [m/s]
};

struct bs_flood_point {
    double uvfl = 0.0; // gas superficial velocity at the flood point [m/s]
    double hlfl = 0.0; // liquid hold-up at the flood point [-]
};

// What the point model needs of the packing and the phase properties alone,
// whatever the flows: worked out once per rating or chart and shared by every
// trial of a search. Each value is the same expression, in the same order of
// operations, that a trial would evaluate, so sharing it changes no bit.
struct bs_invariants {
    bs_properties p;
    double visc_ratio = 0.0;    // muL/muV
    double rho_ratio = 0.0;     // rhoV/rhoL
    double loading_visc = 0.0;  // (muL/muV)^0.4
    double flood_visc = 0.0;    // (muL/muV)^0.2
    double cs_high = 0.0;       // CS' above a flow parameter of 0.4
    double cfl_high = 0.0;      // CFl' above a flow parameter of 0.4
    double holdup_factor = 0.0; // 12/g (muL/rhoL) a^2 of the loading hold-up
    double dp = 0.0;            // particle diameter [m]
    double wall_coef = 0.0;     // (2/3)/(1 - eps) dp of the wall factor
    double re_divisor = 0.0;    // (1 - eps) muV of the gas Reynolds number
    double froude_coef = 0.0;   // 13300 / a^1.5 of the liquid term
    double sqrt_rho_v = 0.0;    // sqrt(rhoV)
};

bs_invariants bs_invariants_of(const bs_properties& p);

// Terms of the operating column that stay put while only the gas load varies:
// the wall factor of diameter d [m] and the liquid term of velocity ul [m/s].
struct bs_column_terms {
    double k = 0.0;           // wall factor
    double liquid_term = 0.0; // exp(13300 / a^1.5 sqrt(FrL))
};

bs_column_terms bs_column_terms_of(const bs_invariants& v, double ul, double d);

// Loading point at flow parameter psi and velocity ratio lambda = (rhoV/rhoL)(L/G),
// iterating on the liquid loading velocity from uls_start [m/s]. A failed
// iteration warns once, while s.scratch.warned_uls is 0, with the prefix given.
bs_loading_point bs_loading_point_of(column_state& s, const bs_properties& p, double psi, double lambda,
                                     double uls_start, std::string_view prefix);

// Flood point, iterating on the flood velocity from uvfl_start [m/s] around the
// flood hold-up iteration. Warns through warned_hlfl, warned_hlfl_range, warned_uvfl.
bs_flood_point bs_flood_point_of(column_state& s, const bs_properties& p, double psi, double lambda,
                                 double uvfl_start, std::string_view prefix);

struct bs_points {
    bs_loading_point loading;
    bs_flood_point flood;
};

// Both points at once, as the two calls above give them, with the same
// warnings in the same order. The two iterations do not depend on each other:
// one loop advances both, so that the processor overlaps their latencies.
bs_points bs_points_of(column_state& s, const bs_invariants& v, double psi, double lambda, double uls_start,
                       double uvfl_start, std::string_view prefix);

// Pressure drop per metre [Pa/m] of the operating point with gas and liquid
// superficial velocities uv, ul [m/s] in a column of diameter d [m].
double bs_pressure_drop(const bs_properties& p, double uv, double ul, double d, const bs_loading_point& lp,
                        const bs_flood_point& fp);

// The same at gas velocity uv in the column whose terms are given.
double bs_pressure_drop(const bs_invariants& v, const bs_column_terms& column, double uv,
                        const bs_loading_point& lp, const bs_flood_point& fp);

// Rates case case_no of s.case_table by the Billet & Schultes method.
void rate_billet_schultes(column_state& s, int case_no);

} // namespace kyv
