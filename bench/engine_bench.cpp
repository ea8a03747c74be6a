// Time of one rating by each method on each basis, on the sample rating of
// bench_cases.h.
#include <benchmark/benchmark.h>

#include "bench/bench_cases.h"
#include "engine/fp_env.h"
#include "engine/method_words.h"
#include "engine/methods.h"
#include "engine/solve.h"

namespace {

void rate_one(benchmark::State& state)
{
    const kyv::rating_method method = kyv::bench::method_of_arg(state.range(0));
    const int basis = static_cast<int>(state.range(1));
    kyv::enable_flush_to_zero();
    kyv::column_state s;
    kyv::bench::counting_sink sink;
    s.messages = &sink;
    s.n_packings = kyv::bench::pall_slot;
    s.packing_slot(kyv::bench::pall_slot) = kyv::bench::pall_50_metal();
    s.n_cases = 1;
    const kyv::case_record start = kyv::bench::air_water(basis);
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
