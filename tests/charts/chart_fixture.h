#pragma once
// A typical column for chart tests and the benchmark: air-water-like flows in
// a 1 m column of 50 mm metal Pall rings.
#include "charts/chart_state.h"
#include "engine/state.h"
#include "tests/engine/engine_fixture.h"

namespace kyv::charts::fixture {

inline constexpr int pall_ring_slot = 7;

// Case 1: 6000 kg/hr of air-like gas against 15000 kg/hr of water, diameter set.
inline column_state typical_column(int method)
{
    column_state s;
    set_start_defaults(s);
    s.n_packings = pall_ring_slot;
    s.packing_slot(pall_ring_slot) = kyv::testing::pall_50_metal();
    case_record& c = s.case_at(1);
    c.vapour_mass_rate = 6000.0 / 3600.0;
    c.vapour_density = 1.2;
    c.vapour_viscosity = 0.018;
    c.liquid_mass_rate = 15000.0 / 3600.0;
    c.liquid_density = 1000.0;
    c.liquid_viscosity = 1.0;
    c.diameter = 1.0;
    c.basis = basis_diameter;
    c.packing = pall_ring_slot;
    c.flow_parameter = flow_parameter_of(c);
    s.method = method;
    return s;
}

} // namespace kyv::charts::fixture
