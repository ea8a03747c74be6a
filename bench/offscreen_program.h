#pragma once
// The running program for the benchmarks that drive it: started offscreen in a
// scratch folder that holds the shipped packing file, every modal exchange
// answered with its first button. The folder goes when the program is shut down.
#include <QtGlobal>
#include <cstdlib>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <system_error>
#include <unistd.h>

#include "app/app_state.h"
#include "app/main_program.h"
#include "app/resources/resource_registry.h"
#include "engine/fp_env.h"
#include "kit/kit.h"
#include "kit/kit_message_sink.h"

namespace kyv::bench {

// The process as the program runs it, offscreen; before the first kit makes the Qt application.
inline void prepare_offscreen_process()
{
    enable_flush_to_zero();
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    qInstallMessageHandler([](QtMsgType, const QMessageLogContext&, const QString&) {}); // "no raise()" etc.
}

class offscreen_program {
  public:
    // Started in a folder of the given name (and the process id) under the temporary folder.
    explicit offscreen_program(const std::string& folder)
    {
        namespace fs = std::filesystem;
        previous_ = fs::current_path();
        dir_ = fs::temp_directory_path() / (folder + "_" + std::to_string(::getpid()));
        fs::create_directories(dir_);
        fs::copy_file(shipped_packing_file(), dir_ / "packing_data.txt",
                      fs::copy_options::overwrite_existing);
        fs::current_path(dir_);

        kit.install_resources(&app::program_resources());
        kit.set_responder([](kit::window_kit&, kit::modal_exchange&) { return 1; });
        state.core.messages = &sink;
        if (app::start_up(state, kit) != app::start_outcome::running)
            throw std::runtime_error("the program did not start");
    }
    ~offscreen_program()
    {
        app::shut_down(state, kit);
        std::error_code ec;
        std::filesystem::current_path(previous_, ec);
        std::filesystem::remove_all(dir_, ec);
    }
    offscreen_program(const offscreen_program&) = delete;
    offscreen_program& operator=(const offscreen_program&) = delete;

    kit::window_kit kit;
    app::app_state state;
    kit::kit_message_sink sink{kit};

  private:
    // The packing file that start-up reads, from the source tree's data folder.
    static std::filesystem::path shipped_packing_file()
    {
        std::filesystem::path root = std::filesystem::path(__FILE__).parent_path().parent_path();
        if (const char* dir = std::getenv("KYV_SOURCE_DIR"); dir != nullptr && *dir != '\0') root = dir;
        return root / "data" / "packing_data.txt";
    }

    std::filesystem::path previous_;
    std::filesystem::path dir_;
};

} // namespace kyv::bench
