// The data form's cost with four cases, offscreen: a redisplay of the solved
// cases (what every command ends with), and the Update and Solve commands
// through the main loop (each reads the form and shows it again).
#include <benchmark/benchmark.h>

#include <QtGlobal>
#include <cstdlib>
#include <filesystem>
#include <stdexcept>
#include <system_error>
#include <unistd.h>

#include "app/app_state.h"
#include "app/data_form.h"
#include "app/main_program.h"
#include "app/resources/resource_ids.h"
#include "app/resources/resource_registry.h"
#include "engine/fp_env.h"
#include "kit/kit.h"
#include "kit/kit_message_sink.h"

namespace {

namespace fs = std::filesystem;
using namespace kyv;

// The packing file that start-up reads, from the source tree's data folder.
fs::path shipped_packing_file()
{
    fs::path root = fs::path(__FILE__).parent_path().parent_path();
    if (const char* dir = std::getenv("KYV_SOURCE_DIR"); dir != nullptr && *dir != '\0') root = dir;
    return root / "data" / "packing_data.txt";
}

// The program started in a scratch folder with four cases (the start-up case
// and three copies of it at other liquid rates), solved.
class running_program {
  public:
    running_program()
    {
        previous_ = fs::current_path();
        dir_ = fs::temp_directory_path() / ("kyv_form_bench_" + std::to_string(::getpid()));
        fs::create_directories(dir_);
        fs::copy_file(shipped_packing_file(), dir_ / "packing_data.txt",
                      fs::copy_options::overwrite_existing);
        fs::current_path(dir_);

        kit.install_resources(&app::program_resources());
        kit.set_responder([](kit::window_kit&, kit::modal_exchange&) { return 1; });
        state.core.messages = &sink;
        if (app::start_up(state, kit) != app::start_outcome::running)
            throw std::runtime_error("the program did not start");
        for (int c = 2; c <= 4; ++c)
            command(app::ids::cmd_add_new_case);
        for (int c = 2; c <= 4; ++c)
            state.core.case_at(c).liquid_mass_rate *= 0.5 * c;
        app::show_cases(state, kit);
        command(app::ids::cmd_solve);
        if (state.core.n_cases != 4 || state.results_valid != 1)
            throw std::runtime_error("four solved cases expected");
    }
    ~running_program()
    {
        app::shut_down(state, kit);
        std::error_code ec;
        fs::current_path(previous_, ec);
        fs::remove_all(dir_, ec);
    }

    // One turn of the main loop on a menu command.
    void command(int id)
    {
        kit.push_event(kit::event_command, kit::window_message{0, id});
        app::main_loop_turn(state, kit);
    }

    kit::window_kit kit;
    app::app_state state;
    kit::kit_message_sink sink{kit};

  private:
    fs::path previous_;
    fs::path dir_;
};

void prepare_process()
{
    enable_flush_to_zero();
    setenv("QT_QPA_PLATFORM", "offscreen", 0); // before the kit makes the Qt application
    qInstallMessageHandler([](QtMsgType, const QMessageLogContext&, const QString&) {});
}

void redisplay_four_cases(benchmark::State& state)
{
    prepare_process();
    running_program p;
    for (auto _ : state)
        app::show_cases(p.state, p.kit);
}

void command_four_cases(benchmark::State& state)
{
    prepare_process();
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
