// Field texts and reads checked against the Fortran run time's own output
// (gfortran 12, default rounding); each expected text below is what it wrote,
// as fortran_reference_generator.f90 in this folder prints it.
#include "datafiles/fortran_io.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <sstream>

namespace kyv {
namespace {

struct edit_case {
    double value;
    const char* descriptor;
    const char* expected;
};

const edit_case run_time_fields[] = {
    // G: form chosen on the value rounded to d digits, 4 blanks after the fixed form
    {123456.0, "G14.5", "   0.12346E+06"},
    {30000.0, "G12.5", "  30000.    "},
    {99999.5, "G14.5", "   0.10000E+06"},
    {99999.4, "G14.5", "    99999.    "},
    {0.099995, "G14.5", "   0.99995E-01"},
    {0.0999995, "G14.5", "   0.10000    "},
    {0.09999999, "G14.5", "   0.10000    "},
    {0.1, "G14.5", "   0.10000    "},
    {1000.0, "G12.5", "  1000.0    "},
    {0.948683, "G14.5", "   0.94868    "},
    {0.0, "G14.5", "    0.0000    "},
    {-0.0, "G14.5", "   -0.0000    "},
    {-1.0, "G14.5", "   -1.0000    "},
    {0.5, "G14.5", "   0.50000    "},
    {9999.949999999999, "G14.5", "    10000.    "}, // on the run time's bound: rounds up
    {-9972.5, "G16.4", "      -9972.    "},         // a tie goes to even
    {9.9456, "G9.2", "  9.9    "},
    {2.5, "G11.1", "     2.    "},
    {0.95, "G8.1", "  1.    "},
    {9.5, "G8.1", " 0.1E+02"},
    {1e+300, "G14.5", "   0.10000+301"}, // three-digit exponent takes the place of the E
    {-1e-100, "G14.5", "  -0.10000E-99"},
    {1.7976931348623157e+308, "G14.5", "   0.17977+309"},
    {5e-324, "G12.4", "  0.4941-323"},
    {1.0, "G4.2", "****"},
    {123.0, "G5.3", "*****"},
    // Gw.dEe: e + 2 blanks after the fixed form
    {1.5e-05, "G12.4E2", "  0.1500E-04"},
    {0.1234, "G12.4E2", "  0.1234    "},
    {123.456, "G12.4E2", "   123.5    "},
    // E
    {1e-300, "E10.4", "0.1000-299"},
    {1e+100, "E10.4", "0.1000+101"},
    {123.456, "E12.4E3", " 0.1235E+003"},
    {5e-324, "E12.5", " 0.49407-323"},
    {100000.0, "E9.4", ".1000E+06"},
    {-100000.0, "E10.4", "-.1000E+06"},
    {1e-05, "E10.4E1", " 0.1000E-4"},
    {1.7976931348623157e+308, "E12.5", " 0.17977+309"},
    {1e-100, "E5.1E1", ".1E-9"}, // the run time's narrow buffer cuts the exponent -99 to -9
    {1e-100, "G5.1E1", "*****"},
    {1e-100, "E6.1E1", "******"},
    // F: exact width, optional leading zero, asterisks when too wide
    {-99.0, "F5.2", "*****"},
    {-1.0, "F6.0", "   -1."},
    {-0.001, "F6.3", "-0.001"},
    {1.0, "F6.3", " 1.000"},
    {100.0, "F6.3", "******"},
    {-99.0, "F6.3", "******"},
    {1000.0, "F6.1", "1000.0"},
    {0.01, "F6.4", "0.0100"},
    {1.0, "F7.2", "   1.00"},
    {0.0182, "F6.3", " 0.018"},
    {0.004, "F6.2", "  0.00"},
    {-0.001, "F5.2", "-0.00"}, // a negative value keeps its sign when it rounds to zero
    {-0.0, "F5.2", "-0.00"},
    {2.5, "F3.0", " 2."},
    {3.5, "F3.0", " 4."},
    {0.125, "F4.2", "0.12"},
    {0.125, "F3.2", ".12"},
    {-0.5, "F4.2", "-.50"},
    {0.5, "F0.2", ".50"},
    {-99.0, "F0.3", "-99.000"},
    {1000.0, "F7.1", " 1000.0"},
    {-1.0, "F7.1", "   -1.0"},
};

TEST(FortranEditing, FieldsMatchTheRunTime)
{
    for (const edit_case& c : run_time_fields)
        EXPECT_EQ(format_real(c.value, c.descriptor), c.expected) << c.value << " under " << c.descriptor;
}

TEST(FortranEditing, DirectCallsAgreeWithDescriptors)
{
    EXPECT_EQ(format_g(123456.0, 14, 5), "   0.12346E+06");
    EXPECT_EQ(format_g(0.1234, 12, 4, 2), format_real(0.1234, "(G12.4E2)"));
    EXPECT_EQ(format_f(-1.0, 6, 0), "   -1.");
    EXPECT_EQ(format_e(1e5, 9, 4), ".1000E+06");
    EXPECT_EQ(format_real(1.0, " ( f6.3 ) "), " 1.000"); // case and blanks do not matter
}

TEST(FortranEditing, InfinityAndNaN)
{
    const double inf = std::numeric_limits<double>::infinity();
    const double nan = std::numeric_limits<double>::quiet_NaN();
    EXPECT_EQ(format_f(inf, 2, 0), "**");
    EXPECT_EQ(format_f(inf, 3, 0), "Inf");
    EXPECT_EQ(format_f(inf, 9, 1), " Infinity");
    EXPECT_EQ(format_f(-inf, 3, 0), "***");
    EXPECT_EQ(format_f(-inf, 4, 0), "-Inf");
    EXPECT_EQ(format_f(-inf, 9, 1), "-Infinity");
    EXPECT_EQ(format_f(nan, 2, 0), "**");
    EXPECT_EQ(format_f(nan, 4, 0), " NaN");
    EXPECT_EQ(format_g(inf, 14, 5), "      Infinity");
    EXPECT_EQ(format_e(nan, 12, 4), "         NaN");
}

TEST(FortranEditing, IntegersAndDescriptorTexts)
{
    EXPECT_EQ(format_i(-5, 3), " -5");
    EXPECT_EQ(format_i(12, 1), "*");
    EXPECT_EQ(format_i(-42, 0), "-42");
    EXPECT_EQ(format_i(0, 3), "  0");
    EXPECT_EQ(format_integer(7, "(I3)"), "  7");
    EXPECT_EQ(format_integer(3, "(I1)"), "3");
    EXPECT_EQ(format_integer(5, "(I4.3)"), " 005");
    EXPECT_EQ(format_integer(-5, "(I4.3)"), "-005");
    EXPECT_EQ(format_integer(std::numeric_limits<std::int64_t>::min(), "(I22.3)"), "  -9223372036854775808");
    EXPECT_EQ(format_integer(1000, "(G12.4E2)"), format_g(1000.0, 12, 4, 2));
    EXPECT_EQ(format_real(2.6, "(I1)"), "3");
    // Iw.0 writes a zero as blanks only, one blank under I0.0; without .m a zero is "0".
    EXPECT_EQ(format_integer(0, "(I3.0)"), "   ");
    EXPECT_EQ(format_integer(0, "(I0.0)"), " ");
    EXPECT_EQ(format_integer(0, "(I3.1)"), "  0");
    EXPECT_EQ(format_integer(0, "(I0)"), "0");
    EXPECT_EQ(format_integer(7, "(I3.0)"), "  7");
    EXPECT_EQ(format_real(0.2, "(I2.0)"), "  ");
    EXPECT_EQ(format_real(1.0, "(X9)"), "");
    EXPECT_EQ(format_real(1.0, "(F6)"), "");
    EXPECT_FALSE(parse_edit_descriptor("G12.4E").has_value());
    const auto ed = parse_edit_descriptor("(G12.4E2)");
    ASSERT_TRUE(ed.has_value());
    EXPECT_EQ(ed->kind, 'G');
    EXPECT_EQ(ed->w, 12);
    EXPECT_EQ(ed->d, 4);
    EXPECT_EQ(ed->e, 2);
}

TEST(FortranEditing, FitWidensOnlyWhatDoesNotFit)
{
    EXPECT_EQ(format_f_fit(1.0, 6, 3), " 1.000");
    EXPECT_EQ(format_f_fit(100.0, 6, 3), "100.000");
    EXPECT_EQ(format_f_fit(-99.0, 5, 2), "-99.00");
    EXPECT_EQ(format_f_fit(1000.0, 6, 0), " 1000.");
    EXPECT_EQ(format_f_fit(12345.6, 6, 0), "12346.");
    EXPECT_EQ(format_f_fit(-0.5, 3, 2), "-.50");
    EXPECT_EQ(format_f_fit(1e300, 7, 1).size(), 303u);
}

// ---------------------------------------------------------------- list-directed read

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

// ---------------------------------------------------------------- texts and lines

TEST(FixedTexts, BlankIsTheOnlyPad)
{
    EXPECT_EQ(fixed_width("abc", 5), "abc  ");
    EXPECT_EQ(fixed_width("abcdef", 4), "abcd");
    EXPECT_EQ(trim_trailing("ab \t  "), "ab \t");
    EXPECT_EQ(trim_leading("  \tab"), "\tab");
    EXPECT_EQ(left_adjust("  ab "), "ab   ");
    EXPECT_EQ(left_adjust("\t ab"), "\t ab"); // a tab is text: nothing moves
    fixed_text<6> t;
    assign_left_adjusted(t, "   Pall rings");
    EXPECT_EQ(t.str(), "Pall r");
}

TEST(LineReading, LfAndCrLfEnds)
{
    std::istringstream in("one\r\ntwo\n\r\nlast \rpart");
    std::string line;
    EXPECT_EQ(read_text_line(in, line).status, line_read_status::ok);
    EXPECT_EQ(line, "one");
    read_text_line(in, line);
    EXPECT_EQ(line, "two");
    read_text_line(in, line);
    EXPECT_EQ(line, "");
    EXPECT_EQ(read_text_line(in, line).status, line_read_status::ok);
    EXPECT_EQ(line, "last \rpart"); // a lone CR inside a line is text; the last line needs no end
    const line_read_result eof = read_text_line(in, line);
    EXPECT_EQ(eof.status, line_read_status::end_of_file);
    EXPECT_EQ(eof.iostat, -1);
}

TEST(LineReading, BrokenStreamIsAReadError)
{
    struct failing_buffer : std::streambuf {
        int_type underflow() override { throw std::ios_base::failure("device"); }
    } buffer;
    std::istream in(&buffer);
    std::string line;
    const line_read_result r = read_text_line(in, line);
    EXPECT_EQ(r.status, line_read_status::error);
    EXPECT_GT(r.iostat, 0);
}

TEST(FreeFormat, LinesOfSeventyNineAfterTheBlank)
{
    EXPECT_EQ(free_format_text({}), " \r\n");
    EXPECT_EQ(free_format_text({""}), " \r\n");
    EXPECT_EQ(free_format_text({"ab  ", "cd"}), " ab  cd\r\n");
    EXPECT_EQ(free_format_text({"IOSTAT = ", std::int32_t{-1}}), " IOSTAT =           -1\r\n");
    EXPECT_EQ(free_format_text({std::int32_t{-2147483647 - 1}}), "  -2147483648\r\n");
    const std::string t79(79, 'x');
    EXPECT_EQ(free_format_text({t79}), " " + t79 + "\r\n");
    EXPECT_EQ(free_format_text({t79, "y"}), " " + t79 + "\r\n y\r\n");
    const std::string t150(150, 'z');
    EXPECT_EQ(free_format_text({t150}), " " + std::string(79, 'z') + "\r\n " + std::string(71, 'z') + "\r\n");
    // An integer is never split: it starts a new line when its 12 columns do not fit.
    const std::string t70(70, 'a');
    EXPECT_EQ(free_format_text({t70, std::int32_t{5}}),
              " " + t70 + "\r\n" + " " + std::string(11, ' ') + "5\r\n");
    std::ostringstream out;
    write_free(out, {"a"});
    write_record(out, "b ");
    EXPECT_EQ(out.str(), " a\r\nb \r\n");
}

} // namespace
} // namespace kyv
