// Typing into the data form key by key, as a user does: a number cell refuses
// what is not a finite number and says why, Tab and Enter go only to cells that
// take a value, and text cells take no more characters than are stored.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/resources/resource_ids.h"
#include "tests/e2e/harness.h"

namespace kyv::e2e {
namespace {

namespace ids = app::ids;

class form_cells : public ::testing::Test {
  protected:
    void SetUp() override { ASSERT_EQ(h.start(), app::start_outcome::running); }
    kit::window_kit::grid_focus focus(int grid)
    {
        h.cell(grid, 1, 1); // makes the form current
        return h.kit().grid_focus_of(grid);
    }
    harness h;
};

TEST_F(form_cells, TextThatIsNotAFiniteNumberIsRefusedVisiblyAndTheOldValueStays)
{
    struct row {
        const char* what;
        const char* keys; // '\b' erases the character before the cursor
        const char* left; // what the editor then holds
    };
    const row rows[] = {
        {"NaN", "NaN", "NaN"},           {"infinity", "inf", "inf"},
        {"letters", "abc", "abc"},       {"empty", "1\b", ""},
        {"decimal comma", "1,5", "1,5"}, {"beyond any double", "1e999", "1e999"},
        {"two numbers", "1 2", "1 2"},
    };
    for (const kit::window_kit::grid_key key : {kit::window_kit::key_enter, kit::window_kit::key_tab}) {
        for (const row& r : rows) {
            SCOPED_TRACE(std::string(r.what) + (key == kit::window_kit::key_tab ? ", Tab" : ", Enter"));
            ASSERT_TRUE(h.kit().grid_key_in(ids::grid_vapour, 2, 1, r.keys));
            h.kit().grid_press(ids::grid_vapour, key);
            const auto f = focus(ids::grid_vapour);
            EXPECT_TRUE(f.editing) << "the editor stays open";
            EXPECT_EQ(f.column, 2);
            EXPECT_EQ(f.row, 1);
            EXPECT_EQ(f.text, r.left);
            EXPECT_EQ(f.selected, r.left) << "the text is marked, ready to be typed over";
            const std::string reason =
                std::string("Not a finite number: \"") + r.left + "\"; the cell keeps 1000.";
            EXPECT_EQ(f.refusal, reason);
            EXPECT_EQ(h.kit().status_bar_message(0), reason);
            // Solve from the menu reads the form: the editor goes, the old value stays,
            // every result is a number.
            h.kit().menu_trigger(ids::cmd_solve);
            h.run();
            EXPECT_FALSE(focus(ids::grid_vapour).editing);
            EXPECT_EQ(h.cell(ids::grid_vapour, 2, 1), "1000.");
            EXPECT_EQ(h.state().core.case_at(1).vapour_mass_rate, 1000.0 / 3600.0);
            EXPECT_TRUE(h.boxes().empty());
            EXPECT_GT(h.state().core.case_at(1).percent_flood, 0.0);
            EXPECT_LT(h.state().core.case_at(1).percent_flood, 100.0);
        }
    }
    // Corrected in the open editor, the value is taken and Enter moves on.
    ASSERT_TRUE(h.kit().grid_key_in(ids::grid_vapour, 2, 1, "x"));
    h.kit().grid_press(ids::grid_vapour, kit::window_kit::key_enter);
    ASSERT_TRUE(focus(ids::grid_vapour).editing);
    ASSERT_TRUE(h.kit().grid_key_in(ids::grid_vapour, 0, 0, "1500")); // types over the marked text
    h.kit().grid_press(ids::grid_vapour, kit::window_kit::key_enter);
    EXPECT_FALSE(focus(ids::grid_vapour).editing);
    EXPECT_EQ(h.cell(ids::grid_vapour, 2, 1), "1500");
    h.kit().menu_trigger(ids::cmd_update);
    h.run();
    EXPECT_EQ(h.state().core.case_at(1).vapour_mass_rate, 1500.0 / 3600.0);
}

// Tab and Enter pass over the units column and the results; what is typed next
// goes into the cell they reach.
TEST_F(form_cells, TabAndEnterMoveOnlyBetweenCellsThatTakeAValue)
{
    h.run_command(ids::cmd_add_new_case); // two cases: columns 2 and 3
    using kit::window_kit;
    struct row {
        const char* what;
        int grid, column, row;
        window_kit::grid_key key;
        int to_column, to_row;
    };
    // Grid 1014 under basis 1: the diameter (row 1) and the bed height (row 4) take values.
    const row rows[] = {
        {"Tab along the row", ids::grid_vapour, 2, 1, window_kit::key_tab, 3, 1},
        {"Tab past the units cell of the next row", ids::grid_vapour, 3, 1, window_kit::key_tab, 2, 2},
        {"Shift-Tab back past the units cell", ids::grid_vapour, 2, 2, window_kit::key_back_tab, 3, 1},
        {"Tab round the grid", ids::grid_vapour, 3, 3, window_kit::key_tab, 2, 1},
        {"Tab past the results", ids::grid_basis, 3, 1, window_kit::key_tab, 2, 4},
        {"Enter down the column", ids::grid_liquid, 2, 1, window_kit::key_enter, 2, 2},
        {"Enter past the results", ids::grid_basis, 2, 1, window_kit::key_enter, 2, 4},
        {"Enter from the column's end to the next case", ids::grid_basis, 2, 4, window_kit::key_enter, 3, 1},
    };
    for (const row& r : rows) {
        SCOPED_TRACE(r.what);
        ASSERT_TRUE(h.kit().grid_key_in(r.grid, r.column, r.row, "7"));
        h.kit().grid_press(r.grid, r.key);
        const auto f = focus(r.grid);
        EXPECT_EQ(f.column, r.to_column);
        EXPECT_EQ(f.row, r.to_row);
        EXPECT_EQ(h.kit().grid_cell_text(r.grid, r.column, r.row), "7");
        EXPECT_EQ(h.kit().grid_cell_state(r.grid, f.column, f.row), kit::cell_editable);
        // What is typed next lands there.
        ASSERT_TRUE(h.kit().grid_key_in(r.grid, 0, 0, "5"));
        h.kit().grid_press(r.grid, window_kit::key_enter);
        EXPECT_EQ(h.kit().grid_cell_text(r.grid, r.to_column, r.to_row), "5");
        h.kit().menu_trigger(ids::cmd_update); // the form shown afresh for the next row
        h.run();
        h.clear_exchanges();
    }
}

TEST_F(form_cells, NamesAndProjectTextsTakeNoMoreThanTheirStoredLength)
{
    const std::string long_text(170, 'x');
    ASSERT_TRUE(h.kit().grid_key_in(ids::grid_project, 1, 1, long_text + "yz"));
    EXPECT_EQ(focus(ids::grid_project).text, std::string(150, 'x'));
    h.kit().grid_press(ids::grid_project, kit::window_kit::key_enter);
    h.kit().menu_trigger(ids::cmd_update);
    h.run();
    EXPECT_EQ(h.cell(ids::grid_project, 1, 1), std::string(150, 'x'));
    EXPECT_EQ(h.state().core.project_name.str(), std::string(150, 'x'));

    std::string typed_name;
    h.answer([&](kit::window_kit& k, kit::modal_exchange& ex) {
        EXPECT_EQ(ex.dialog_id, ids::dialog_case_descriptions);
        EXPECT_TRUE(k.grid_key_in(ids::grid_case_names, 1, 1, "Absorber top section, bed 2"));
        typed_name = k.grid_focus_of(ids::grid_case_names).text;
        k.grid_press(ids::grid_case_names, kit::window_kit::key_enter);
        return kit::button_ok;
    });
    h.run_command(ids::cmd_name_cases);
    EXPECT_EQ(typed_name, "Absorber top section");
    EXPECT_EQ(h.state().core.case_at(1).case_name.str(), "Absorber top section");
    EXPECT_EQ(h.column_label(ids::grid_vapour, 2), "Absorber top section");
}

} // namespace
} // namespace kyv::e2e
