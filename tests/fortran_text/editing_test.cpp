// Field texts and reads checked against the Fortran run time's own output
// (gfortran 12, default rounding); each expected text below is what it wrote,
// as fortran_reference_generator.f90 in this folder prints it.
#include "fortran_text/editing.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>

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

} // namespace
} // namespace kyv
