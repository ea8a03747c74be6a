// Time of one rating by each method on each basis: 50 mm metal Pall rings
// (Fp 27 1/ft; a 112.6 m2/m3, eps 0.951, CS 2.725, CFl 1.580, CP0 0.763),
// air and water at 2000 and 20000 kg/hr.
#include <benchmark/benchmark.h>

#include "engine/fp_env.h"
#include "engine/solve.h"
#include "engine/state.h"
#include "engine/update.h"

namespace {

class counting_sink : public kyv::message_sink {
  public:
    int show(const kyv::message_box&) override { return ++shown, 1; }
    int shown = 0;
};

kyv::case_record air_water(int basis)
{
    kyv::case_record c = kyv::template_case_defaults();
    c.vapour_mass_rate = 2000.0 / 3600.0;
    c.vapour_density = 1.2;
    c.vapour_viscosity = 0.018;
    c.liquid_mass_rate = 20000.0 / 3600.0;
    c.liquid_density = 1000.0;
    c.liquid_viscosity = 1.0;
    c.bed_height = 3.0;
    c.packing = 1;
    c.basis = basis;
    c.diameter = 0.6;
    c.percent_flood = 70.0;
    c.pd_per_m = 2.0;
    kyv::prepare_case_for_solve(c);
    return c;
}

void rate_one(benchmark::State& state)
{
    const int method = static_cast<int>(state.range(0));
    const int basis = static_cast<int>(state.range(1));
    kyv::enable_flush_to_zero();
    kyv::column_state s;
    counting_sink sink;
    s.messages = &sink;
    s.n_packings = 1;
    kyv::packing_record& p = s.packing_slot(1);
    p.packing_factor = 27.0;
    p.surface_area = 112.6;
    p.voidage = 0.951;
    p.cs = 2.725;
    p.cfl = 1.580;
    p.cpo = 0.763;
    s.n_cases = 1;
    const kyv::case_record start = air_water(basis);
    for (auto _ : state) {
        s.case_table[1] = start;
        kyv::rate_case(s, method, 1);
        benchmark::DoNotOptimize(s.case_table[1]);
    }
    if (sink.shown != 0 || !(s.case_table[1].area > 0.0))
        state.SkipWithError("the sample case was not rated");
    state.SetLabel(kyv::method_name(method).trimmed() + ", " + kyv::basis_name(basis).trimmed());
}

BENCHMARK(rate_one)->ArgsProduct({{1, 2, 3}, {1, 2, 3}})->ArgNames({"method", "basis"});

} // namespace

BENCHMARK_MAIN();
