#pragma once
// A column state with a sample packing table, a recorded message sink and a
// helper to rate one case by any method.
#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "engine/billet_schultes.h"
#include "engine/gpdc.h"
#include "engine/kg_strigle.h"
#include "engine/solve.h"
#include "engine/state.h"
#include "engine/update.h"
#include "tests/support/recording_sink.h"

namespace kyv::testing {

// Metal Pall rings usable by every method, of the size and constants given:
// packing factor [1/ft], then a [m2/m3], eps, CS, CFl, CP0 of Billet & Schultes.
inline packing_record metal_pall_rings(const char* size, double fp, const std::array<double, 5>& bs)
{
    packing_record p;
    p.description = "Pall rings";
    p.material = "metal";
    p.size = size;
    p.usable = {'Y', 'Y', 'Y'};
    p.packing_factor = fp;
    p.surface_area = bs[0];
    p.voidage = bs[1];
    p.cs = bs[2];
    p.cfl = bs[3];
    p.cpo = bs[4];
    return p;
}

// 50 mm (2 in) metal Pall rings, row 7 of the shared packing table:
// Fp 27 1/ft (Seader & Henley Table 6.8, Perry 7th ed. Sec. 14, classic packing-factor table);
// a 112.6 m2/m3, eps 0.951, CS 2.725, CFl 1.580, CP0 0.763 (Billet & Schultes 1999, Table 2a).
inline packing_record pall_50_metal()
{
    return metal_pall_rings("50 mm (2 in)", 27.0, {112.6, 0.951, 2.725, 1.580, 0.763});
}

// 25 mm (1 in) metal Pall rings, row 5 of the shared packing table: Fp 56 1/ft (same
// sources); a 223.5 m2/m3, eps 0.954, CS 2.627, CFl 2.083, CP0 0.957 (Billet & Schultes 1999).
inline packing_record pall_25_metal()
{
    return metal_pall_rings("25 mm (1 in)", 56.0, {223.5, 0.954, 2.627, 2.083, 0.957});
}

// The same rings as a packing usable by Billet & Schultes only: no packing factor.
inline packing_record pall_50_without_fp()
{
    packing_record p = pall_50_metal();
    p.usable = {'N', 'Y', 'N'};
    p.packing_factor = -1.0;
    return p;
}

// A viscous liquid whose Billet & Schultes flood hold-up iteration oscillates
// past 20 steps on these rings (rates in kg/s).
inline void set_oscillating_holdup_phases(case_record& c)
{
    c.vapour_mass_rate = 2.19809;
    c.liquid_mass_rate = 18.0908;
    c.vapour_density = 12.5518;
    c.liquid_density = 1187.15;
    c.liquid_viscosity = 24.4857;
    c.vapour_viscosity = 0.0268261;
}

inline constexpr int pall_50 = 1;
inline constexpr int pall_50_no_fp = 2;

class engine_test : public ::testing::Test {
  protected:
    engine_test()
    {
        set_start_defaults(s);
        s.messages = &sink;
        s.n_packings = 2;
        s.packing_slot(pall_50) = pall_50_metal();
        s.packing_slot(pall_50_no_fp) = pall_50_without_fp();
        s.case_at(0).packing = pall_50;
        s.n_cases = 0;
    }

    // Air-water case: 2000 kg/hr of air against 20000 kg/hr of water, bed 3 m, as
    // Update leaves it before a Solve.
    case_record& add_case(int basis, double set_value, const std::string& name = "Air water")
    {
        s.n_cases += 1;
        case_record& c = s.case_at(s.n_cases);
        c = s.case_at(0);
        c.case_name = name;
        set_phases(c, 2000.0, 20000.0, air_water);
        c.bed_height = 3.0;
        c.basis = basis;
        set_basis_value(c, set_value);
        prepare_case_for_solve(c);
        return c;
    }

    static void set_basis_value(case_record& c, double v)
    {
        if (c.basis == basis_diameter) c.diameter = v;
        if (c.basis == basis_percent_flood) c.percent_flood = v;
        if (c.basis == basis_pd_per_m) c.pd_per_m = v;
    }

    // Re-prepares case n as Update would and rates it by a method.
    void rate(rating_method method, int case_no)
    {
        s.method = method;
        prepare_case_for_solve(s.case_at(case_no));
        rate_case(s, method, case_no);
    }

    column_state s;
    recording_sink sink;
};

// Sets the flows so that (L/G) sqrt(rhoV/rhoL) is exactly flv: sqrt(1/1024) is 1/32.
inline void set_exact_flow_parameter(case_record& c, double flv)
{
    c.vapour_mass_rate = 1.0;
    c.vapour_density = 1.0;
    c.liquid_density = 1024.0;
    c.liquid_mass_rate = flv * 32.0;
}

inline const char* method_label(rating_method m)
{
    return m == rating_method::gpdc ? "GPDC" : m == rating_method::billet_schultes ? "B&S" : "KG-Strigle";
}

} // namespace kyv::testing
