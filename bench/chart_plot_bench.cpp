// Plot to first paint: the running program, offscreen, from its Plot command
// to the end of the chart window's first paint, for the sample chart of
// bench_cases.h by each method (mass-flux form). The chart window's own loop
// waits on the kit; when nothing is left to deliver it calls the idle hook,
// which stops the clock once the chart's canvas has been painted and closes
// the window, so that the Plot command returns.
#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QEvent>
#include <QWidget>
#include <chrono>

#include "app/data_form.h"
#include "app/main_program.h"
#include "app/resources/resource_ids.h"
#include "bench/bench_cases.h"
#include "bench/offscreen_program.h"
#include "engine/solve.h"
#include "kit/kit.h"
#include "kit/kit_window.h"

namespace {

using namespace kyv;
using clock_type = std::chrono::steady_clock;

// Notes the first paint of a chart canvas: the main window shows its form,
// never its canvas.
class paint_watch : public QObject {
  public:
    bool painted = false;

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Paint && dynamic_cast<kit::graphics_canvas*>(watched) != nullptr)
            painted = true;
        return false;
    }
};

// The program with the sample case as case 1, solved: what a user has on
// screen before choosing Plot.
class running_program : public bench::offscreen_program {
  public:
    explicit running_program(rating_method method) : offscreen_program("kyv_plot_bench")
    {
        const column_state sample = bench::chart_column(method);
        state.core.n_packings = sample.n_packings;
        state.core.packings = sample.packings;
        state.core.n_cases = 1;
        state.core.case_at(1) = sample.case_at(1);
        state.core.method = method;
        app::show_cases(state, kit);
        solve_cases(state.core);
        state.results_valid = 1;
        QCoreApplication::instance()->installEventFilter(&watch);
    }
    ~running_program() { QCoreApplication::instance()->removeEventFilter(&watch); }

    paint_watch watch;
};

void plot_to_first_paint(benchmark::State& state)
{
    bench::prepare_offscreen_process();
    const rating_method method = bench::method_of_arg(state.range(0));
    running_program program(method);
    clock_type::time_point painted_at;
    int idle_turns = 0;
    program.kit.set_idle_hook([&](kit::window_kit& k) {
        if (!program.watch.painted && ++idle_turns < 1000) return true; // let Qt deliver the paint
        painted_at = clock_type::now();
        k.push_event(kit::event_close_request, kit::window_message{k.current_window()});
        return true;
    });
    for (auto _ : state) {
        program.watch.painted = false;
        idle_turns = 0;
        program.kit.push_event(kit::event_command, kit::window_message{0, app::ids::cmd_plot_case_1});
        const clock_type::time_point plotted_at = clock_type::now();
        app::main_loop_turn(program.state, program.kit); // returns when the chart window has closed
        if (!program.watch.painted) {
            state.SkipWithError("the chart window was not painted");
            break;
        }
        state.SetIterationTime(std::chrono::duration<double>(painted_at - plotted_at).count());
    }
    state.SetLabel(method_name(method).trimmed());
}

} // namespace

BENCHMARK(plot_to_first_paint)
    ->Arg(bench::method_arg(rating_method::gpdc))
    ->Arg(bench::method_arg(rating_method::billet_schultes))
    ->Arg(bench::method_arg(rating_method::kg_strigle))
    ->ArgName("method")
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
