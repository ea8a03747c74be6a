// A user's session with the case commands and the pickers: cases added,
// copied, named and deleted, packings and modes picked, each dialog cancelled
// once, with the form and the Plot menu looked at on the way.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/resources/resource_ids.h"
#include "tests/e2e/harness.h"

namespace kyv::e2e {
namespace {

namespace ids = app::ids;

// The Plot popup and its items, each enabled or not, seen from inside a dialog.
std::vector<bool> plot_menu(kit::window_kit& k)
{
    std::vector<bool> out{k.menu_item_enabled(ids::cmd_plot_popup)};
    for (int item : ids::cmd_plot_case)
        out.push_back(k.menu_item_enabled(item));
    return out;
}

class case_session : public ::testing::Test {
  protected:
    case_session() : h({{"packing_data.txt", shipped_file("packing_data.txt")}}) {}
    void SetUp() override { ASSERT_EQ(h.start(), app::start_outcome::running); }

    // Replies to the next dialog after running act on it.
    void answer_dialog(int button, std::function<void(kit::window_kit&)> act)
    {
        h.answer([button, act](kit::window_kit& k, kit::modal_exchange&) {
            act(k);
            return button;
        });
    }
    std::vector<std::string> names()
    {
        std::vector<std::string> out;
        for (int c = 2; c <= h.columns(ids::grid_vapour); ++c)
            out.push_back(h.column_label(ids::grid_vapour, c));
        return out;
    }

