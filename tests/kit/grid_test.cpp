// Grids: columns from their templates, labels, states, and the number-cell rules:
// a cell shows its value through the edit descriptor but keeps the exact value.
#include <array>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "kit/grid_model.h"
#include "tests/kit/kit_fixture.h"

namespace kyv::kit::testing {
namespace {

struct shown_case {
    double value;
    const char* descriptor;
    const char* text;
};

// The texts a number cell shows: the formatted field with its blanks removed.
const shown_case shown_cases[] = {
    {1000.0, "(G12.4E2)", "1000."},
    {30000.0, "(G12.4E2)", "0.3000E+05"},
    {30000.0, "(G12.5E2)", "30000."},
    {-1.0, "(G12.4E2)", "-1.000"},
    {12346.0, "(G12.4E2)", "0.1235E+05"},
    {0.0, "(G12.3E2)", "0.00"},
    {-99.0, "(G12.3E2)", "-99.0"},
    {0.5, "", "0.5"},
    {123456.0, "", "123456"},
    {1234567.0, "", "1.23457e+06"},
    {0.000123, "", "0.000123"},
    {-1.0, "", "-1"},
    {2.0 / 3.0, "", "0.666667"},
};

// Each row is checked on its own and names its value and descriptor if it fails. For example,
// 12346 through (G12.4E2) needs exponent 5, which is more than the 4 digits allow, so it shows
// 0.1235E+05; 30000 through (G12.5E2) fits in 5 digits and shows 30000.
TEST(grid_number_text, shows_values_through_descriptor_or_default_form)
{
    for (const shown_case& c : shown_cases)
        EXPECT_EQ(number_text(c.value, c.descriptor), c.text) << c.value << " " << c.descriptor;
}

// Every test here opens the main window and selects the form dialog first, so the grid calls act
// on that form's grid.
class form_grid_test : public kit_test {
  protected:
    void SetUp() override
    {
        kit_test::SetUp();
        open_main_window();
        // A fatal assertion in SetUp stops the test before its body runs, so no test works on a
        // dialog that was never selected.
        ASSERT_TRUE(kit->dialog_select(rid::form));
    }
    // The form's grid id, used by every test; the missing-cell message further down shows it as
    // grid 701 of dialog 700.
    static constexpr int g = rid::form_grid;
};

TEST_F(form_grid_test, shape_and_labels_come_from_the_extras_text_and_template)
{
    // Cells are addressed as grid, column, row, all counted from 1. Column 1 is the read-only
    // units column and column 2 is the editable case column.
    EXPECT_EQ(kit->grid_column_count(g), 2);
    EXPECT_EQ(kit->grid_row_count(g), 3);
    EXPECT_EQ(kit->grid_row_label(g, 2), "Density");
    EXPECT_EQ(kit->grid_column_label(g, 1), "Units");
    EXPECT_EQ(kit->grid_column_label(g, 2), "Case");
    EXPECT_EQ(kit->grid_cell_state(g, 1, 1), cell_read_only);
    EXPECT_EQ(kit->grid_cell_state(g, 2, 1), cell_editable);
}

TEST_F(form_grid_test, columns_are_arranged_from_template_column_numbers)
{
    const std::array<int, 5> arrangement{1, 2, 2, 2, 2};
    // The count says how many entries of the arrangement are used: 4 takes {1, 2, 2, 2}, which
    // gives the units column and then three copies of template column 2. The fifth entry is not
    // read.
    kit->grid_columns(g, 4, arrangement);
    ASSERT_EQ(kit->grid_column_count(g), 4);
    EXPECT_EQ(kit->grid_column_label(g, 1), "Units");
    EXPECT_EQ(kit->grid_column_label(g, 4), "Case");
    // Trailing blanks of a label are dropped, as they are for every text put below.
    kit->grid_label_column(g, 3, "Case two            ");
    EXPECT_EQ(kit->grid_column_label(g, 3), "Case two");

    // Values put after the arrangement land in the new columns, and column 4 holds a double value
    // like the template column it copies.
    kit->grid_put_cell_double(g, 4, 2, 1.25);
    EXPECT_EQ(kit->grid_get_cell_double(g, 4, 2), 1.25);

    // A count of 1 takes only the first entry, the units column.
    kit->grid_columns(g, 1, arrangement); // no case left: the units column alone
    EXPECT_EQ(kit->grid_column_count(g), 1);
}

TEST_F(form_grid_test, double_cell_returns_the_exact_value_put_not_the_digits_on_show)
{
    // The shown text is the formatted field with its blanks removed, but the cell keeps the value
    // put.
    kit->grid_put_cell_double(g, 2, 1, 12346.0, "(G12.4E2)");
    EXPECT_EQ(kit->grid_get_cell_string(g, 2, 1), "0.1235E+05");
    EXPECT_EQ(kit->grid_cell_text(g, 2, 1), "0.1235E+05");
    EXPECT_EQ(kit->grid_get_cell_double(g, 2, 1), 12346.0);

    const double third = 1.0 / 3.0;
    // With no descriptor the default form shows six significant digits, yet reading the cell back
    // gives 1/3 exactly, bit for bit.
    kit->grid_put_cell_double(g, 2, 2, third);
    EXPECT_EQ(kit->grid_cell_text(g, 2, 2), "0.333333");
    EXPECT_EQ(kit->grid_get_cell_double(g, 2, 2), third);
}

TEST_F(form_grid_test, typed_number_replaces_the_value_and_text_that_is_no_number_is_refused)
{
    kit->grid_put_cell_double(g, 2, 1, 12346.0, "(G12.4E2)");
    // Text that is not a number changes neither the value nor the text on show.
    kit->grid_type_cell(g, 2, 1, "abc");
    EXPECT_EQ(kit->grid_cell_text(g, 2, 1), "0.1235E+05");
    EXPECT_EQ(kit->grid_get_cell_double(g, 2, 1), 12346.0);

    // Accepted text is kept as typed, with only the surrounding blanks dropped.
    kit->grid_type_cell(g, 2, 1, "  2.5E3 ");
    EXPECT_EQ(kit->grid_get_cell_double(g, 2, 1), 2500.0);
    EXPECT_EQ(kit->grid_cell_text(g, 2, 1), "2.5E3");

    // The list-directed read takes NaN and infinities; a cell takes finite numbers only.
    for (const char* refused :
         {"", "1.5 2", "1,5", "12kg", "*", "NaN", "nan", "Inf", "-Infinity", "1e999", "-1d400"}) {
        // Each refusal is tried against the same cell, so every one must leave the last accepted
        // 2.5E3 in place.
        kit->grid_type_cell(g, 2, 1, refused);
        EXPECT_EQ(kit->grid_get_cell_double(g, 2, 1), 2500.0) << '"' << refused << '"';
        EXPECT_EQ(kit->grid_cell_text(g, 2, 1), "2.5E3") << '"' << refused << '"';
    }
}

TEST_F(form_grid_test, refusal_says_what_was_refused_and_what_the_cell_keeps)
{
    const std::array<int, 4> arrangement{1, 2, 3, 4};
    // Here column 3 holds a single-precision number and column 4 holds text, as the real-cell and
    // text-cell tests below also use them.
    kit->grid_columns(g, 4, arrangement);
    kit->grid_put_cell_double(g, 2, 1, 1000.0, "(G12.4E2)");
    kit->grid_put_cell_real(g, 3, 1, 2.5f);
    // The lambda types into row 1 of the given column and returns the reason kept for the focused
    // cell. That reason is left empty or replaced at each typing.
    const auto refusal_of = [&](int column, const char* typed) {
        kit->grid_type_cell(g, column, 1, typed);
        return kit->grid_focus_of(g).refusal;
    };
    // The message quotes the typed text without its blanks and gives the kept value as the cell
    // shows it: 1000 through (G12.4E2) is 1000.
    EXPECT_EQ(refusal_of(2, " NaN "), "Not a finite number: \"NaN\"; the cell keeps 1000.");
    // The same reason also goes to the status bar of window 0.
    EXPECT_EQ(kit->status_bar_message(0), "Not a finite number: \"NaN\"; the cell keeps 1000.");
    EXPECT_EQ(refusal_of(2, ""), "Not a finite number: \"\"; the cell keeps 1000.");
    // A single-precision cell refuses what lies beyond its range.
    EXPECT_EQ(refusal_of(3, "1e39"), "Not a finite number: \"1e39\"; the cell keeps 2.5");
    // A decimal comma is named as the reason, where the number would otherwise be taken.
    EXPECT_EQ(refusal_of(2, "2,5"), "Use a point as the decimal separator: \"2,5\"; the cell keeps 1000.");
    EXPECT_EQ(refusal_of(3, "-1,5e3"),
              "Use a point as the decimal separator: \"-1,5e3\"; the cell keeps 2.5");
    // Read with a point, 1.5e39 is beyond the single-precision maximum of about 3.4e38, so the
    // range is named instead of the comma.
    EXPECT_EQ(refusal_of(3, "1,5e39"), "Not a finite number: \"1,5e39\"; the cell keeps 2.5");
    // 1e38 lies within that range, so it is taken.
    kit->grid_type_cell(g, 3, 1, "1e38");
    EXPECT_EQ(kit->grid_get_cell_real(g, 3, 1), 1e38f);
    kit->grid_type_cell(g, 4, 1, "NaN");
    EXPECT_EQ(kit->grid_cell_text(g, 4, 1), "NaN") << "a text cell takes any text but control characters";
    // The reason names the control character by its code point, with a name only for some
    // characters, as the two messages show.
    EXPECT_EQ(refusal_of(4, "a\tb"),
              "The control character U+0009 (tab) cannot be stored in the files; the cell keeps \"NaN\"");
    EXPECT_EQ(refusal_of(4, "\x9f"),
              "The control character U+009F cannot be stored in the files; the cell keeps \"NaN\"");
    EXPECT_EQ(kit->grid_cell_text(g, 4, 1), "NaN");
}

TEST_F(form_grid_test, number_cell_holding_text_reads_as_its_previous_value)
{
    kit->grid_put_cell_double(g, 2, 3, 0.75);
    // A number cell can be given text to show, but its number stays the last one put.
    kit->grid_put_cell_string(g, 2, 3, "n/a");
    EXPECT_EQ(kit->grid_get_cell_string(g, 2, 3), "n/a");
    EXPECT_EQ(kit->grid_get_cell_double(g, 2, 3), 0.75);
}

TEST_F(form_grid_test, real_cells_keep_single_precision_values)
{
    const std::array<int, 3> arrangement{1, 3, 4};
    kit->grid_columns(g, 3, arrangement);
    kit->grid_put_cell_real(g, 2, 1, 0.1f);
    // Compared exactly: a real cell returns the float put.
    EXPECT_EQ(kit->grid_get_cell_real(g, 2, 1), 0.1f);
    kit->grid_type_cell(g, 2, 1, "0.3");
    // Typed text is stored as the nearest float, 0.3f, not the double 0.3.
    EXPECT_EQ(kit->grid_get_cell_real(g, 2, 1), 0.3f);
}

TEST_F(form_grid_test, text_cells_read_back_blank_padded_to_the_asked_length)
{
    const std::array<int, 2> arrangement{1, 4};
    kit->grid_columns(g, 2, arrangement);
    kit->grid_put_cell_string(g, 2, 1, "General Project     ");
    EXPECT_EQ(kit->grid_get_cell_string(g, 2, 1), "General Project");
    // A length pads with blanks or cuts: 20 adds five blanks to the 15 characters, and 7 keeps
    // "General".
    EXPECT_EQ(kit->grid_get_cell_string(g, 2, 1, 20), "General Project     ");
    EXPECT_EQ(kit->grid_get_cell_string(g, 2, 1, 7), "General");
    kit->grid_type_cell(g, 2, 1, "Column A");
    EXPECT_EQ(kit->grid_get_cell_string(g, 2, 1, 10), "Column A  ");
    // The template's column holds 12 characters; typing cannot go beyond.
    kit->grid_type_cell(g, 2, 1, "Absorber top section");
    // The column's 12-character width cuts "Absorber top section" to "Absorber top".
    EXPECT_EQ(kit->grid_get_cell_string(g, 2, 1), "Absorber top");
    // Keying in is accepted, and the editor's text is cut to 12 characters just as typing is.
    EXPECT_TRUE(kit->grid_key_in(g, 2, 1, "Stripper bottom bed"));
    EXPECT_EQ(kit->grid_focus_of(g).text, "Stripper bot");
}

TEST_F(form_grid_test, read_only_cell_takes_no_typing_and_states_switch)
{
    kit->grid_put_cell_double(g, 2, 2, 5.0);
    kit->grid_state_cell(g, 2, 2, cell_read_only);
    EXPECT_EQ(kit->grid_cell_state(g, 2, 2), cell_read_only);
    // While the cell is read-only, typing leaves the value as 5.0.
    kit->grid_type_cell(g, 2, 2, "7");
    EXPECT_EQ(kit->grid_get_cell_double(g, 2, 2), 5.0);
    kit->grid_state_cell(g, 2, 2, cell_editable);
    kit->grid_type_cell(g, 2, 2, "7");
    EXPECT_EQ(kit->grid_get_cell_double(g, 2, 2), 7.0);
}

TEST_F(form_grid_test, units_column_from_a_list_of_texts)
{
    const std::array<std::string, 3> units{"kg/hr     ", "kg/m3     ", "cP        "};
    // The texts fill column 1 from row 1 down, each without its trailing blanks.
    kit->grid_put_strings(g, 1, units);
    EXPECT_EQ(kit->grid_get_cell_string(g, 1, 1), "kg/hr");
    EXPECT_EQ(kit->grid_get_cell_string(g, 1, 3), "cP");
}

TEST_F(form_grid_test, rows_and_row_labels_change)
{
    kit->grid_rows(g, 2);
    EXPECT_EQ(kit->grid_row_count(g), 2);
    kit->grid_label_row(g, 2, "Case B              ");
    EXPECT_EQ(kit->grid_row_label(g, 2), "Case B");
}

TEST_F(form_grid_test, calls_on_a_grid_or_cell_that_is_not_there_do_nothing_and_are_counted)
{
    // These two calls stay within the form's 3 rows and 2 columns, so nothing is counted yet.
    kit->grid_put_cell_double(g, 2, 3, 1.0);
    kit->grid_get_cell_string(g, 1, 1, 3);
    EXPECT_EQ(kit->missing_cell_count(), 0);
    EXPECT_EQ(kit->first_missing_cell(), "");

    const std::array<int, 2> two{1, 1};
    const std::array<std::string, 4> four{"a", "b", "c", "d"};
    // Each call names one cell, column or grid that the form does not have (3 rows, 2 columns).
    const std::vector<std::function<void()>> slips = {
        [&] { kit->grid_put_cell_double(g, 2, 4, 1.0); },
        [&] { EXPECT_EQ(kit->grid_get_cell_double(g, 3, 1), 0.0); },
        [&] { kit->grid_put_cell_string(g, 0, 1, "x"); },
        [&] { EXPECT_EQ(kit->grid_get_cell_string(4242, 1, 1, 3), "   "); },
        [&] { kit->grid_put_cell_real(g, 2, 9, 1.0F); },
        [&] { kit->grid_get_cell_real(g, 2, -1); },
        [&] { kit->grid_state_cell(g, 2, 4, cell_read_only); },
        [&] { kit->grid_cell_state(g, 2, 4); },
        [&] { kit->grid_cell_typed(g, 2, 4); },
        [&] { kit->grid_type_cell(g, 2, 4, "1"); },
        [&] { kit->grid_cell_text(g, 2, 4); },
        [&] { kit->grid_label_column(g, 3, "Case C"); },
        [&] { kit->grid_put_strings(g, 1, four); }, // the fourth text
        [&] { kit->grid_columns(4242, 2, two); },
        [&] { EXPECT_FALSE(kit->grid_key_in(g, 2, 4, "1")); },
    };
    // Each call must add exactly one to the count, so a call that misses without being counted, or
    // is counted twice, names its place in the list.
    for (std::size_t i = 0; i < slips.size(); ++i) {
        slips[i]();
        EXPECT_EQ(kit->missing_cell_count(), static_cast<int>(i) + 1) << "call " << i + 1;
    }
    // Only the first miss is described; later misses raise the count but keep this text.
    EXPECT_EQ(kit->first_missing_cell(),
              "put number: grid 701 column 2 row 4 of dialog 700, whose grid has 2 "
              "columns and 3 rows");
    // Nothing spilled into the cells that are there.
    EXPECT_EQ(kit->grid_get_cell_double(g, 2, 3), 1.0);
    EXPECT_EQ(kit->grid_column_label(g, 2), "Case");
    EXPECT_EQ(kit->missing_cell_count(), static_cast<int>(slips.size()));
}

TEST_F(kit_test, drop_down_and_check_box_grids)
{
    ASSERT_TRUE(kit->dialog_load(rid::picker));
    EXPECT_EQ(kit->grid_column_label(rid::picker_grid, 1), "Case");
    const std::array<int, 3> one_per_case{1, 1, 1};
    // Three copies of template column 1, the Case column.
    kit->grid_columns(rid::picker_grid, 3, one_per_case);
    const std::array<std::string, 3> options{"Raschig ring   ", "Pall ring", "Saddle"};
    const std::array<int, 1> second{2};
    // The options lose their trailing blanks. The selection list gives one option number, counted
    // from 1, for each row from row 1.
    kit->grid_put_menu(rid::picker_grid, 2, options, second);
    EXPECT_EQ(kit->grid_menu_options(rid::picker_grid, 2),
              (std::vector<std::string>{"Raschig ring", "Pall ring", "Saddle"}));
    EXPECT_EQ(kit->grid_get_menu(rid::picker_grid, 2, 1), std::vector<int>{2});
    const std::array<int, 1> third{3};
    // The selection changes while the options stay as they were.
    kit->grid_put_options(rid::picker_grid, 2, third);
    EXPECT_EQ(kit->grid_get_menu(rid::picker_grid, 2, 1), std::vector<int>{3});

    ASSERT_TRUE(kit->dialog_load(rid::ticks));
    EXPECT_EQ(kit->grid_column_label(rid::ticks_grid, 1), "?");
    kit->grid_rows(rid::ticks_grid, 3);
    // Ticks column 1, row 2. Reading three rows gives the unticked rows as 0.
    kit->grid_put_cell_check_box(rid::ticks_grid, 1, 2, 1);
    EXPECT_EQ(kit->grid_get_check_boxes(rid::ticks_grid, 1, 3), (std::vector<int>{0, 1, 0}));
    EXPECT_EQ(kit->missing_cell_count(), 0);
    // An option for a row that the grid lacks, a tick asked of one.
    kit->grid_put_options(rid::ticks_grid, 1, std::array<int, 4>{1, 1, 1, 1});
    EXPECT_EQ(kit->missing_cell_count(), 1);
    // A fourth row that is not there reads as 0 and adds one more to the count.
    EXPECT_EQ(kit->grid_get_check_boxes(rid::ticks_grid, 1, 4), (std::vector<int>{0, 1, 0, 0}));
    EXPECT_EQ(kit->missing_cell_count(), 2);
}

} // namespace
} // namespace kyv::kit::testing
