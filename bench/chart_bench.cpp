// Building one chart's data for the sample chart of bench_cases.h by each
// method and in each form it has: the work done between the Plot command and
// the first drawing.
#include <benchmark/benchmark.h>

#include "bench/bench_cases.h"
#include "charts/chart_builder.h"
#include "engine/fp_env.h"
#include "engine/methods.h"
#include "engine/solve.h"

namespace {

using namespace kyv;

void build_chart(benchmark::State& state)
{
    enable_flush_to_zero();
    const rating_method method = bench::method_of_arg(state.range(0));
    const int mass_flux = static_cast<int>(state.range(1));
    column_state core = bench::chart_column(method);
    bench::counting_sink sink;
    core.messages = &sink;
    solve_cases(core);
    charts::chart_state chart;
    chart.plot_case = 1;
    chart.chart_mass_flux = mass_flux;
    charts::chart_fill outcome = charts::chart_fill::no_chart;
    for (auto _ : state) {
        outcome = charts::fill_chart_data(core, chart);
        benchmark::DoNotOptimize(outcome);
        benchmark::DoNotOptimize(chart.data.left_y.data());
    }
    if (outcome != charts::chart_fill::complete || sink.shown != 0)
        state.SkipWithError("the sample chart was not built without warnings");
    state.SetLabel(method_name(method).trimmed() + (mass_flux != 0 ? ", mass fluxes" : ", capacity"));
}

} // namespace

// Billet & Schultes has no capacity-parameter form.
BENCHMARK(build_chart)
    ->Args({bench::method_arg(rating_method::gpdc), 1})
    ->Args({bench::method_arg(rating_method::billet_schultes), 1})
    ->Args({bench::method_arg(rating_method::kg_strigle), 1})
    ->Args({bench::method_arg(rating_method::gpdc), 0})
    ->Args({bench::method_arg(rating_method::kg_strigle), 0})
    ->ArgNames({"method", "mass_flux"})
    ->Unit(benchmark::kMicrosecond);

BENCHMARK_MAIN();
