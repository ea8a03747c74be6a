// Field texts and reads checked against the Fortran run time's own output
// (gfortran 12, default rounding); each expected text below is what it wrote,
// as fortran_reference_generator.f90 in this folder prints it.
#include "fortran_text/list_read.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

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

} // namespace
} // namespace kyv
