// Building one chart's data (mass-flux form) for a typical case by each method:
// the work done between the Plot command and the first drawing.
#include <benchmark/benchmark.h>

#include "charts/chart_builder.h"
#include "engine/fp_env.h"
#include "engine/solve.h"
#include "tests/charts/chart_fixture.h"

namespace {

using namespace kyv;

// Counts the warnings instead of showing them.
class counting_sink : public message_sink {
  public:
    int show(const message_box&) override
    {
        ++count;
        return 1;
    }
    int count = 0;
};

void build_mass_flux_chart(benchmark::State& state)
{
    enable_flush_to_zero();
    const int method = static_cast<int>(state.range(0));
    column_state core = charts::fixture::typical_column(method);
    counting_sink sink;
    core.messages = &sink;
    solve_cases(core);
    charts::chart_state chart;
    chart.plot_case = 1;
    chart.chart_mass_flux = 1;
    for (auto _ : state) {
        const charts::chart_fill outcome = charts::fill_chart_data(core, chart);
        benchmark::DoNotOptimize(outcome);
        benchmark::DoNotOptimize(chart.data.left_y.data());
    }
    if (sink.count > 0) state.SetLabel("warnings shown");
}

} // namespace

BENCHMARK(build_mass_flux_chart)
    ->Arg(method_gpdc)
    ->Arg(method_billet_schultes)
    ->Arg(method_kg_strigle)
    ->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
