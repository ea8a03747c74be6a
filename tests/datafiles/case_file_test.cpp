// The case input data file: the lines the writer puts out, the reader's
// grammar, boxes and echo report, and saved files reading back unchanged.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "datafiles/case_file_reader.h"
#include "datafiles/case_file_writer.h"
#include "datafiles/clock.h"
#include "datafiles/packing_file.h"
#include "tests/datafiles/written_files_fixture.h"

namespace kyv::testing {
namespace {

const std::string stars66(66, '*');
const std::string stars54(54, '*');
const std::string blanks41(41, ' ');

std::vector<std::string> header_lines(const std::string& method_line)
{
    std::vector<std::string> l{" ! " + stars66,
                               " !" + blanks41,
                               " !   BRASK Design" + std::string(26, ' '),
                               " !   KYV_column : input data file" + std::string(11, ' '),
                               " !   program version  = 1.0  (14/10/15)",
                               " !" + blanks41,
                               " !   created : 05/03/2025  09:04:07",
                               " !" + blanks41,
                               " ! " + stars66,
                               " !",
                               " !   data for each case can be in any order",
                               " !   data set started by 'case' keyword",
                               " !   if any data is missing, then an arbitrary (default) value will be set",
                               " !   input terminated by 'finish'",
                               " !",
                               " !  mass rates : kg/hr",
                               " !  density    : kg/m3",
                               " !  viscosity  : cP",
                               " !  diameter   : mm",
                               " !  flood      : %",
                               " !  PD         : mbar/m",
                               " !  bed height : m",
                               " !",
                               " ! project data",
                               " !",
                               " Project name          = " + pad("General Project", 150),
                               " Equipment Designation = " + pad("Column", 150),
                               " Study title           = " + pad("Design Rating", 150),
                               " !"};
    if (!method_line.empty()) l.push_back(method_line);
    return l;
}

TEST(time_stamp, two_digits_everywhere_and_a_four_digit_year)
{
    EXPECT_EQ(time_stamp(local_time{2025, 3, 5, 9, 4, 7}), "05/03/2025  09:04:07");
    EXPECT_EQ(time_stamp(local_time{1999, 12, 31, 23, 59, 59}), "31/12/1999  23:59:59");
    EXPECT_EQ(time_stamp(local_time{2026, 1, 1, 0, 0, 0}), "01/01/2026  00:00:00");
    const local_time now = local_clock();
    EXPECT_EQ(time_stamp(now).size(), 20u);
    EXPECT_GE(now.year, 2000);
    EXPECT_TRUE(now.month >= 1 && now.month <= 12 && now.day >= 1 && now.day <= 31);
    EXPECT_TRUE(now.hour >= 0 && now.hour <= 23 && now.minute >= 0 && now.minute <= 59);
}

using case_file_writer_test = written_files_test;

TEST_F(case_file_writer_test, start_up_state_gives_the_whole_file_line_for_line)
{
    std::vector<std::string> want = header_lines(" method = GPDC");
    const std::vector<std::string> block{" !",
                                         " ! " + stars54,
                                         " !",
                                         " Case = New Case            ",
                                         " !",
                                         " Vapour mass rate =   1000.0    ",
                                         " Vapour density   =  1.000",
                                         " Vapour viscosity =  0.010",
                                         " !",
                                         " Liquid mass rate =   30000.    ",
                                         " Liquid density   = 1000.0",
                                         " Liquid viscosity =    1.00",
                                         " !",
                                         " Packing type = Pall rings               ",
                                         " Packing MOC  = metal                    ",
                                         " Packing size = 50 mm (2 in)             ",
                                         " !",
                                         " basis      = diameter",
                                         " diameter   =  1000.",
                                         " %flood     =  -1.00",
                                         " PD         =  -1.00",
                                         " !",
                                         " bed height =  1.000",
                                         " !",
                                         " ! " + stars54,
                                         " !"};
    want.insert(want.end(), block.begin(), block.end());
    want.push_back(" finish ");
    EXPECT_EQ(crlf_lines(case_file_text(s, fixed_clock)), want);
}

TEST_F(case_file_writer_test, no_cases_and_no_method_leave_the_header_and_finish)
{
    s.n_cases = 0;
    std::vector<std::string> want = header_lines(" method = GPDC");
    want.push_back(" finish ");
    EXPECT_EQ(crlf_lines(case_file_text(s, fixed_clock)), want);

    s.method = rating_method{};
    want = header_lines("");
    want.push_back(" finish ");
    EXPECT_EQ(crlf_lines(case_file_text(s, fixed_clock)), want);
}

TEST_F(case_file_writer_test, method_and_basis_words)
{
    s.method = rating_method::billet_schultes;
    EXPECT_EQ(crlf_lines(case_file_text(s, fixed_clock)).at(29), " method = Billet & Schultes");
    s.method = rating_method::kg_strigle;
    s.case_at(1).basis = basis_percent_flood;
    auto lines = crlf_lines(case_file_text(s, fixed_clock));
    EXPECT_EQ(lines.at(29), " method = KG-Strigle");
    EXPECT_EQ(lines.at(30 + 17), " basis      = flood");
    s.case_at(1).basis = basis_pd_per_m;
    EXPECT_EQ(crlf_lines(case_file_text(s, fixed_clock)).at(30 + 17), " basis      = PD");
    s.case_at(1).basis = 0;
    lines = crlf_lines(case_file_text(s, fixed_clock));
    EXPECT_EQ(lines.size(), 30u + 25u + 1u);
    EXPECT_EQ(lines.at(30 + 17), " diameter   =  1000.");
}

// One case line per row: what a value (markers, wide values, lost decimals) becomes.
struct value_line {
    const char* what;
    void (*set)(case_record&);
    int line; // within the case block, from 1
    std::string want;
};

TEST_F(case_file_writer_test, values_markers_and_values_too_wide_for_their_fields)
{
    const value_line rows[] = {
        {"diameter not set", [](case_record& c) { c.diameter = diameter_not_set; }, 19,
         " diameter   =    -1."},
        {"flooded: widened", [](case_record& c) { c.pd_per_m = value_flooded; }, 21, " PD         =  -99.00"},
        {"pd not set", [](case_record& c) { c.pd_per_m = value_not_set; }, 21, " PD         =  -1.00"},
        {"flood not set", [](case_record& c) { c.percent_flood = value_not_set; }, 20,
         " %flood     =  -1.00"},
        {"flood 100 fits", [](case_record& c) { c.percent_flood = 100.0; }, 20, " %flood     = 100.00"},
        {"flood 1000 widened", [](case_record& c) { c.percent_flood = 1000.0; }, 20, " %flood     = 1000.00"},
        {"dense vapour widened", [](case_record& c) { c.vapour_density = 100.0; }, 7,
         " Vapour density   = 100.000"},
        // A value that its field would round takes the decimals it needs, in a field as much wider.
        {"one more decimal", [](case_record& c) { c.vapour_viscosity = 0.0182; }, 8,
         " Vapour viscosity =  0.0182"},
        {"tiny viscosity", [](case_record& c) { c.liquid_viscosity = 0.004; }, 12,
         " Liquid viscosity =    0.004"},
        {"decimals of a density", [](case_record& c) { c.vapour_density = 2.3456; }, 7,
         " Vapour density   =  2.3456"},
        {"a decimal under F6.0", [](case_record& c) { c.diameter = 0.8155; }, 19, " diameter   =   815.5"},
        {"a decimal widened", [](case_record& c) { c.liquid_density = 987.65; }, 11,
         " Liquid density   =  987.65"},
        {"G: more significant digits", [](case_record& c) { c.liquid_mass_rate = 12345.6 / 3600.0; }, 10,
         " Liquid mass rate =   12345.6    "},
        {"liquid density widened", [](case_record& c) { c.liquid_density = 12345.6; }, 11,
         " Liquid density   = 12345.6"},
        {"1000 m diameter widened", [](case_record& c) { c.diameter = 1000.0; }, 19,
         " diameter   = 1000000."},
        {"tall bed widened", [](case_record& c) { c.bed_height = -12.5; }, 23, " bed height = -12.500"},
        {"exponent form that rounds", [](case_record& c) { c.vapour_mass_rate = 123456.0 / 3600.0; }, 6,
         " Vapour mass rate =   123456.    "},
        {"exponent form kept", [](case_record& c) { c.vapour_mass_rate = 1.2e7 / 3600.0; }, 6,
         " Vapour mass rate =  0.12000E+08"},
        {"small rate", [](case_record& c) { c.liquid_mass_rate = 0.5 / 3600.0; }, 10,
         " Liquid mass rate =  0.50000    "},
        {"zero rate", [](case_record& c) { c.liquid_mass_rate = 0.0; }, 10,
         " Liquid mass rate =   0.0000    "},
    };
    for (const value_line& r : rows) {
        s.case_at(1) = s.case_at(0);
        r.set(s.case_at(1));
        EXPECT_EQ(crlf_lines(case_file_text(s, fixed_clock)).at(30 + r.line - 1), r.want) << r.what;
    }
}

TEST_F(case_file_writer_test, four_cases_each_with_its_block_and_a_case_without_packing)
{
    s.n_cases = 4;
    for (int c = 1; c <= 4; ++c) {
        s.case_at(c) = s.case_at(0);
        s.case_at(c).case_name = "Case " + std::to_string(c);
        s.case_at(c).packing = c;
    }
    s.case_at(4).case_name = "A name of twenty ch.";
    s.case_at(4).packing = 0;
    const auto lines = crlf_lines(case_file_text(s, fixed_clock));
    ASSERT_EQ(lines.size(), 30u + 4u * 26u + 1u);
    EXPECT_EQ(lines.at(30 + 3), " Case = Case 1              ");
    EXPECT_EQ(lines.at(30 + 26 + 13), " Packing type = Berl saddles             ");
    EXPECT_EQ(lines.at(30 + 52 + 14), " Packing MOC  = ceramic                  ");
    EXPECT_EQ(lines.at(30 + 78 + 3), " Case = A name of twenty ch.");
    EXPECT_EQ(lines.at(30 + 78 + 13), " Packing type = VOID                     ");
    EXPECT_EQ(lines.at(30 + 78 + 15), " Packing size = VOID                     ");
    EXPECT_EQ(lines.back(), " finish ");
}

using case_file_reader_test = written_files_test;

const std::string report_header = " " + std::string(52, '*') + "\r\n" +
                                  " *             Case data : input checking           *\r\n" + " " +
                                  std::string(52, '*') + "\r\n" + "     \r\n";
const std::string report_end = "  end of line or end of record  : IOSTAT =           -1\r\n";
const std::string no_case_text = cr_join(
    {"Case data : error found ", "No valid data found ", "Cases not changed", "see file check_data.txt"});

TEST_F(case_file_reader_test, echo_report_and_the_unrecognized_keyword_box)
{
    const std::string file = "! a comment = with case\r\n"
                             "\r\n"
                             "   ! blank, for the key part is empty\n"
                             " Project = Alpha ! remark\r\n"
                             "colour = red\r\n"
                             "=lone separator\r\n"
                             "finish\r\n"
                             "case = never read\r\n";
    std::string report;
    EXPECT_EQ(read_case_text(s, file, report), case_read_outcome::no_case);
    EXPECT_EQ(report, report_header + " comment     : ! a comment = with case\r\n"
                                      " blank      :\r\n"
                                      " blank      :   ! blank, for the key part is empty\r\n"
                                      " Key word    :  Project = Alpha ! remark  [ PROJECT ]\r\n"
                                      " No key word : colour = red\r\n"
                                      " blank      :=lone separator\r\n"
                                      " Key word    : finish  [ FINISH ]\r\n");
    EXPECT_EQ(s.project_name, fixed_text<150>{"Alpha ! remark"});
    EXPECT_EQ(s.n_cases, 1); // kept: the file has none
    ASSERT_EQ(sink.boxes.size(), 2u);
    EXPECT_EQ(sink.boxes[1].text, no_case_text);
    EXPECT_EQ(sink.boxes[0].title, "Warning");
    EXPECT_EQ(sink.boxes[0].text, cr_join({"Unrecognized keyword in following line", "colour = red        ",
                                           "Line ignored, input continued"}));
    EXPECT_EQ(sink.boxes[0].icon, icon_information);
    EXPECT_EQ(sink.boxes[0].buttons, buttons_ok);
}

// Boxes are UTF-8: a Latin-1 file's texts enter them converted, also those
// whose bytes would happen to read as UTF-8 ("\xDF\xB2" is "ß²" in Latin-1).
TEST_F(case_file_reader_test, boxes_show_the_latin1_texts_of_a_file_as_their_characters)
{
    const std::string file = "! \xAB\r\n"
                             "Ma\xDF\xB2 = 1\r\n"
                             "case = Temp \xC2\xB0"
                             "C\r\n"
                             "Vapour mass rate = 1 000\r\n"
                             "finish\r\n";
    std::string report;
    read_case_text(s, file, report);
    ASSERT_EQ(sink.boxes.size(), 2u);
    EXPECT_EQ(sink.boxes[0].text,
              cr_join({"Unrecognized keyword in following line", "Ma\xC3\x9F\xC2\xB2 = 1            ",
                       "Line ignored, input continued"}));
    EXPECT_NE(sink.boxes[1].text.find("Data for case : Temp \xC3\x82\xC2\xB0"
                                      "C"),
              std::string::npos)
        << sink.boxes[1].text;
    // The echo report stays a Latin-1 file.
    EXPECT_NE(report.find("Ma\xDF\xB2 = 1"), std::string::npos);
}

TEST_F(case_file_reader_test, a_file_without_a_case_keeps_the_cases_after_a_box)
{
    s.n_cases = 2;
    s.case_at(2) = s.case_at(1);
    s.case_at(2).case_name = "Second";
    const column_state before = s;
    std::string report;
    EXPECT_EQ(read_case_text(s, "", report), case_read_outcome::no_case);
    EXPECT_EQ(report, report_header + report_end);
    EXPECT_EQ(s.n_cases, 2);
    EXPECT_EQ(s.case_table, before.case_table);
    EXPECT_EQ(sink.titles(), std::vector<std::string>{"Warning"});
    EXPECT_EQ(sink.texts(), std::vector<std::string>{no_case_text});

    // Project texts, method and template values are taken; the cases stay.
    sink.boxes.clear();
    std::string other_report;
    read_case_text(s, "project = Beta\nmethod = KG-Strigle\nbed height = 9\nfinish\n", other_report);
    EXPECT_EQ(s.project_name.trimmed(), "Beta");
    EXPECT_EQ(s.method, rating_method::kg_strigle);
    EXPECT_EQ(s.case_at(0).bed_height, 9.0);
    EXPECT_EQ(s.n_cases, 2);
    EXPECT_EQ(s.case_at(2).case_name.trimmed(), "Second");
    EXPECT_EQ(sink.texts(), std::vector<std::string>{no_case_text});
    sink.boxes.clear();

    // A second read appends to the same report, as the run's report does.
    read_case_text(s, "finish\n", report);
    EXPECT_EQ(report, report_header + report_end + report_header + " Key word    : finish  [ FINISH ]\r\n");
}

TEST_F(case_file_reader_test, outcome_of_a_stream_with_or_without_a_report)
{
    std::ostringstream report;
    std::istringstream early("case = A\n");
    EXPECT_EQ(read_case_file(s, early, &report), case_read_outcome::ended_early);
    std::istringstream whole("case = A\nfinish\n");
    EXPECT_EQ(read_case_file(s, whole, &report), case_read_outcome::finished);
    std::istringstream no_report("case = B\nfinish\n");
    EXPECT_EQ(read_case_file(s, no_report, nullptr), case_read_outcome::finished);
    EXPECT_EQ(s.case_at(1).case_name, fixed_text<20>{"B"});
}

// Method and basis words: (value text, expected code, whether the warning shows).
struct word_case {
    const char* value;
    int want;
    bool warned;
};

TEST_F(case_file_reader_test, method_words)
{
    const word_case rows[] = {
        {"GPDC", 1, false},
        {" gpdc(eckert)", 1, false},
        {"Norton", 1, false},
        {"NORTON GPDC", 1, false},
        {"Billet & Schultes", 2, false},
        {"  bil", 2, false},
        {"KG-Strigle", 3, false},
        {"kg-strigle", 3, false},
        {"KG Strigle", 1, true},
        {"", 1, true},
        {"Eckert", 1, true},
        {"GP", 1, true},
        {"\tGPDC", 1, true},
    };
    for (const word_case& r : rows) {
        sink.boxes.clear();
        const rating_method want = static_cast<rating_method>(r.want);
        s.method = want == rating_method::kg_strigle ? rating_method::gpdc
                                                     : rating_method::kg_strigle; // not the expected one
        s.n_packings = 0;                                                         // no packing boxes
        std::string report;
        read_case_text(s, std::string("method =") + r.value + "\ncase = x\nfinish\n", report);
        EXPECT_EQ(s.method, want) << r.value;
        if (r.warned) {
            ASSERT_EQ(sink.boxes.size(), 1u) << r.value;
            EXPECT_EQ(sink.boxes[0].title, "Warning");
            EXPECT_EQ(sink.boxes[0].text, cr_join({"Method not recognized ", "Defaulting to GPDC"}));
        } else {
            EXPECT_TRUE(sink.boxes.empty()) << r.value;
        }
    }
}

TEST_F(case_file_reader_test, basis_words_before_and_after_the_first_case)
{
    s.n_packings = 0; // no packing boxes
    const word_case rows[] = {
        {"diameter", 1, false}, {"flood", 2, false},  {"PD", 3, false}, {" pd/m", 3, false},
        {"Fl", 2, false},       {"% flood", 1, true}, {"", 1, true},    {"D", 1, true},
    };
    for (const word_case& r : rows) {
        sink.boxes.clear();
        s.case_at(0).basis = 2;
        std::string report;
        read_case_text(s, std::string("case = x\nbasis=") + r.value + "\nfinish\n", report);
        EXPECT_EQ(s.case_at(1).basis, r.want) << r.value;
        EXPECT_EQ(s.case_at(0).basis, 2) << r.value;
        if (r.warned) {
            ASSERT_EQ(sink.boxes.size(), 1u) << r.value;
            EXPECT_EQ(sink.boxes[0].text,
                      cr_join({"Calculation mode not recognized ", "Defaulting to Diameter basis"}));
        } else {
            EXPECT_TRUE(sink.boxes.empty()) << r.value;
        }
    }
    std::string report;
    read_case_text(s, "basis = PD\ncase = y\nfinish\n", report);
    EXPECT_EQ(s.case_at(0).basis, basis_pd_per_m);
    EXPECT_EQ(s.case_at(1).basis, basis_pd_per_m);
}

TEST_F(case_file_reader_test, units_are_converted_and_empty_values_keep_the_field)
{
    const std::string file = "case = one\n"
                             "Vapour mass rate = 3600\n"
                             "LIQUID MASS RATE=7200.0 ! remark\n"
                             "vapour density = 850 ! not a vapour, but read\n"
                             "diameter = 1000\n"
                             "%flood = 1, ! a comma ends the number\n"
                             "PD = 2.5D0\n"
                             "bed height =\n"
                             "liquid den = ,\n"
                             "liquid vis = /\n"
                             "vapour vis = 2*0.02\n"
                             "case = two\n"
                             "diameter = -1\n"
                             "vapour mass =\n"
                             "finish\n";
    s.n_packings = 0; // no packing boxes
    std::string report;
    EXPECT_EQ(read_case_text(s, file, report), case_read_outcome::finished);
    EXPECT_TRUE(sink.boxes.empty());
    const case_record& a = s.case_at(1);
    const case_record& t = s.case_at(0);
    EXPECT_EQ(a.vapour_mass_rate, 1.0);
    EXPECT_EQ(a.liquid_mass_rate, 2.0);
    EXPECT_EQ(a.vapour_density, 850.0);
    EXPECT_EQ(a.diameter, 1.0);
    EXPECT_EQ(a.percent_flood, 1.0);
    EXPECT_EQ(a.pd_per_m, 2.5);
    EXPECT_EQ(a.bed_height, t.bed_height);
    EXPECT_EQ(a.liquid_density, t.liquid_density);
    EXPECT_EQ(a.liquid_viscosity, t.liquid_viscosity);
    EXPECT_EQ(a.vapour_viscosity, 0.02);
    EXPECT_EQ(s.case_at(2).diameter, -1.0 / 1000.0);
    EXPECT_EQ(s.case_at(2).diameter, diameter_not_set);
    EXPECT_EQ(s.case_at(2).vapour_mass_rate, t.vapour_mass_rate);
}

TEST_F(case_file_reader_test, values_before_the_first_case_fill_the_template)
{
    const std::string file = "Project = P\nvapour density = 2.5\nbed height = 3\n"
                             "packing type = Berl saddles\n"
                             "case = first\ncase = second\nbed height = 4\nfinish\n";
    std::string report;
    read_case_text(s, file, report);
    ASSERT_EQ(s.n_cases, 2);
    EXPECT_EQ(s.case_at(0).vapour_density, 2.5);
    EXPECT_EQ(s.case_at(0).bed_height, 3.0);
    EXPECT_EQ(s.case_at(1).bed_height, 3.0);
    EXPECT_EQ(s.case_at(2).bed_height, 4.0);
    EXPECT_EQ(s.case_at(2).vapour_density, 2.5);
    // The template's name and results come along with the copy.
    EXPECT_EQ(s.case_at(1).flow_parameter, s.case_at(0).flow_parameter);
    // Packing texts before the first case are dropped: both cases default after a warning.
    EXPECT_EQ(s.case_at(1).packing, 7);
    EXPECT_EQ(sink.boxes.size(), 2u);
}

TEST_F(case_file_reader_test, a_number_that_is_not_a_number_is_fatal_after_its_box)
{
    struct bad_file {
        const char* text;
        const char* line; // as the box shows it
        const char* reason;
    };
    const bad_file files[] = {
        {"case = Pump around  \nPD  = *****\ncase = never\nfinish\n", "PD  = *****", nullptr},
        {"case = Pump around\nBED HEIGHT 2\nfinish\n", "BED HEIGHT 2", nullptr},
        {"case = Pump around\nvapour density = 1.0.0\nfinish\n", "vapour density = 1.0.0", nullptr},
        // A value that is no finite number would show as NaN or inf on the form.
        {"case = Pump around\n  Vapour mass rate = NaN  \nfinish\n", "Vapour mass rate = NaN",
         "Not a finite number"},
        {"case = Pump around\nLiquid density = 1e400\nfinish\n", "Liquid density = 1e400",
         "Not a finite number"},
        {"case = Pump around\ndiameter = -Infinity\nfinish\n", "diameter = -Infinity", "Not a finite number"},
        {"case = Pump around\n%flood = nan(7)\nfinish\n", "%flood = nan(7)", "Not a finite number"},
    };
    for (const bad_file& bad : files) {
        const char* file = bad.text;
        sink.boxes.clear();
        s.method = rating_method::billet_schultes;
        s.project_name = "Before";
        const column_state before = s;
        std::string report;
        EXPECT_EQ(
            read_case_text(s, std::string("project = After\nmethod = KG-\nbed height = 4\n") + file, report),
            case_read_outcome::fatal)
            << file;
        // Nothing of the file is taken: not its project, method, template value or case.
        EXPECT_EQ(s.case_table, before.case_table);
        EXPECT_EQ(s.n_cases, before.n_cases);
        EXPECT_EQ(s.method, rating_method::billet_schultes);
        EXPECT_EQ(s.project_name.trimmed(), "Before");
        ASSERT_EQ(sink.boxes.size(), 1u);
        // The program goes on: no "Fatal error".
        EXPECT_EQ(sink.boxes[0].title, "Data input file : Error Report");
        std::vector<std::string> lines{"Data for case : Pump around", "Read in error encountered ", bad.line};
        if (bad.reason != nullptr) lines.push_back(bad.reason);
        lines.insert(lines.end(), {"Check file \"check_data.txt\"", "Case data not changed"});
        EXPECT_EQ(sink.boxes[0].text, cr_join(lines));
        // The echo report ends with the faulty line; nothing after it is read or echoed.
        const std::string last_echo = report.substr(report.rfind("\r\n", report.size() - 3) + 2);
        EXPECT_TRUE(last_echo.starts_with(" Key word    : ") && last_echo.find(bad.line) != std::string::npos)
            << last_echo;
        EXPECT_EQ(report.find("never"), std::string::npos);
        EXPECT_EQ(report.find("FINISH"), std::string::npos);
    }
    // Before the first case the values are the project's: the box says so,
    // not "Data for case : " with the name of the template that takes them.
    for (const auto& [file, line] :
         {std::pair<std::string, std::string>{"diameter = big\n", "diameter = big"},
          {"project = Plant\nmethod = Billet & Schultes\nvapour den = 1.2O ! typo\ncase = One\nfinish\n",
           "vapour den = 1.2O ! typo"}}) {
        sink.boxes.clear();
        std::string report;
        EXPECT_EQ(read_case_text(s, file, report), case_read_outcome::fatal) << file;
        ASSERT_EQ(sink.boxes.size(), 1u) << file;
        EXPECT_EQ(sink.boxes[0].title, "Data input file : Error Report");
        EXPECT_EQ(sink.boxes[0].text,
                  cr_join({"Project data, before the first case", "Read in error encountered ", line,
                           "Check file \"check_data.txt\"", "Case data not changed"}));
    }
}

TEST_F(case_file_reader_test, utf8_files_with_and_without_a_mark_are_read_as_latin1)
{
    // "Kühler" and "größer" in UTF-8; the program holds and writes texts in Latin-1.
    const std::string body = "project = K\xC3\xBChler\ncase = gr\xC3\xB6\xC3\x9F"
                             "er\nfinish\n";
    for (const std::string& mark : {std::string(), std::string("\xEF\xBB\xBF")}) {
        SCOPED_TRACE(mark.size());
        std::string report;
        EXPECT_EQ(read_case_text(s, mark + body, report), case_read_outcome::finished);
        EXPECT_EQ(s.project_name.trimmed(), "K\xFChler");
        EXPECT_EQ(s.case_at(1).case_name.trimmed(), "gr\xF6\xDF"
                                                    "er");
    }
    // A file that is no UTF-8 is taken byte for byte, as Latin-1, as files the program wrote are.
    std::string report;
    EXPECT_EQ(read_case_text(s, "project = K\xFChler \xA9\ncase = x\nfinish\n", report),
              case_read_outcome::finished);
    EXPECT_EQ(s.project_name.trimmed(), "K\xFChler \xA9");
    EXPECT_EQ(s.case_at(1).case_name.trimmed(), "x");
    // A UTF-8 byte-order mark before bytes that are no UTF-8 leaves no character in doubt: that
    // text is refused, shown with the replacement character, and the rest of the file is read.
    sink.boxes.clear();
    EXPECT_EQ(read_case_text(s,
                             "\xEF\xBB\xBF"
                             "case = y\nproject = \xFC\nfinish\n",
                             report),
              case_read_outcome::finished);
    EXPECT_EQ(s.project_name.trimmed(), "K\xFChler \xA9");
    EXPECT_EQ(s.case_at(1).case_name.trimmed(), "y");
    ASSERT_EQ(sink.boxes.size(), 2u);
    EXPECT_EQ(sink.boxes[0].title, "Warning");
    EXPECT_EQ(sink.boxes[0].text, cr_join({"Text not taken from following line", "project = \xEF\xBF\xBD",
                                           "It holds a character outside Latin-1 (ISO 8859-1)",
                                           "Text not changed, input continued"}));
}

TEST_F(case_file_reader_test, a_character_latin1_cannot_hold_refuses_only_its_text)
{
    const column_state before = s;
    // "Kolonne – Stufe 2 😀" in UTF-8: the dash and the face are beyond Latin-1.
    const std::string bad = "Study = Kolonne \xE2\x80\x93 Stufe 2 \xF0\x9F\x98\x80";
    std::string report;
    EXPECT_EQ(
        read_case_text(s,
                       "project = Gr\xC3\xBCn\ncase = One\n" + bad +
                           "\nvapour density = 2.5 ! 3 \xE2\x82\xAC/kg\ncase = T\xE2\x82\xACo\nfinish\n",
                       report),
        case_read_outcome::finished);
    EXPECT_EQ(s.project_name.trimmed(), "Gr\xFCn");
    EXPECT_EQ(s.study_title, before.study_title);
    EXPECT_EQ(s.n_cases, 2);
    EXPECT_EQ(s.case_at(1).case_name.trimmed(), "One");
    EXPECT_EQ(s.case_at(1).vapour_density, 2.5); // a remark never refuses anything
    EXPECT_EQ(s.case_at(2).case_name, s.case_at(0).case_name);
    // The boxes show the lines' characters (UTF-8, which the boxes show as such); the
    // echo report, a Latin-1 file, names those it cannot hold.
    ASSERT_EQ(sink.boxes.size(), 4u); // two texts, then the packings the cases do not name
    EXPECT_EQ(sink.boxes[0].title, "Warning");
    EXPECT_EQ(sink.boxes[0].text, cr_join({"Text not taken from following line", bad,
                                           "It holds a character outside Latin-1 (ISO 8859-1)",
                                           "Text not changed, input continued"}));
    EXPECT_TRUE(
        sink.boxes[1].text.starts_with("Text not taken from following line\rcase = T\xE2\x82\xACo\r"));
    EXPECT_NE(report.find(" Key word    : Study = Kolonne <U+2013> Stufe 2 <U+1F600>  [ STUDY ]\r\n"),
              std::string::npos);
    EXPECT_NE(report.find(" Key word    : vapour density = 2.5 ! 3 <U+20AC>/kg  [ VAPOUR DEN ]\r\n"),
              std::string::npos);
}

TEST_F(case_file_reader_test, cr_only_line_ends_are_line_ends)
{
    std::string report;
    EXPECT_EQ(read_case_text(s, "project = Old Mac\rcase = One\rvapour density = 2.5\rfinish\r", report),
              case_read_outcome::finished);
    ASSERT_EQ(sink.boxes.size(), 1u); // the case names no packing; no line is in doubt
    EXPECT_EQ(sink.texts()[0].substr(0, 38), "Packing designation not recognized for");
    EXPECT_EQ(s.project_name.trimmed(), "Old Mac");
    EXPECT_EQ(s.n_cases, 1);
    EXPECT_EQ(s.case_at(1).vapour_density, 2.5);
    EXPECT_NE(report.find(" Key word    : vapour density = 2.5  [ VAPOUR DEN ]\r\n"), std::string::npos);
}

TEST_F(case_file_reader_test, line_boxes_stop_after_five_and_one_box_counts_the_rest)
{
    // A file that is no case file (the packing data file, say) gives a handful of boxes, not one a line.
    std::string file = "case = One\nmethod = Eckert\n";
    for (int i = 0; i < 9; ++i)
        file += "NAME = packing " + std::to_string(i) + "\n";
    file += "basis = %flood\nfinish\n";
    std::string report;
    EXPECT_EQ(read_case_text(s, file, report), case_read_outcome::finished);
    ASSERT_EQ(sink.boxes.size(), 7u); // five line boxes, the count, the packing not found
    EXPECT_EQ(sink.texts()[0], cr_join({"Method not recognized ", "Defaulting to GPDC"}));
    for (int i = 1; i < 5; ++i)
        EXPECT_EQ(
            sink.texts()[static_cast<std::size_t>(i)],
            cr_join({"Unrecognized keyword in following line",
                     pad("NAME = packing " + std::to_string(i - 1), 20), "Line ignored, input continued"}));
    EXPECT_EQ(sink.texts()[5], cr_join({"6 more lines could not be read or not be understood",
                                        "All of them are listed in file check_data.txt"}));
    EXPECT_EQ(sink.boxes[5].title, "Warning");
    EXPECT_EQ(sink.texts()[6].substr(0, 38), "Packing designation not recognized for");
    EXPECT_EQ(s.case_at(1).basis, basis_diameter); // the sixth line's default is still taken
    // Every line is in the report.
    EXPECT_NE(report.find("No key word : NAME = packing 8\r\n"), std::string::npos);

    // Exactly five: no counting box.
    sink.boxes.clear();
    std::string five = "case = One\n";
    for (int i = 0; i < 5; ++i)
        five += "colour = " + std::to_string(i) + "\n";
    EXPECT_EQ(read_case_text(s, five, report), case_read_outcome::ended_early);
    ASSERT_EQ(sink.boxes.size(), 7u); // five line boxes, the cut file, the packing not found
    EXPECT_EQ(sink.texts()[5].substr(0, 34), "Case data file not read to its end");
}

TEST_F(case_file_reader_test, packings_are_found_by_their_three_texts)
{
    s.packing_slot(8) = *s.packing(3); // the same texts twice: the lower number wins
    const std::string file =
        "case = a\npacking type = Intalox saddles\npacking moc=ceramic\npacking size= 25 mm\n"
        "case = b\npacking type = Pall rings\npacking moc = METAL\npacking size = 50 mm (2 in)\n"
        "case = c\n"
        "case = d\npacking size = 50 mm (2 in)\npacking type = Pall rings\npacking moc = metal\n"
        "finish\n";
    std::string report;
    read_case_text(s, file, report);
    ASSERT_EQ(s.n_cases, 4);
    EXPECT_EQ(s.case_at(1).packing, 3);
    EXPECT_EQ(s.case_at(2).packing, 7);
    EXPECT_EQ(s.case_at(3).packing, 7);
    EXPECT_EQ(s.case_at(4).packing, 7);
    const std::string tail = std::string("Defaulting to 2\" metal Pall rings");
    EXPECT_EQ(sink.texts(),
              (std::vector<std::string>{
                  cr_join({"Packing designation not recognized for", "Case = b                   ", tail}),
                  cr_join({"Packing designation not recognized for", "Case = c                   ", tail})}));
    EXPECT_EQ(sink.titles(), (std::vector<std::string>{"Warning", "Warning"}));

    // Without packings there is nothing to search and nothing to warn about.
    sink.boxes.clear();
    s.n_packings = 0;
    read_case_text(s, file, report);
    EXPECT_EQ(s.case_at(1).packing, 7);
    EXPECT_TRUE(sink.boxes.empty());
}

TEST_F(case_file_reader_test, end_of_file_before_finish_still_looks_packings_up)
{
    std::string report;
    const std::string file =
        "case = a\npacking type = Raschig rings\npacking moc = ceramic\npacking size = 25 mm\n"
        "case = b\npacking type = no such packing\n";
    EXPECT_EQ(read_case_text(s, file, report), case_read_outcome::ended_early);
    ASSERT_EQ(s.n_cases, 2);
    EXPECT_EQ(s.case_at(1).packing, 1);
    EXPECT_EQ(s.case_at(2).packing, 7);
    // The cut is told first, then the packing that its case did not name in full.
    EXPECT_EQ(sink.titles(), (std::vector<std::string>{"Warning", "Warning"}));
    EXPECT_EQ(sink.texts(),
              (std::vector<std::string>{
                  cr_join({"Case data file not read to its end", "Last case read in may be incomplete",
                           "see file check_data.txt"}),
                  cr_join({"Packing designation not recognized for", "Case = b                   ",
                           "Defaulting to 2\" metal Pall rings"})}));
    EXPECT_EQ(report.substr(report.size() - report_end.size()), report_end);
}

TEST_F(case_file_reader_test, a_fifth_case_ends_the_reading)
{
    const std::string file = "method = bil\ncase=1\ncase=2\ncase=3\ncase=4\ndiameter=500\ncase=5\n"
                             "diameter=700\nfinish\n";
    std::string report;
    EXPECT_EQ(read_case_text(s, file, report), case_read_outcome::finished);
    EXPECT_EQ(s.n_cases, 4);
    EXPECT_EQ(s.case_at(4).diameter, 0.5);
    EXPECT_EQ(s.method, rating_method::billet_schultes);
    EXPECT_TRUE(report.find("case=5") != std::string::npos);
    EXPECT_EQ(report.find("diameter=700"), std::string::npos);
    ASSERT_EQ(sink.boxes.size(), 5u); // the limit, then none of the four names a packing
    EXPECT_EQ(sink.boxes[0].title, "Warning");
    EXPECT_EQ(sink.boxes[0].text, cr_join({"Reading in case data ", "Limit on number of cases reached",
                                           "   --------------  ", "Only the first 4 cases read in"}));
}

TEST_F(case_file_reader_test, text_values_are_left_adjusted_and_cut)
{
    const std::string long_text(200, 'x');
    const std::string file = "case =   Left adjusted name that is long\n"
                             "case\n"
                             "project=" +
                             long_text +
                             "\n"
                             "equipment =\tTabbed\n"
                             "study =   Title ! with remark\n"
                             "finish\n";
    std::string report;
    read_case_text(s, file, report);
    EXPECT_EQ(s.case_at(1).case_name.str(), "Left adjusted name t");
    EXPECT_EQ(s.case_at(2).case_name.str(), "case                ");
    EXPECT_EQ(s.project_name.str(), std::string(150, 'x'));
    EXPECT_EQ(s.equipment_designation.trimmed(), "\tTabbed");
    EXPECT_EQ(s.study_title.trimmed(), "Title ! with remark");
}

// ---- round trips: every saved state reads back to the same inputs

void expect_same_inputs(const column_state& got, const column_state& want, const std::string& where)
{
    EXPECT_EQ(got.project_name, want.project_name) << where;
    EXPECT_EQ(got.equipment_designation, want.equipment_designation) << where;
    EXPECT_EQ(got.study_title, want.study_title) << where;
    EXPECT_EQ(got.method, want.method) << where;
    ASSERT_EQ(got.n_cases, want.n_cases) << where;
    for (int c = 1; c <= want.n_cases; ++c) {
        const case_record& g = got.case_at(c);
        const case_record& w = want.case_at(c);
        const std::string at = where + " case " + std::to_string(c);
        EXPECT_EQ(g.case_name, w.case_name) << at;
        EXPECT_EQ(g.vapour_mass_rate, w.vapour_mass_rate) << at;
        EXPECT_EQ(g.vapour_density, w.vapour_density) << at;
        EXPECT_EQ(g.vapour_viscosity, w.vapour_viscosity) << at;
        EXPECT_EQ(g.liquid_mass_rate, w.liquid_mass_rate) << at;
        EXPECT_EQ(g.liquid_density, w.liquid_density) << at;
        EXPECT_EQ(g.liquid_viscosity, w.liquid_viscosity) << at;
        EXPECT_EQ(g.diameter, w.diameter) << at;
        EXPECT_EQ(g.percent_flood, w.percent_flood) << at;
        EXPECT_EQ(g.pd_per_m, w.pd_per_m) << at;
        EXPECT_EQ(g.bed_height, w.bed_height) << at;
        EXPECT_EQ(g.packing, w.packing) << at;
        EXPECT_EQ(g.basis, w.basis) << at;
    }
}

class round_trip_test : public written_files_test {
  protected:
    // Saves s, reads the file into a state that starts elsewhere, and returns it.
    column_state save_and_read(case_read_outcome want = case_read_outcome::finished)
    {
        column_state back;
        set_start_defaults(back);
        back.packings = s.packings;
        back.n_packings = s.n_packings;
        back.method = rating_method{};
        back.project_name = "something else";
        back.case_at(0).vapour_density = 7.0;
        back.messages = &sink;
        std::string report;
        EXPECT_EQ(read_case_text(back, case_file_text(s, fixed_clock), report), want);
        return back;
    }
};

// A random printable text (tabs included) of up to n characters that does not start with a blank.
std::string random_text(std::mt19937& rng, std::size_t n)
{
    std::uniform_int_distribution<std::size_t> len(0, n);
    std::uniform_int_distribution<int> ch(0, 95);
    std::string t(len(rng), ' ');
    for (char& c : t) {
        const int k = ch(rng);
        c = k == 95 ? '\t' : static_cast<char>(' ' + k);
    }
    if (!t.empty() && t[0] == ' ') t[0] = '#';
    return t;
}

// A value with d decimals as the field writes it: k / 10^d, from small to too wide for the field.
double random_fixed(std::mt19937& rng, int d)
{
    std::uniform_int_distribution<int> digits(0, 9);
    long long top = 1;
    for (int i = digits(rng); i > 0; --i)
        top *= 10;
    const long long v = std::uniform_int_distribution<long long>(-top / 10, top)(rng);
    double scale = 1.0;
    for (int i = 0; i < d; ++i)
        scale *= 10.0;
    return static_cast<double>(v) / scale;
}

// A mass rate [kg/s] from a kg/hr figure of five significant digits, 1e-4 to 1e9, sometimes 0 or negative.
double random_rate(std::mt19937& rng)
{
    std::uniform_int_distribution<int> mantissa(10000, 99999);
    std::uniform_int_distribution<int> exponent(-8, 4);
    std::uniform_int_distribution<int> kind(0, 19);
    const int k = kind(rng);
    if (k == 0) return 0.0;
    const double m = (k == 1 ? -1.0 : 1.0) * mantissa(rng);
    const int e = exponent(rng);
    double p = 1.0;
    for (int i = 0; i < (e < 0 ? -e : e); ++i)
        p *= 10.0;
    const double kg_per_hr = e < 0 ? m / p : m * p;
    return kg_per_hr / 3600.0;
}

TEST_F(round_trip_test, random_states_read_back_to_the_same_inputs)
{
    std::mt19937 rng(20260312);
    std::uniform_int_distribution<int> n_cases(0, 4), method(1, 3), basis(1, 3), packing(1, 7), marker(0, 5);
    for (int trial = 0; trial < 400; ++trial) {
        s.project_name = random_text(rng, 150);
        s.equipment_designation = random_text(rng, 150);
        s.study_title = random_text(rng, 150);
        s.method = static_cast<rating_method>(method(rng));
        s.n_cases = n_cases(rng);
        for (int c = 1; c <= s.n_cases; ++c) {
            case_record& r = s.case_at(c);
            r = s.case_at(0);
            r.case_name = random_text(rng, 20);
            r.vapour_mass_rate = random_rate(rng);
            r.liquid_mass_rate = random_rate(rng);
            r.vapour_density = random_fixed(rng, 3);
            r.vapour_viscosity = random_fixed(rng, 3);
            r.liquid_density = random_fixed(rng, 1);
            r.liquid_viscosity = random_fixed(rng, 2);
            r.diameter = random_fixed(rng, 0) / 1000.0;
            r.percent_flood = random_fixed(rng, 2);
            r.pd_per_m = random_fixed(rng, 2);
            r.bed_height = random_fixed(rng, 3);
            r.basis = basis(rng);
            r.packing = packing(rng); // packing 7 shares no texts with another
            switch (marker(rng)) {
            case 0:
                r.diameter = diameter_not_set;
                break;
            case 1:
                r.pd_per_m = value_flooded;
                break;
            case 2:
                r.percent_flood = value_not_set;
                r.pd_per_m = value_not_set;
                break;
            default:
                break;
            }
        }
        sink.boxes.clear();
        if (s.n_cases == 0) {
            // No case to read: the box, and the cases of the state read into stay.
            const column_state back = save_and_read(case_read_outcome::no_case);
            EXPECT_EQ(back.n_cases, 1);
            EXPECT_EQ(back.project_name, s.project_name);
            EXPECT_EQ(back.method, s.method);
            EXPECT_EQ(sink.texts(), std::vector<std::string>{no_case_text});
            continue;
        }
        const column_state back = save_and_read();
        expect_same_inputs(back, s, "trial " + std::to_string(trial));
        EXPECT_TRUE(sink.boxes.empty()) << "trial " << trial << ": " << sink.texts().at(0);
        if (::testing::Test::HasFailure()) break;
    }
}

TEST_F(round_trip_test, mended_edge_cases_survive_repeated_saves)
{
    s.project_name = std::string(149, 'p') + "!";
    s.equipment_designation = "  leading blanks go";
    s.study_title = "";
    s.method = rating_method::gpdc;
    s.n_cases = 4;
    const char* names[] = {"Twenty characters!!!", "   leading blanks", "", "x"};
    for (int c = 1; c <= 4; ++c) {
        s.case_at(c) = s.case_at(0);
        s.case_at(c).case_name = names[c - 1];
        s.case_at(c).packing = c;
    }
    s.case_at(1).vapour_density = 100.0;
    s.case_at(1).pd_per_m = value_flooded;
    s.case_at(2).diameter = 1000.0;
    s.case_at(2).liquid_viscosity = 123456.78;
    s.case_at(3).diameter = diameter_not_set;
    s.case_at(3).liquid_density = -5.5;

    column_state back = save_and_read();
    // Leading blanks are gone after the first read, like those of every text value...
    column_state want = s;
    want.equipment_designation = "leading blanks go";
    want.case_at(2).case_name = "leading blanks";
    expect_same_inputs(back, want, "first");
    EXPECT_TRUE(sink.boxes.empty());
    // ...and nothing changes any more however often the file is saved and read.
    for (int i = 0; i < 3; ++i) {
        s.project_name = back.project_name;
        s.equipment_designation = back.equipment_designation;
        s.study_title = back.study_title;
        s.method = back.method;
        for (int c = 1; c <= 4; ++c)
            s.case_at(c) = back.case_at(c);
        back = save_and_read();
        expect_same_inputs(back, want, "again " + std::to_string(i));
    }
    EXPECT_TRUE(sink.boxes.empty());
}

// A value widened far past its field makes a line longer than any text line
// the file holds; it still reads back whole, not cut to another number.
TEST_F(round_trip_test, the_widest_values_read_back_whole)
{
    s.case_at(1).vapour_density = -1.7976931348623157e308; // F6.3: 314 characters
    s.case_at(1).liquid_viscosity = 1e250;
    s.case_at(1).diameter = 1e200;
    s.case_at(1).bed_height = 3.5e121;
    const column_state back = save_and_read();
    expect_same_inputs(back, s, "widest");
    EXPECT_TRUE(sink.boxes.empty());
}

TEST_F(round_trip_test, a_case_without_packing_comes_back_with_the_default_after_a_warning)
{
    s.case_at(1).packing = 0;
    const column_state back = save_and_read();
    EXPECT_EQ(back.case_at(1).packing, 7);
    ASSERT_EQ(sink.boxes.size(), 1u);
    EXPECT_EQ(sink.boxes[0].text,
              cr_join({"Packing designation not recognized for", "Case = New Case            ",
                       "Defaulting to 2\" metal Pall rings"}));
}

// The shipped sample reads with the shipped packing table: four cases, the three bases.
TEST(shipped_sample, input_data_reads_with_its_packings_and_no_warning)
{
    // The source tree: from the environment, else three folders above this file.
    const char* env_root = std::getenv("KYV_SOURCE_DIR");
    const std::string root =
        env_root != nullptr && *env_root != '\0'
            ? std::string(env_root)
            : std::filesystem::path(__FILE__).parent_path().parent_path().parent_path().string();
    column_state s;
    set_start_defaults(s);
    recording_sink sink;
    s.messages = &sink;
    std::ifstream packings(std::string(root) + "/data/packing_data.txt", std::ios::binary);
    ASSERT_TRUE(packings.is_open());
    ASSERT_EQ(read_packing_file(s, packings, nullptr), packing_file_status::finished);
    std::ifstream cases(std::string(root) + "/data/input_data.txt", std::ios::binary);
    ASSERT_TRUE(cases.is_open());
    EXPECT_EQ(read_case_file(s, cases, nullptr), case_read_outcome::finished);
    EXPECT_TRUE(sink.boxes.empty()) << sink.texts().at(0);
    ASSERT_EQ(s.n_cases, 4);
    EXPECT_EQ(s.method, rating_method::gpdc);
    const int bases[] = {basis_diameter, basis_percent_flood, basis_pd_per_m, basis_diameter};
    for (int c = 1; c <= 4; ++c) {
        EXPECT_EQ(s.case_at(c).basis, bases[c - 1]) << c;
        ASSERT_NE(s.packing(s.case_at(c).packing), nullptr) << c;
        EXPECT_TRUE(s.packing(s.case_at(c).packing)->usable_by(rating_method::gpdc)) << c;
    }
    EXPECT_EQ(s.case_at(1).packing, 7); // 2 in metal Pall rings, the default
    EXPECT_EQ(s.case_at(1).diameter, 1.2);
    EXPECT_EQ(s.case_at(2).percent_flood, 70.0);
    EXPECT_EQ(s.case_at(3).pd_per_m, 4.17);
}

} // namespace
} // namespace kyv::testing
