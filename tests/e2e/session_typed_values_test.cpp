// What the user types on the form belongs to the cases from the moment the
// cell is left: no command throws it away, a command that writes a file writes
// it, a chart window open meanwhile keeps it, and the status bar keeps telling
// which method Solve will use.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "app/data_form.h"
#include "app/main_window.h"
#include "app/menu_commands.h"
#include "app/resources/resource_ids.h"
#include "charts/chart_windows.h"
#include "tests/e2e/harness.h"

namespace kyv::e2e {
namespace {

namespace ids = app::ids;
using kit::window_kit;

const std::string project_typed = "Revamp of column C-101, " + std::string(100, 'x'); // 124 characters

class typed_values : public ::testing::Test {
  protected:
    void SetUp() override
    {
        ASSERT_EQ(h.start(), app::start_outcome::running);
        h.run_command(ids::cmd_add_new_case);
        h.run_command(ids::cmd_solve);
        ASSERT_EQ(h.state().results_valid, 1);
        h.push_redraw(); // one more turn: the Plot menu as the user then finds it
        h.run();
        h.clear_exchanges();
    }

    // As the user types: key by key, then Enter.
    void key_in(int grid, int column, int row, const std::string& text)
    {
        h.cell(grid, 1, 1); // the form current
        ASSERT_TRUE(h.kit().grid_key_in(grid, column, row, text));
        h.kit().grid_press(grid, window_kit::key_enter);
    }

    // Case 1's vapour mass rate, case 2's vapour density (out of its range) and the project name.
    void type_values()
    {
        key_in(ids::grid_vapour, 2, 1, "5000");
        key_in(ids::grid_vapour, 3, 2, "25");
        key_in(ids::grid_project, 1, 1, project_typed);
    }

    void expect_values_kept()
    {
        EXPECT_EQ(h.cell(ids::grid_vapour, 2, 1), "5000.");
        EXPECT_EQ(h.cell(ids::grid_vapour, 3, 2), "25");
        EXPECT_EQ(h.cell(ids::grid_project, 1, 1), project_typed);
        EXPECT_EQ(h.state().core.case_at(1).vapour_mass_rate, 5000.0 / 3600.0);
        EXPECT_EQ(h.state().core.case_at(2).vapour_density, 25.0);
        EXPECT_EQ(h.state().core.project_name.trimmed(), project_typed);
    }

