#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "app/packing_export.h"
#include "app/pickers.h"
#include "app/resources/form_rows.h"
#include "datafiles/packing_file.h"
#include "engine/packing_fields.h"

namespace kyv::app {
namespace {

// A value of its own for every field of the table, whatever the table holds:
// "text 1", "text 2" ... for texts, 1.5, 2.5 ... for numbers (positive, so
// that every method may use the packing).
std::string text_of(std::size_t i)
{
    return "text " + std::to_string(i + 1);
}
double number_of(std::size_t i)
{
    return static_cast<double>(i) + 1.5;
}

// A packing file that gives each field of the table its value, keyword by keyword.
std::string file_giving_every_field()
{
    std::string file;
    for (std::size_t i = 0; i < packing_fields.size(); ++i) {
        const packing_field& f = packing_fields[i];
        file += std::string(f.keyword) + " = " +
                (f.text != nullptr ? text_of(i) : std::to_string(number_of(i))) + "\r\n";
    }
    return file + "FINISH\r\n";
}

std::string trimmed(std::string s)
{
    s.erase(0, s.find_first_not_of(' '));
    s.erase(s.find_last_not_of(' ') + 1);
    return s;
}

std::vector<std::string> split(const std::string& line, const std::string& separator)
{
    std::vector<std::string> parts;
    std::size_t from = 0;
    for (std::size_t at; (at = line.find(separator, from)) != std::string::npos; from = at + separator.size())
        parts.push_back(line.substr(from, at - from));
    parts.push_back(line.substr(from));
    return parts;
}

// Every row of the table is read into its own member, written in its own CSV
// column under its title and, if a text, shown by the picker: a field added
// to the table is carried by all three with no other change.
TEST(PackingFields, EveryFieldIsReadExportedAndPicked)
{
    column_state core;
    std::string report;
    ASSERT_EQ(read_packing_text(core, file_giving_every_field(), report), packing_file_status::finished);
    ASSERT_EQ(core.n_packings, 1);
    const packing_record& p = *core.packing(1);

    const std::vector<std::string> titles = split(packing_csv_header(), ", ");
    const std::vector<std::string> cells = split(packing_csv_line(p), ",");
    ASSERT_EQ(titles.size(), packing_fields.size());
    ASSERT_EQ(cells.size(), packing_fields.size());

    core.method = rating_method::gpdc;
    const packing_options options = build_packing_options(core);
    ASSERT_EQ(options.texts.size(), 1u);
    const std::vector<std::string> picked = split(options.texts[0], "; ");
    std::size_t texts = 0;

    for (std::size_t i = 0; i < packing_fields.size(); ++i) {
        const packing_field& f = packing_fields[i];
        SCOPED_TRACE(std::string(f.keyword));
        EXPECT_EQ(titles[i], f.csv.title);
        if (f.text != nullptr) {
            EXPECT_EQ((p.*f.text).trimmed(), text_of(i));
            EXPECT_EQ(trimmed(cells[i]), text_of(i));
            ASSERT_LT(texts, picked.size());
            EXPECT_EQ(picked[texts++], text_of(i));
        } else {
            EXPECT_EQ(p.*f.number, number_of(i));
            EXPECT_EQ(std::stod(cells[i]), number_of(i));
        }
    }
    EXPECT_EQ(texts, picked.size()) << options.texts[0];
}

// A number keyword sets its own field and no other: each in turn, alone after
// NAME, leaves every other number at the template's -1.
TEST(PackingFields, ANumberKeywordSetsItsFieldAlone)
{
    for (const packing_field& f : packing_fields) {
        if (f.number == nullptr) continue;
        SCOPED_TRACE(std::string(f.keyword));
        column_state core;
        std::string report;
        const std::string file = std::string(packing_fields.front().keyword) + " = A\r\n" +
                                 std::string(f.keyword) + " = 7.25\r\nFINISH\r\n";
        ASSERT_EQ(read_packing_text(core, file, report), packing_file_status::finished);
        const packing_record& p = *core.packing(1);
        for (const packing_field& other : packing_fields) {
            if (other.number != nullptr) {
                EXPECT_EQ(p.*other.number, other.number == f.number ? 7.25 : -1.0) << other.keyword;
            }
        }
    }
}

// The data form shows a packing field against the unit that the table gives it.
TEST(PackingFields, TheFormShowsEachFieldInItsUnit)
{
    int rows = 0;
    for (const form_grid& g : form_grids)
        for (const form_row& r : g.rows)
            for (const packing_field& f : packing_fields)
                if ((r.packing_text != nullptr && r.packing_text == f.text) ||
                    (r.packing_number != nullptr && r.packing_number == f.number)) {
                    EXPECT_EQ(r.unit, f.unit) << r.label;
                    ++rows;
                }
    EXPECT_GT(rows, 0) << "the form shows packing fields";
}

} // namespace
} // namespace kyv::app