    harness h;
};

TEST_F(case_session, AddCopyNameDelete)
{
    app::app_state& s = h.state();
    h.run_command(ids::cmd_solve);
    ASSERT_EQ(s.results_valid, 1);

    // Add new case: the Plot menu is greyed during the command, results stay valid,
    // and the main loop sets the menu again for two cases.
    h.run_command(ids::cmd_add_new_case);
    EXPECT_EQ(s.core.n_cases, 2);
    EXPECT_EQ(s.results_valid, 1);
    EXPECT_EQ(plot_menu(h.kit()), std::vector<bool>(5, false));
    h.push_redraw(); // the next turn of the main loop
    h.run();
    EXPECT_EQ(plot_menu(h.kit()), (std::vector<bool>{true, true, true, false, false}));

    // Name Cases: the dialog lists the names; the Plot menu is greyed while it is open.
    std::vector<bool> menu_while_open;
    answer_dialog(kit::button_ok, [&](kit::window_kit& k) {
        menu_while_open = plot_menu(k);
        EXPECT_EQ(k.dialog_caption(), "Case descriptions");
        k.grid_type_cell(ids::grid_case_names, 1, 1, "Winter");
        k.grid_type_cell(ids::grid_case_names, 1, 2, "Summer");
    });
    h.run_command(ids::cmd_name_cases);
    EXPECT_EQ(menu_while_open, std::vector<bool>(5, false));
    EXPECT_EQ(names(), (std::vector<std::string>{"Winter", "Summer"}));
    EXPECT_EQ(s.results_valid, 0);

    // Copy existing case: both copied, with their names.
    h.run_command(ids::cmd_solve);
    answer_dialog(kit::button_ok, [&](kit::window_kit& k) {
        EXPECT_EQ(k.dialog_caption(), "Copy existing case");
        EXPECT_EQ(k.grid_row_label(ids::grid_case_checks, 2), "2: Summer");
        k.grid_put_cell_check_box(ids::grid_case_checks, 1, 1, 1);
        k.grid_put_cell_check_box(ids::grid_case_checks, 1, 2, 1);
    });
    h.run_command(ids::cmd_copy_existing_case);
    EXPECT_EQ(names(), (std::vector<std::string>{"Winter", "Summer", "Winter", "Summer"}));
    EXPECT_EQ(s.results_valid, 0);

    // A fifth case is refused, by Add and by Copy (after its dialog).
    h.clear_exchanges();
    h.run_command(ids::cmd_add_new_case);
    h.answer_dialog(kit::button_ok);
    h.run_command(ids::cmd_copy_existing_case);
    EXPECT_EQ(h.box_titles(),
              (std::vector<std::string>{"Maximum number of cases", "Maximum number of cases"}));
    EXPECT_EQ(s.core.n_cases, 4);

    // Delete cases 2 and 3: the main window is opened afresh and shows the two left.
    s.core.case_at(4).bed_height = 4.5;
    answer_dialog(kit::button_ok, [](kit::window_kit& k) {
        EXPECT_EQ(k.dialog_caption(), "Delete Cases");
        k.grid_put_cell_check_box(ids::grid_case_checks, 1, 2, 1);
        k.grid_put_cell_check_box(ids::grid_case_checks, 1, 3, 1);
    });
    h.run_command(ids::cmd_delete_case);
    EXPECT_EQ(h.kit().window_title(0), "KYV-COLUMN");
    EXPECT_EQ(names(), (std::vector<std::string>{"Winter", "Summer"}));
    EXPECT_EQ(h.cell_value(ids::grid_basis, 3, 4), 4.5);
    EXPECT_EQ(h.kit().status_bar_part_text(0, 1), "GPDC(Eckert) + Flood line");
    EXPECT_EQ(h.kit().status_bar_part_text(0, 2), "input_data.txt");

    // The reopened window still takes commands; deleting every case leaves none,
    // and Add starts again from the template.
    answer_dialog(kit::button_ok, [](kit::window_kit& k) {
        k.grid_put_cell_check_box(ids::grid_case_checks, 1, 1, 1);
        k.grid_put_cell_check_box(ids::grid_case_checks, 1, 2, 1);
    });
    h.run_command(ids::cmd_delete_case);
    EXPECT_EQ(s.core.n_cases, 0);
    EXPECT_EQ(h.columns(ids::grid_vapour), 1);
    h.run_command(ids::cmd_add_new_case);
    EXPECT_EQ(names(), (std::vector<std::string>{"New Case"}));
}

TEST_F(case_session, EveryDialogCancelled)
{
    app::app_state& s = h.state();
    h.run_command(ids::cmd_add_new_case);
    h.run_command(ids::cmd_solve);
    const column_state before = s.core;
    const std::vector<std::pair<int, bool>> commands = {{ids::cmd_name_cases, true},
                                                        {ids::cmd_copy_existing_case, true},
                                                        {ids::cmd_delete_case, true},
                                                        {ids::button_select_packing, false},
                                                        {ids::button_select_mode, false}};
    for (auto [id, is_command] : commands) {
        SCOPED_TRACE(id);
        // Something is changed in each dialog before it is cancelled.
        answer_dialog(kit::button_cancel, [](kit::window_kit& k) {
            switch (k.current_dialog()) {
            case ids::dialog_case_descriptions:
                k.grid_type_cell(ids::grid_case_names, 1, 1, "Edited");
                break;
            case ids::dialog_delete_cases:
                k.grid_put_cell_check_box(ids::grid_case_checks, 1, 1, 1);
                break;
            case ids::dialog_packing_picker:
                k.grid_pick_option(ids::grid_packing_picker, 1, 1, 3);
                break;
            case ids::dialog_mode_picker:
                k.grid_pick_option(ids::grid_mode_picker, 1, 1, 3);
                break;
            default:
                ADD_FAILURE() << "dialog " << k.current_dialog();
            }
        });
        if (is_command)
            h.push_command(id);
        else
            h.push_button(id);
        h.run();
        EXPECT_EQ(h.replies_left(), 0u);
        EXPECT_EQ(s.core.case_table, before.case_table);
        EXPECT_EQ(s.core.n_cases, 2);
        EXPECT_EQ(s.results_valid, 1);
    }
    EXPECT_EQ(h.kit().window_title(0), "KYV-Column");
}

TEST_F(case_session, PickPackingAndMode)
{
    app::app_state& s = h.state();
    h.run_command(ids::cmd_solve);
    const double flood = s.core.case_at(1).percent_flood;
    ASSERT_GT(flood, 0.0);

    // The mode picker: from diameter set to % flood set keeps the computed % flood.
    answer_dialog(kit::button_ok, [](kit::window_kit& k) {
        EXPECT_EQ(k.grid_get_menu(ids::grid_mode_picker, 1, 1), std::vector<int>{1});
        k.grid_pick_option(ids::grid_mode_picker, 1, 1, 2);
    });
    h.push_button(ids::button_select_mode);
    h.run();
    EXPECT_EQ(s.results_valid, 0);
    EXPECT_EQ(s.core.case_at(1).basis, 2);
    EXPECT_EQ(h.cell_value(ids::grid_basis, 2, 2), flood);
    EXPECT_EQ(h.cell_value(ids::grid_basis, 2, 1), -1.0); // diameter to compute, shown in mm
    EXPECT_EQ(h.cell(ids::grid_calculation_mode, 2, 1), "% flood set");

    // The packing picker: the options are the usable packings; choosing the
    // first one shows its description in the form.
    std::string first_option;
    int first_packing = 0;
    for (int p = 1; p <= s.core.n_packings && first_packing == 0; ++p)
        if (s.core.packing(p)->usable_by(s.core.method)) first_packing = p;
    ASSERT_NE(first_packing, s.core.case_at(1).packing);
    answer_dialog(kit::button_ok, [&](kit::window_kit& k) {
        const auto options = k.grid_menu_options(ids::grid_packing_picker, 1);
        ASSERT_FALSE(options.empty());
        first_option = options.front();
        k.grid_pick_option(ids::grid_packing_picker, 1, 1, 1);
    });
    h.push_button(ids::button_select_packing);
    h.run();
    EXPECT_EQ(s.core.case_at(1).packing, first_packing);
    const packing_record& p = *s.core.packing(first_packing);
    EXPECT_EQ(first_option.substr(0, p.description.trimmed().size() + 2), p.description.trimmed() + "; ");
    EXPECT_EQ(h.cell(ids::grid_packing_texts, 2, 1), p.description.trimmed());
    EXPECT_EQ(h.cell_value(ids::grid_pressure_drop, 2, 1), -1.0);

    h.run_command(ids::cmd_solve);
    EXPECT_EQ(s.results_valid, 1);
    EXPECT_GT(s.core.case_at(1).diameter, 0.0);
}

} // namespace
} // namespace kyv::e2e
