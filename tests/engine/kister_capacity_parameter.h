#pragma once
// The capacity parameter of the generalised pressure-drop correlation as the
// literature defines it, in its own units (Kister, Scherffius, Afshar, Abkar,
// "Realistically predict capacity and pressure drop for packed columns",
// Chem. Eng. Progress, July 2007, eqs. 1 and 2):
//   CP = CS Fp^0.5 nu^0.05,  CS = uS [rhoG / (rhoL - rhoG)]^0.5 [ft/s],
// Fp in 1/ft, nu in cSt = cP / (g/cm3), "not by the liquid density in English units".
#include <cmath>

#include "engine/records.h"

namespace kyv::testing {

inline constexpr double metres_per_foot = 0.3048; // exact

// CP [ft^0.5/s] of a case's gas load in a column of cross-section area [m2].
inline double kister_capacity_parameter(const case_record& c, double fp, double area)
{
    const double us = c.vapour_mass_rate / (c.vapour_density * area) / metres_per_foot; // ft/s
    const double cs = us * std::sqrt(c.vapour_density / (c.liquid_density - c.vapour_density));
    const double nu = c.liquid_viscosity / (c.liquid_density / 1000.0); // cSt
    return cs * std::sqrt(fp) * std::pow(nu, 0.05);
}

} // namespace kyv::testing