    harness h;
};

TEST_F(typed_values, NoCommandLosesATypedValue)
{
    struct row {
        const char* what;
        std::function<void(harness&)> act;
        const char* file; // the file the command writes, which must hold the values; none when null
    };
    const auto command = [](int id) { return [id](harness& h) { h.kit().menu_trigger(id); }; };
    const auto dialog_ok = [](int id) {
        return [id](harness& h) {
            h.answer_dialog(kit::button_ok);
            h.kit().menu_trigger(id);
        };
    };
    const auto button = [](int id, int answer) {
        return [id, answer](harness& h) {
            h.answer_dialog(answer);
            h.cell(ids::grid_vapour, 1, 1);
            h.kit().dialog_click(id);
        };
    };
    const auto saved_as = [](const char* name, std::function<void(harness&)> act) {
        return [name, act](harness& h) {
            h.answer_file(name);
            act(h);
        };
    };
    const row rows[] = {
        {"Save input data", saved_as("input.txt", command(ids::cmd_save_input_data)), "input.txt"},
        {"Save Results", saved_as("results.out", command(ids::cmd_save_results)), "results.out"},
        {"Export packing data", saved_as("packings.csv", command(ids::cmd_export_packing_data)), nullptr},
        {"About", command(ids::cmd_about), nullptr},
        {"Help", command(ids::cmd_help), nullptr},
        {"Select Packing, Cancel", button(ids::button_select_packing, kit::button_cancel), nullptr},
        {"Select Packing, OK", button(ids::button_select_packing, kit::button_ok), nullptr},
        {"Select Mode, Cancel", button(ids::button_select_mode, kit::button_cancel), nullptr},
        {"Name Cases, OK", dialog_ok(ids::cmd_name_cases), nullptr},
        {"Add new case", command(ids::cmd_add_new_case), nullptr},
        {"Copy existing case, Cancel", command(ids::cmd_copy_existing_case), nullptr},
        {"Delete case, Cancel", command(ids::cmd_delete_case), nullptr},
        {"Plot case 1", command(ids::cmd_plot_case_1), nullptr},
        {"Case data from file, cancelled",
         [](harness& h) {
             h.answer_file_cancel();
             h.kit().menu_trigger(ids::cmd_case_data_from_file);
         },
         nullptr},
        {"toolbar Save",
         saved_as("toolbar.txt", [](harness& h) { h.kit().toolbar_click(ids::cmd_toolbar_save); }),
         "toolbar.txt"},
        {"toolbar Help", [](harness& h) { h.kit().toolbar_click(ids::cmd_toolbar_help); }, nullptr},
        {"toolbar Open, cancelled",
         [](harness& h) {
             h.answer_file_cancel();
             h.kit().toolbar_click(ids::cmd_case_data_from_file);
         },
         nullptr},
    };
    const column_state solved = h.state().core;
    for (const row& r : rows) {
        SCOPED_TRACE(r.what);
        h.state().core = solved;
        h.state().results_valid = 1;
        app::show_cases(h.state(), h.kit());
        app::apply_plot_menu_rule(h.state(), h.kit());
        type_values();
        h.clear_exchanges();
        r.act(h);
        h.run();
        expect_values_kept();
        // Range warnings stay with Update and Solve.
        for (const std::string& title : h.box_titles())
            EXPECT_NE(title, "Warning : Possible data error");
        // The changed cases lost their results, as Update clears them; Plot waits for Solve.
        EXPECT_EQ(h.state().results_valid, 0);
        EXPECT_EQ(h.state().core.case_at(1).percent_flood, -1.0);
        EXPECT_EQ(h.state().core.case_at(1).flow_parameter, flow_parameter_of(h.state().core.case_at(1)));
        if (r.file != nullptr) {
            const std::string written = h.file(r.file);
            EXPECT_NE(written.find("5000"), std::string::npos) << written;
            EXPECT_NE(written.find(project_typed), std::string::npos);
        }
    }
    // The copy of a case is made from what the form shows.
    h.answer([](kit::window_kit& k, kit::modal_exchange&) {
        k.grid_put_cell_check_box(ids::grid_case_checks, 1, 1, 1);
        return kit::button_ok;
    });
    h.kit().menu_trigger(ids::cmd_copy_existing_case);
    h.run();
    EXPECT_EQ(h.state().core.case_at(h.state().core.n_cases).vapour_mass_rate, 5000.0 / 3600.0);
    // Update still warns of the density out of its range.
    h.clear_exchanges();
    h.run_command(ids::cmd_update);
    EXPECT_EQ(h.box_titles(), std::vector<std::string>{"Warning : Possible data error"});
}

TEST_F(typed_values, APlotAfterATypedChangeWaitsForSolveAndSaysSo)
{
    key_in(ids::grid_vapour, 2, 1, "5000");
    h.kit().menu_trigger(ids::cmd_plot_case_1);
    h.run();
    EXPECT_EQ(h.state().charts.n_chart_windows, 0);
    EXPECT_EQ(h.kit().status_bar_message(0), app::solve_before_plot_note);
    h.push_redraw();
    h.run();
    EXPECT_FALSE(h.plot_menu()[0]);
    // The same value typed again changes nothing: the chart opens.
    h.run_command(ids::cmd_solve);
    h.push_redraw();
    h.run();
    key_in(ids::grid_vapour, 2, 1, "5000");
    bool opened = false;
    h.when_idle([&](kit::window_kit& k) {
        opened = k.current_window() != 0;
        h.push_close(k.current_window());
    });
    h.kit().menu_trigger(ids::cmd_plot_case_1);
    h.run();
    EXPECT_TRUE(opened);
    EXPECT_EQ(h.state().results_valid, 1);
}

// While a chart window is open the main window's commands are not run, and its
// status bar says so; its close box closes the chart and says that too. What
// is typed on the form meanwhile stays.
TEST_F(typed_values, WhileAChartIsOpenTheMainWindowSaysWhyNothingHappens)
{
    std::vector<std::string> notes;
    int chart = 0;
    h.when_idle([&](kit::window_kit& k) {
        chart = k.current_window();
        type_values();
        h.push_command(ids::cmd_solve);
        h.when_idle([&](kit::window_kit& k2) {
            notes.push_back(k2.status_bar_message(0));
            h.push_button(ids::button_select_packing);
            h.when_idle([&](kit::window_kit& k3) {
                notes.push_back(k3.status_bar_message(0));
                h.push_command(ids::cmd_exit);
                h.when_idle([&](kit::window_kit& k4) {
                    notes.push_back(k4.status_bar_message(0));
                    EXPECT_TRUE(k4.window_exists(chart));
                    h.push_close(0); // the main window's close box
                });
            });
        });
    });
    h.kit().menu_trigger(ids::cmd_plot_case_2);
    h.run();
    ASSERT_NE(chart, 0);
    EXPECT_EQ(notes, std::vector<std::string>(3, charts::chart_open_note));
    EXPECT_TRUE(h.exchanges().empty()) << "neither Solve nor the picker ran";
    EXPECT_FALSE(h.kit().window_exists(chart));
    EXPECT_TRUE(h.running());
    EXPECT_EQ(h.kit().status_bar_message(0), charts::chart_closed_note);
    expect_values_kept();
    EXPECT_EQ(h.state().results_valid, 0);
}

// Closed by its own Exit, the chart takes its note along: the main window's
// status bar shows the method and file again, not a reason that no longer holds.
TEST_F(typed_values, AChartClosedByItsOwnExitLeavesNoStaleNote)
{
    std::string while_open;
    h.when_idle([&](kit::window_kit& k) {
        const int chart = k.current_window();
        h.push_command(ids::cmd_solve);
        h.when_idle([&, chart](kit::window_kit& k2) {
            while_open = k2.status_bar_message(0);
            h.push_command(ids::chart_cmd_exit, chart);
        });
    });
    h.kit().menu_trigger(ids::cmd_plot_case_2);
    h.run();
    EXPECT_EQ(while_open, charts::chart_open_note);
    EXPECT_EQ(h.state().charts.n_chart_windows, 0);
    EXPECT_EQ(h.kit().status_bar_message(0), "");
}

TEST(TypedValuesAfterARead, StatusBarNamesTheMethodOfTheCaseFileAndEachCaseItsOwnFlowParameter)
{
    harness h;
    ASSERT_EQ(h.start(), app::start_outcome::running);
    h.run_command(ids::cmd_method_billet_schultes);
    EXPECT_EQ(h.kit().status_bar_part_text(0, 1), "Billet & Schultes");
    h.answer_file("input_data.txt"); // METHOD = GPDC
    h.run_command(ids::cmd_case_data_from_file);
    ASSERT_EQ(h.state().core.method, rating_method::gpdc);
    EXPECT_EQ(h.kit().status_bar_part_text(0, 1), method_name(rating_method::gpdc).trimmed());
    h.run_command(ids::cmd_solve);
    EXPECT_EQ(h.kit().status_bar_part_text(0, 1), method_name(rating_method::gpdc).trimmed());

    // Each case shows its own flow parameter right after the read, the one Update gives.
    h.answer_file("input_data.txt");
    h.run_command(ids::cmd_case_data_from_file);
    const column_state read = h.state().core;
    ASSERT_GE(read.n_cases, 3);
    std::vector<std::string> shown;
    for (int c = 1; c <= read.n_cases; ++c)
        for (const int row : {1, 2}) // the flow parameter, and the vapour volume rate above
            shown.push_back(
                h.cell(row == 1 ? ids::grid_system_parameters : ids::grid_volume_rates, c + 1, 1));
    h.run_command(ids::cmd_update);
    std::vector<std::string> updated;
    for (int c = 1; c <= read.n_cases; ++c) {
        SCOPED_TRACE(c);
        const double own = h.state().core.case_at(c).flow_parameter;
        EXPECT_EQ(read.case_at(c).flow_parameter, own);
        EXPECT_NE(own, read.case_at(0).flow_parameter) << "not the template's";
        for (const int row : {1, 2})
            updated.push_back(
                h.cell(row == 1 ? ids::grid_system_parameters : ids::grid_volume_rates, c + 1, 1));
    }
    EXPECT_EQ(shown, updated);
    EXPECT_NE(shown[0], shown[4]);
}

} // namespace
} // namespace kyv::e2e
