// Time of one save as the commands make it: a results block appended to a
// results file of ten blocks, and a case file replaced, in a folder that also
// holds other files (what the clean-up of temporary files walks through).
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "datafiles/file_saving.h"

namespace {

namespace fs = std::filesystem;

// A fresh folder under the system's temporary one, removed at the end.
struct bench_folder {
    bench_folder()
    {
        std::string pattern = (fs::temp_directory_path() / "kyv_save_bench_XXXXXX").string();
        if (::mkdtemp(pattern.data()) != nullptr) path = pattern;
        for (int i = 0; i < 50; ++i)
            std::ofstream(path / ("other_" + std::to_string(i) + ".txt")) << "other\r\n";
    }
    ~bench_folder()
    {
        std::error_code ec;
        fs::remove_all(path, ec);
    }
    fs::path path;
};

const std::string block = std::string(3675, 'r') + "\r\n";

void append_results_block(benchmark::State& state)
{
    bench_folder folder;
    const fs::path target = folder.path / "kyv_results.out";
    std::string ten_blocks;
    for (int i = 0; i < 10; ++i)
        ten_blocks += block;
    for (auto _ : state) {
        state.PauseTiming();
        std::ofstream(target, std::ios::binary | std::ios::trunc) << ten_blocks;
        state.ResumeTiming();
        if (kyv::save_appending(target, block).result != kyv::save_result::saved)
            state.SkipWithError("the block was not saved");
    }
}

void replace_case_file(benchmark::State& state)
{
    bench_folder folder;
    const fs::path target = folder.path / "kyv_input_data.txt";
    const std::string cases = std::string(2400, 'c') + "\r\n";
    for (auto _ : state) {
        if (kyv::save_replacing(target, cases).result != kyv::save_result::saved)
            state.SkipWithError("the case file was not saved");
    }
}

BENCHMARK(append_results_block)->Unit(benchmark::kMillisecond);
BENCHMARK(replace_case_file)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
