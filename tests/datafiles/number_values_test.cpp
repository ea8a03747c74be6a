// A number line's value holds one number, within the reader's columns: the
// same rules in the case file and the packing file, each refusal a box that
// names the line and says why.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "datafiles/case_file_reader.h"
#include "datafiles/keyword_reader.h"
#include "datafiles/packing_file.h"
#include "datafiles/reader_messages.h"
#include "tests/datafiles/written_files_fixture.h"

namespace kyv::testing {
namespace {

struct value_row {
    std::string value;          // after "= "
    std::optional<double> read; // the number taken, or none when the line is refused
    std::string reason = {};    // the reason line of a refusal; empty: none
};

const std::string second = std::string(second_number_reason);

const std::vector<value_row> value_rows = {
    {"12 000", std::nullopt, second},
    {"1,25", std::nullopt, second},
    {"1, 25", std::nullopt, second},
    {"1 ,25", std::nullopt, second},
    {"1;25", std::nullopt, second},
    {"1.5 -2", std::nullopt, second},
    {"1.5 .5", std::nullopt, second},
    {"1.5\t2", std::nullopt, second},
    {"NaN", std::nullopt, std::string(not_finite_reason)},
    {"big", std::nullopt, {}},
    {"2.5 kg", 2.5},
    {"1.25 ! measured", 1.25},
    {"1.25 ! 2 measured, 3 times", 1.25},
    {"1.25 kg/m3", 1.25},
    {"1.25,", 1.25},
    {"1.25, ! a comma ends it", 1.25},
    {"3 /4", 3.0},
    {"2.5d0", 2.5},
    {"-0.5e1", -5.0},
};

class number_values : public written_files_test {
  protected:
    // Reads "case = a", "vapour density = <value>" and "finish"; the density, or
    // none when the file was refused.
    std::optional<double> read_case(const std::string& line)
    {
        s = before;
        sink.boxes.clear();
        std::string report;
        const case_read_outcome outcome = read_case_text(s, "case = a\n" + line + "\nfinish\n", report);
        if (outcome == case_read_outcome::fatal) {
            EXPECT_EQ(s.case_table, before.case_table);
            EXPECT_EQ(s.n_cases, before.n_cases);
            return std::nullopt;
        }
        EXPECT_EQ(outcome, case_read_outcome::finished);
        return s.case_at(1).vapour_density;
    }
    std::optional<double> read_packing(const std::string& line)
    {
        s = before;
        sink.boxes.clear();
        std::string report;
        const packing_file_status st = read_packing_text(s, "NAME = p\n" + line + "\nFINISH\n", report);
        if (st == packing_file_status::fatal_read_error) return std::nullopt;
        EXPECT_EQ(st, packing_file_status::finished);
        return s.packing(1)->cs;
    }
    // The box of a refused line: title, the line and the reason, as the reader shows them.
    void expect_refusal_box(const std::string& title, const std::string& first, const std::string& line,
                            const std::string& reason, const std::string& report, const std::string& last)
    {
        ASSERT_EQ(sink.boxes.size(), 1u);
        EXPECT_EQ(sink.boxes[0].title, title);
        std::vector<std::string> lines{first, "Read in error encountered ", line};
        if (!reason.empty()) lines.push_back(reason);
        lines.push_back("Check file \"" + report + "\"");
        lines.push_back(last);
        EXPECT_EQ(sink.boxes[0].text, cr_join(lines));
    }

    void SetUp() override { before = s; }
    column_state before;
};

TEST_F(number_values, AValueHoldsOneNumberInBothFiles)
{
    for (const value_row& r : value_rows) {
        SCOPED_TRACE(r.value);
        const std::string case_line = "vapour density = " + r.value;
        EXPECT_EQ(read_case(case_line), r.read);
        if (!r.read)
            expect_refusal_box("Data input file : Error Report", "Data for case : a", case_line, r.reason,
                               "check_data.txt", "Case data not changed");
        const std::string packing_line = "CS = " + r.value;
        EXPECT_EQ(read_packing(packing_line), r.read);
        if (!r.read)
            expect_refusal_box("Fatal error", "Packing data for p; undefined; undefined       ", packing_line,
                               r.reason, "check_packing.txt", "Execution terminated");
    }
}

TEST_F(number_values, ANumberCutByTheColumnsOrBeyondThemIsRefused)
{
    struct reader_row {
        const char* what;
        std::size_t columns;
        std::string label;
        bool case_file;
    };
    const reader_row readers[] = {{"case file", case_line_length, "vapour density = ", true},
                                  {"packing file", keyword_line_length, "CS = ", false}};
    for (const reader_row& rd : readers) {
        SCOPED_TRACE(rd.what);
        const auto read = [&](const std::string& line) {
            return rd.case_file ? read_case(line) : read_packing(line);
        };
        const std::string cut_reason = number_cut_reason(rd.columns);
        const auto expect_cut = [&](const std::string& line) {
            EXPECT_EQ(read(line), std::nullopt);
            ASSERT_EQ(sink.boxes.size(), 1u);
            EXPECT_NE(sink.boxes[0].text.find("\r" + cut_reason + "\r"), std::string::npos)
                << sink.boxes[0].text;
        };
        // Blanks that push the value to end at the last column, and one beyond it.
        const auto to_column = [&](std::size_t end, const std::string& value) {
            return rd.label + std::string(end - rd.label.size() - value.size(), ' ') + value;
        };
        EXPECT_EQ(read(to_column(rd.columns, "998.25")), 998.25);
        expect_cut(to_column(rd.columns + 4, "998.0123456789"));
        expect_cut(to_column(rd.columns + 20, "2.5"));
        expect_cut(to_column(rd.columns - 1, "2.5") + " 1"); // a second number that only the cut hides
        // A remark begun within the columns may run on; blanks beyond them are nothing.
        EXPECT_EQ(read(rd.label + "2.5 ! " + std::string(rd.columns, 'r')), 2.5);
        EXPECT_EQ(read(rd.label + "2.5" + std::string(rd.columns, ' ') + "! remark"), 2.5);
        EXPECT_EQ(read(rd.label + "2.5" + std::string(rd.columns, ' ')), 2.5);
        EXPECT_EQ(read(rd.label + "2.5" + std::string(100000, ' ') + "3"), std::nullopt);
    }
}

} // namespace
} // namespace kyv::testing
