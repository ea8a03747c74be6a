// Typing into the data form key by key, as a user does: a number cell refuses
// what is not a finite number and says why, Tab and Enter go only to cells that
// take a value, and text cells take no more characters than are stored.
#include <gtest/gtest.h>

#include <string>
#include <utility>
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
        const char* why = "Not a finite number";
    };
    const row rows[] = {
        {"NaN", "NaN", "NaN"},
        {"infinity", "inf", "inf"},
        {"letters", "abc", "abc"},
        {"empty", "1\b", ""},
        {"decimal comma", "1,5", "1,5", "Use a point as the decimal separator"},
        {"beyond any double", "1e999", "1e999"},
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
            const std::string reason = std::string(r.why) + ": \"" + r.left + "\"; the cell keeps 1000.";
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

// The keyboard reaches every control of the form: Tab and Shift+Tab leave a
// grid at its last and first cell that takes a value, for the next control in
// reading order (the grids and texts, then the push buttons), and round; Enter
// on a grid's last cell moves on likewise; Space presses the button in focus.
TEST_F(form_cells, TabLeavesAGridAndReachesEveryControlOfTheForm)
{
    h.run_command(ids::cmd_add_new_case); // two cases: columns 2 and 3
    using kit::window_kit;
    window_kit& k = h.kit();
    // From the last cell of the vapour grid that takes a value: the liquid grid's first.
    ASSERT_TRUE(k.grid_key_in(ids::grid_vapour, 3, 3, "0.02"));
    k.grid_press(ids::grid_vapour, window_kit::key_tab);
    EXPECT_EQ(k.focus_control(), ids::grid_liquid);
    EXPECT_EQ(focus(ids::grid_liquid).column, 2);
    EXPECT_EQ(focus(ids::grid_liquid).row, 1);
    EXPECT_EQ(h.cell(ids::grid_vapour, 3, 3), "0.02");
    // What is typed next lands there, not on the vapour mass rate.
    ASSERT_TRUE(k.grid_key_in(ids::grid_liquid, 0, 0, "2500"));
    k.grid_press(ids::grid_liquid, window_kit::key_enter);
    EXPECT_EQ(h.cell(ids::grid_liquid, 2, 1), "2500");
    EXPECT_EQ(h.cell(ids::grid_vapour, 2, 1), "1000.");
    // Shift+Tab from there (Enter went down to the second row): back along the rows
    // to the liquid grid's first cell, then to the vapour grid's last.
    for (int i = 0; i < 3; ++i)
        k.grid_press(ids::grid_liquid, window_kit::key_back_tab);
    EXPECT_EQ(k.focus_control(), ids::grid_vapour);
    EXPECT_EQ(focus(ids::grid_vapour).column, 3);
    EXPECT_EQ(focus(ids::grid_vapour).row, 3);

    // Round the form, out of a grid at once with Ctrl+Tab, from a button with Tab.
    const std::pair<window_kit::grid_key, int> onwards[] = {
        {window_kit::key_ctrl_tab, ids::grid_liquid},
        {window_kit::key_ctrl_tab, ids::grid_basis},
        {window_kit::key_ctrl_tab, ids::button_select_packing},
        {window_kit::key_tab, ids::button_select_mode},
        {window_kit::key_tab, ids::grid_project},
        {window_kit::key_ctrl_tab, ids::grid_vapour}};
    for (const auto& [key, control] : onwards) {
        k.focus_press(key);
        EXPECT_EQ(k.focus_control(), control);
    }
    // And back with Shift+Tab from the vapour grid's first cell (where Tab brought the focus in):
    // the project texts, the buttons, then the basis grid's last cell.
    EXPECT_EQ(focus(ids::grid_vapour).column, 2);
    EXPECT_EQ(focus(ids::grid_vapour).row, 1);
    k.focus_press(window_kit::key_back_tab);
    EXPECT_EQ(k.focus_control(), ids::grid_project);
    EXPECT_EQ(focus(ids::grid_project).row, 3); // its last text
    k.focus_press(window_kit::key_back_tab);
    k.focus_press(window_kit::key_back_tab);
    EXPECT_EQ(focus(ids::grid_project).row, 1);
    k.focus_press(window_kit::key_back_tab);
    EXPECT_EQ(k.focus_control(), ids::button_select_mode);
    k.focus_press(window_kit::key_back_tab);
    EXPECT_EQ(k.focus_control(), ids::button_select_packing);
    k.focus_press(window_kit::key_back_tab);
    EXPECT_EQ(k.focus_control(), ids::grid_basis);
    EXPECT_EQ(focus(ids::grid_basis).column, 3);
    EXPECT_EQ(focus(ids::grid_basis).row, 4);
    // Tab from the last cell of the last grid reaches the Select Packing button.
    k.focus_press(window_kit::key_tab);
    EXPECT_EQ(k.focus_control(), ids::button_select_packing);

    // Enter on the liquid grid's last cell moves on to the basis grid.
    ASSERT_TRUE(k.grid_key_in(ids::grid_liquid, 3, 3, "0.3"));
    k.grid_press(ids::grid_liquid, window_kit::key_enter);
    EXPECT_EQ(k.focus_control(), ids::grid_basis);
    EXPECT_EQ(h.cell(ids::grid_liquid, 3, 3), "0.3");

    // Space presses the button that has the focus: the packing picker opens.
    k.focus_press(window_kit::key_ctrl_tab);
    ASSERT_EQ(k.focus_control(), ids::button_select_packing);
    k.focus_press(window_kit::key_space);
    h.run();
    ASSERT_EQ(h.exchanges().size(), 1u);
    EXPECT_EQ(h.exchanges()[0].dialog_id, ids::dialog_packing_picker);
    // The values typed on the way belong to the cases.
    EXPECT_EQ(h.state().core.case_at(2).vapour_viscosity, 0.02);
    EXPECT_EQ(h.state().core.case_at(1).liquid_mass_rate, 2500.0 / 3600.0);
    EXPECT_EQ(h.state().core.case_at(2).liquid_viscosity, 0.3);
}

// A text cell refuses a character that the Latin-1 files cannot hold, as a
// number cell refuses a text that is no number: the editor stays open and the
// status bar names the character.
TEST_F(form_cells, TextCellsRefuseCharactersTheFilesCannotHold)
{
    using kit::window_kit;
    window_kit& k = h.kit();
    const auto type_over = [&](const char* text) {
        if (focus(ids::grid_project).editing) {
            ASSERT_TRUE(
                k.grid_key_in(ids::grid_project, 0, 0, std::string(40, '\x7f') + std::string(40, '\b')));
            ASSERT_TRUE(k.grid_key_in_utf8(ids::grid_project, 0, 0, text));
        } else {
            ASSERT_TRUE(k.grid_key_in_utf8(ids::grid_project, 1, 1, text));
        }
    };
    for (const char* typed : {"\xCE\x94p study", "study \xE2\x82\xAC 2"}) { // "Δp study", "study € 2"
        SCOPED_TRACE(typed);
        type_over(typed);
        k.grid_press(ids::grid_project, window_kit::key_enter);
        const auto f = focus(ids::grid_project);
        EXPECT_TRUE(f.editing) << "the editor stays open";
        const std::string character =
            std::string(typed).find("\xCE") != std::string::npos ? "\xCE\x94" : "\xE2\x82\xAC";
        EXPECT_EQ(f.selected, character) << "the character is marked";
        const std::string reason = "The character \"" + character +
                                   "\" cannot be stored in the files; the cell keeps \"General Project\"";
        EXPECT_EQ(f.refusal, reason);
        EXPECT_EQ(k.status_bar_message(0), reason);
    }
    // Latin-1 letters are stored; the command then takes the text.
    type_over("\xC3\xA9tude 2"); // "étude 2"
    k.grid_press(ids::grid_project, window_kit::key_enter);
    EXPECT_FALSE(focus(ids::grid_project).editing);
    h.run_command(ids::cmd_about);
    EXPECT_EQ(h.state().core.project_name.trimmed(), "\xE9tude 2");
}

} // namespace
} // namespace kyv::e2e
