// The data form's cost with four cases, offscreen: a redisplay of the solved
// cases (what every command ends with), and the Update and Solve commands
// through the main loop (each reads the form and shows it again).
#include <benchmark/benchmark.h>

#include <stdexcept>

#include "app/data_form.h"
#include "app/main_program.h"
#include "app/resources/resource_ids.h"
#include "bench/offscreen_program.h"
#include "kit/kit.h"

namespace {

using namespace kyv;

// The program with four cases (the start-up case and three copies of it at
// other liquid rates), solved.
class running_program : public bench::offscreen_program {
  public:
    running_program() : offscreen_program("kyv_form_bench")
    {
        for (int c = 2; c <= 4; ++c)
            command(app::ids::cmd_add_new_case);
        for (int c = 2; c <= 4; ++c)
            state.core.case_at(c).liquid_mass_rate *= 0.5 * c;
        app::show_cases(state, kit);
        command(app::ids::cmd_solve);
        if (state.core.n_cases != 4 || state.results_valid != 1)
            throw std::runtime_error("four solved cases expected");
    }

    // One turn of the main loop on a menu command.
    void command(int id)
    {
        kit.push_event(kit::event_command, kit::window_message{0, id});
        app::main_loop_turn(state, kit);
    }
};

void redisplay_four_cases(benchmark::State& state)
{
    bench::prepare_offscreen_process();
    running_program p;
    for (auto _ : state)
        app::show_cases(p.state, p.kit);
}

void command_four_cases(benchmark::State& state)
{
    bench::prepare_offscreen_process();
    running_program p;
    const int id = static_cast<int>(state.range(0));
    for (auto _ : state)
        p.command(id);
    state.SetLabel(id == app::ids::cmd_update ? "Update" : "Solve");
}

} // namespace

BENCHMARK(redisplay_four_cases)->Unit(benchmark::kMicrosecond);
BENCHMARK(command_four_cases)
    ->Arg(kyv::app::ids::cmd_update)
    ->Arg(kyv::app::ids::cmd_solve)
    ->ArgName("command")
    ->Unit(benchmark::kMicrosecond);

BENCHMARK_MAIN();
