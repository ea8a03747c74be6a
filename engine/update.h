#pragma once
// Numeric part of Update, run on a case after the form has stored its inputs.
#include "engine/records.h"

namespace kyv {

// The results that a new packing or basis makes stale: pressure drops, loading
// and mass fluxes. A picker clears these alone: the capacity parameter stays
// on the form until the next Update, and the quantity that the new basis sets
// is taken from the last results, not marked open.
void clear_stale_results(case_record& c);

// Update's clearing: marks the quantities that the basis leaves open as not
// set and clears the stale results and the capacity parameter; a rating that
// refuses the set value leaves the case so too.
void clear_open_results(case_record& c);

// Marks the quantities that the basis leaves open as not set, clears the
// results and recomputes the flow parameter.
void prepare_case_for_solve(case_record& c);

// The volume rates of the two phases [m3/hr] from their mass rates and
// densities; a phase that gives no finite rate (a density of 0) has it not set.
void compute_volume_rates(case_record& c);

} // namespace kyv
