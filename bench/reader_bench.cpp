// Time of reading case files: a saved file of four sample cases, the worst file
// the size limit lets through (a line for each two bytes, every one echoed),
// and a file with 100 MB after its "finish" line, which the reader never reads.
#include <benchmark/benchmark.h>

#include <sstream>
#include <string>

#include "bench/bench_cases.h"
#include "datafiles/case_file_reader.h"
#include "datafiles/case_file_writer.h"
#include "engine/fp_env.h"

namespace {

kyv::column_state sample_column(kyv::bench::counting_sink& sink)
{
    kyv::column_state s;
    kyv::set_start_defaults(s);
    s.messages = &sink;
    s.n_packings = kyv::bench::pall_slot;
    s.packing_slot(kyv::bench::pall_slot) = kyv::bench::pall_50_metal();
    return s;
}

// The bytes of a text as a stream, without the copy that a string stream makes.
struct text_buffer : std::streambuf {
    explicit text_buffer(const std::string& text)
    {
        char* begin = const_cast<char*>(text.data()); // only read
        setg(begin, begin, begin + text.size());
    }
};

void read_file(benchmark::State& state, const std::string& text, std::uintmax_t limit)
{
    kyv::enable_flush_to_zero();
    kyv::bench::counting_sink sink;
    kyv::column_state s = sample_column(sink);
    kyv::case_read_outcome outcome{};
    for (auto _ : state) {
        text_buffer bytes(text);
        std::istream data(&bytes);
        std::ostringstream report;
        outcome = kyv::read_case_file(s, data, &report, limit);
        benchmark::DoNotOptimize(report);
    }
    if (outcome == kyv::case_read_outcome::fatal) state.SkipWithError("the file was refused");
}

void saved_four_cases(benchmark::State& state)
{
    kyv::bench::counting_sink sink;
    kyv::column_state s = sample_column(sink);
    s.n_cases = 4;
    for (int c = 1; c <= 4; ++c) {
        s.case_table[static_cast<std::size_t>(c)] = kyv::bench::air_water(1 + (c - 1) % 3);
        s.case_table[static_cast<std::size_t>(c)].packing = kyv::bench::pall_slot;
    }
    read_file(state, kyv::case_file_text(s), kyv::max_data_file_bytes);
}

void worst_file_at_the_limit(benchmark::State& state)
{
    std::string text = "case = a\n";
    while (text.size() + 2 <= kyv::max_data_file_bytes)
        text += "x\n";
    read_file(state, text, kyv::max_data_file_bytes);
}

void hundred_megabytes_after_finish(benchmark::State& state)
{
    const std::string head = "case = a\nvapour density = 3\nfinish\n";
    const std::string text = head + std::string(100'000'000, 'x');
    read_file(state, text, text.size());
}

BENCHMARK(saved_four_cases);
BENCHMARK(worst_file_at_the_limit)->Unit(benchmark::kMillisecond);
BENCHMARK(hundred_megabytes_after_finish)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
