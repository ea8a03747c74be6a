// Whether the results still count as valid after each command, the way the
// user gives it: Solve sets them valid, and only Update, the method commands,
// a case file that was read, Name Cases, Copy existing case past its limits
// and a confirmed picker make them invalid again.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "app/menu_commands.h"
#include "app/resources/resource_ids.h"
#include "tests/e2e/harness.h"

namespace kyv::e2e {
namespace {

namespace ids = app::ids;

// A dialog answered with a button after ticking the check boxes of the given rows.
reply tick_and_answer(std::vector<int> rows, int button)
{
    // The reply keeps its own copies of rows and button, so it stays usable after this function
    // returns. The expectation also requires the Delete case dialog for the Copy existing case
    // rows that use this reply.
    return [rows, button](kit::window_kit& k, kit::modal_exchange& ex) {
        EXPECT_EQ(ex.dialog_id, ids::dialog_delete_cases);
        // Each listed row gets its check box in column 1 set to 1. An empty list ticks nothing and
        // still returns the button, which is how "Copy existing case of none" confirms with no
        // case chosen.
        for (const int r : rows)
            k.grid_put_cell_check_box(ids::grid_case_checks, 1, r, 1);
        return button;
    };
}

// A picker answered with OK after the user chose option 2 for case 1.
reply pick_second_and_confirm(int grid)
{
    return [grid](kit::window_kit& k, kit::modal_exchange&) {
        // Sets case 1 (column 1, row 1) to option 2. OK then confirms the picker with that choice.
        k.grid_pick_option(grid, 1, 1, 2);
        return kit::button_ok;
    };
}

// One row of the table: the session built before the command, the command with its queued answers,
// and the validity expected afterwards.
struct command_case {
    std::string what;
    int cases;                         // cases before the command
    bool results_valid;                // before the command: true after a Solve, false after an Update
    std::function<void(harness&)> act; // queues the event and its answers
    // Compared with results_valid after the command, and as expected == 1 with the first entry of
    // the Plot menu.
    bool expected;
};

void command(harness& h, int id)
{
    // Only queues the event. It is handled at the test's h.run(), so any answers queued before it
    // are in place when its dialogs come.
    h.push_command(id);
}

std::vector<command_case> command_cases()
{
    // Builds an act that queues each answer in order and then the command. Commands that open no
    // dialog take the default of no answers.
    const auto run = [](int id, std::vector<reply> answers = {}) {
        return [id, answers](harness& h) {
            for (const reply& r : answers)
                h.answer(r);
            command(h, id);
        };
    };
    // A file dialog reply that writes the name into the exchange. Going by the rows named
    // "cancelled", 1 stands for a chosen file and cancel_file's 0 for a dismissed dialog.
    const auto file = [](const std::string& name) -> reply {
        return [name](kit::window_kit&, kit::modal_exchange& ex) {
            ex.file_name = name;
            return 1;
        };
    };
    const reply cancel_file = [](kit::window_kit&, kit::modal_exchange&) { return 0; };
    const reply ok = [](kit::window_kit&, kit::modal_exchange&) { return kit::button_ok; };
    const reply cancel = [](kit::window_kit&, kit::modal_exchange&) { return kit::button_cancel; };
    // Like run, but presses a control on the form instead of a menu command; only the two pickers
    // use it.
    const auto button = [](int control, std::vector<reply> answers) {
        return [control, answers](harness& h) {
            for (const reply& r : answers)
                h.answer(r);
            h.push_button(control);
        };
    };
    // Most rows start from 2 cases; the limit rows start higher. With 3 cases and two ticked, 3 +
    // 2 would exceed four, so a box answered with ok follows and validity stays true.
    return {
        {"Solve", 2, 0, run(ids::cmd_solve), 1},
        {"Update", 2, 1, run(ids::cmd_update), 0},
        {"method GPDC, the one in use", 2, 1, run(ids::cmd_method_gpdc), 0},
        {"method Billet & Schultes", 2, 1, run(ids::cmd_method_billet_schultes), 0},
        {"method Strigle", 2, 1, run(ids::cmd_method_strigle), 0},
        {"case file read", 2, 1, run(ids::cmd_case_data_from_file, {file("input_data.txt")}), 0},
        {"case file dialog cancelled", 2, 1, run(ids::cmd_case_data_from_file, {cancel_file}), 1},
        {"case file that does not open", 2, 1, run(ids::cmd_case_data_from_file, {file("missing.txt"), ok}),
         1},
        {"results saved", 2, 1, run(ids::cmd_save_results, {file("kyv_results.out")}), 1},
        {"results dialog cancelled", 2, 1, run(ids::cmd_save_results, {cancel_file}), 1},
        {"input data saved", 2, 1, run(ids::cmd_save_input_data, {file("kyv_input_data.txt")}), 1},
        {"packing data exported", 2, 1, run(ids::cmd_export_packing_data, {file("packing_data.csv")}), 1},
        {"Help without its file", 2, 1, run(ids::cmd_help, {ok}), 1},
        {"About", 2, 1, run(ids::cmd_about, {ok}), 1},
        {"chart form toggled", 2, 1, run(app::chart_form_toggle), 1},
        {"toolbar Save", 2, 1, run(ids::cmd_toolbar_save, {file("kyv_input_data.txt")}), 1},
        {"toolbar Help", 2, 1, run(ids::cmd_toolbar_help, {ok}), 1},
        {"popup id", 2, 1, run(ids::cmd_plot_popup), 1},
        {"Add new case", 2, 1, run(ids::cmd_add_new_case), 1},
        {"Add new case refused at four", 4, 1, run(ids::cmd_add_new_case, {ok}), 1},
        {"Delete case of one", 2, 1, run(ids::cmd_delete_case, {tick_and_answer({2}, kit::button_ok)}), 1},
        {"Delete case of every case", 2, 1,
         run(ids::cmd_delete_case, {tick_and_answer({1, 2}, kit::button_ok)}), 1},
        {"Delete case cancelled", 2, 1, run(ids::cmd_delete_case, {tick_and_answer({1}, kit::button_cancel)}),
         1},
        {"Name Cases confirmed unchanged", 2, 1, run(ids::cmd_name_cases, {ok}), 0},
        {"Name Cases cancelled", 2, 1, run(ids::cmd_name_cases, {cancel}), 1},
        {"Copy existing case of none", 2, 1,
         run(ids::cmd_copy_existing_case, {tick_and_answer({}, kit::button_ok)}), 0},
        {"Copy existing case of one", 2, 1,
         run(ids::cmd_copy_existing_case, {tick_and_answer({1}, kit::button_ok)}), 0},
        {"Copy existing case cancelled", 2, 1,
         run(ids::cmd_copy_existing_case, {tick_and_answer({1}, kit::button_cancel)}), 1},
        {"Copy existing case of too many", 3, 1,
         run(ids::cmd_copy_existing_case, {tick_and_answer({1, 2}, kit::button_ok), ok}), 1},
        {"Copy existing case at four", 4, 1,
         run(ids::cmd_copy_existing_case, {tick_and_answer({}, kit::button_ok), ok}), 1},
        {"packing picker confirmed", 2, 1,
         button(ids::button_select_packing, {pick_second_and_confirm(ids::grid_packing_picker)}), 0},
        {"packing picker cancelled", 2, 1, button(ids::button_select_packing, {cancel}), 1},
        {"mode picker confirmed", 2, 1,
         button(ids::button_select_mode, {pick_second_and_confirm(ids::grid_mode_picker)}), 0},
        {"mode picker cancelled", 2, 1, button(ids::button_select_mode, {cancel}), 1},
    };
}

TEST(ResultsValid, AfterEveryCommand)
{
    // A fresh harness for each row keeps one row's session from leaking into the next.
    // SCOPED_TRACE tags any failure with the row's name.
    for (const command_case& c : command_cases()) {
        SCOPED_TRACE(c.what);
        harness h;
        ASSERT_EQ(h.start(), app::start_outcome::running);
        // The loop adds cases - 1, so the check below holds only if start leaves one case: 4 cases
        // means three additions.
        for (int i = 1; i < c.cases; ++i)
            h.run_command(ids::cmd_add_new_case);
        // Solve or Update sets the starting validity, checked before the command runs.
        h.run_command(c.results_valid ? ids::cmd_solve : ids::cmd_update);
        ASSERT_EQ(h.state().results_valid, c.results_valid);
        ASSERT_EQ(h.state().core.n_cases, c.cases);
        // Clearing here makes the exchanges seen after the act belong to the command alone.
        h.clear_exchanges();

        c.act(h);
        h.run();
        EXPECT_EQ(h.state().results_valid, c.expected);
        // A reply still queued means the command never opened a dialog the row expected it to.
        EXPECT_EQ(h.replies_left(), 0u) << "an expected exchange did not come";
        EXPECT_TRUE(h.running());
        // The Plot popup follows at the next turn.
        h.push_redraw();
        h.run();
        // The first Plot menu entry is on exactly when the results are valid.
        EXPECT_EQ(h.plot_menu()[0], c.expected == 1);
    }
}

} // namespace
} // namespace kyv::e2e
