// Field texts and reads checked against the Fortran run time's own output
// (gfortran 12, default rounding); each expected text below is what it wrote,
// as fortran_reference_generator.f90 in this folder prints it.
#include "fortran_text/list_read.h"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <limits>
#include <sstream>
#include <string>
#include <vector>

namespace kyv {
namespace {

struct read_case {
    const char* text;
    list_read_status status;
    double value; // the target after the read; it starts at -7.25
};

constexpr auto value = list_read_status::value;
constexpr auto null_value = list_read_status::null_value;
constexpr auto slash = list_read_status::slash;
constexpr auto end = list_read_status::end_of_text;
constexpr auto error = list_read_status::error;
constexpr double untouched = -7.25;
const double inf = std::numeric_limits<double>::infinity();

const read_case run_time_reads[] = {
    {"", end, untouched},
    {"   ", end, untouched},
    {"\t", end, untouched},
    {",", null_value, untouched},
    {" ,5", null_value, untouched},
    {";7", null_value, untouched},
    {"/", slash, untouched},
    {"3*", null_value, untouched},
    {"3*,", null_value, untouched},
    {"3*2.5", value, 2.5},
    {"2*-3.5", value, -3.5},
    {"2*+.5", value, 0.5},
    {"3* 5", null_value, untouched},
    {"200000000*5", value, 5.0}, // the largest repeat count the run time takes
    {"200000001*5", error, untouched},
    {"0000000000200000000*5", value, 5.0},
    {".*5", value, 5.0},        // a point alone passes as a repeat count ...
    {".*.5", error, untouched}, // ... and counts as the value's point
    {"5.*5", error, untouched},
    {"1.5d3", value, 1500.0},
    {"1.5q3", value, 1500.0},
    {"1+5", value, 100000.0},
    {"1.e5", value, 100000.0},
    {"+.5", value, 0.5},
    {"2.5E-3", value, 0.0025},
    {"-0", value, -0.0},
    {"0.1", value, 0.1},
    {"12345678901234567890", value, 1.2345678901234567e+19},
    {"1,2", value, 1.0},
    {"5,", value, 5.0},
    {"  7  8", value, 7.0},
    {"\t4\t5", value, 4.0},
    {"\r5", value, 5.0},
    {"1.5/", value, 1.5},
    {"1.5;", value, 1.5},
    {"1.5 abc", value, 1.5},
    {"65 ! remark", value, 65.0},
    {"   -99.00", value, -99.0},
    {"inf", value, inf},
    {"-Infinity", value, -inf},
    {"1e400", value, inf},
    {"-1e400", value, -inf},
    {"1e-400", value, 0.0},
    {"4.9e-324", value, 5e-324},
    {"1e", error, untouched},
    {"1.5E+", error, untouched},
    {".", error, untouched},
    {"-", error, untouched},
    {"abc", error, untouched},
    {"*", error, untouched},
    {"*****", error, untouched},
    {"0*5", error, untouched},
    {"'1'", error, untouched},
    {"1.5abc", error, untouched},
    {"65! remark", error, untouched},
    {"infx", error, untouched},
    {"5\xff", value, 5.0}, // the run time reads a byte 0xFF as end of file
    {"\xff"
     "5",
     end, untouched},
    {"\x80", error, untouched},
    // a line end followed by a byte 0xFF: end of file while skipping the separator
    {"\n\xff", end, untouched},
    {"\n\xff"
     "5",
     end, untouched},
    {"\r\xff"
     "5",
     end, untouched},
    {"\n, \xff"
     "5",
     end, untouched},
};

TEST(ListDirectedRead, FirstItemAsTheRunTimeReadsIt)
{
    for (const read_case& c : run_time_reads) {
        double target = untouched;
        EXPECT_EQ(read_real(c.text, target), c.status) << "[" << c.text << "]";
        EXPECT_EQ(target, c.value) << "[" << c.text << "]";
        EXPECT_EQ(std::signbit(target), std::signbit(c.value)) << "[" << c.text << "]";
    }
}

TEST(ListDirectedRead, NaNIsAValue)
{
    double target = 1.0;
    EXPECT_EQ(read_real("nan", target), list_read_status::value);
    EXPECT_TRUE(std::isnan(target));
    target = 1.0;
    EXPECT_EQ(read_real("NaN(abc) 5", target), list_read_status::value);
    EXPECT_TRUE(std::isnan(target));
    EXPECT_TRUE(is_read_error(read_real("NaN(a b)", target)));
}

TEST(ListDirectedRead, OnlyAReadErrorIsAnError)
{
    double target = 0.0;
    EXPECT_FALSE(is_read_error(read_real("", target)));
    EXPECT_FALSE(is_read_error(read_real(",", target)));
    EXPECT_FALSE(is_read_error(read_real("/", target)));
    EXPECT_TRUE(is_read_error(read_real("x", target)));
}

// ---------------------------------------------------------------- random texts

// One row of list_read_cases.txt (its head says how the rows were made).
struct table_row {
    std::string hex;
    std::string text;
    std::string status;
    std::uint64_t bits = 0;
    std::size_t consumed = 0;
};

std::vector<table_row> random_text_rows()
{
    std::ifstream file(std::filesystem::path(__FILE__).parent_path() / "list_read_cases.txt");
    std::vector<table_row> rows;
    std::string line;
    while (std::getline(file, line)) {
        if (line.empty() || line[0] == '#') continue;
        std::istringstream fields(line);
        table_row row;
        std::string bits;
        fields >> row.hex >> row.status >> bits >> row.consumed;
        if (row.hex != "-")
            for (std::size_t i = 0; i + 1 < row.hex.size(); i += 2)
                row.text += static_cast<char>(std::stoi(row.hex.substr(i, 2), nullptr, 16));
        row.bits = std::stoull(bits, nullptr, 16);
        rows.push_back(row);
    }
    return rows;
}

std::string status_word(list_read_status s)
{
    switch (s) {
    case list_read_status::value:
        return "value";
    case list_read_status::null_value:
        return "null";
    case list_read_status::slash:
        return "slash";
    case list_read_status::end_of_text:
        return "end";
    case list_read_status::error:
        return "error";
    }
    return "?";
}

TEST(ListDirectedRead, RandomTextsReadAsTheTableHasThem)
{
    const std::vector<table_row> rows = random_text_rows();
    ASSERT_GT(rows.size(), 1000u);
    for (const table_row& row : rows) {
        double target = untouched;
        const list_read_result r = read_first_item(row.text, target);
        EXPECT_EQ(status_word(r.status), row.status) << row.hex;
        EXPECT_EQ(std::bit_cast<std::uint64_t>(target), row.bits) << row.hex;
        EXPECT_EQ(r.consumed, row.consumed) << row.hex;
    }
}

} // namespace
} // namespace kyv
