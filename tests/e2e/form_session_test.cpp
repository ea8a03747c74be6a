/*
 * End-to-end tests of the data form, one harness session per test: cells are typed, commands
 * pushed and dialogs answered, then the boxes shown, the stored case values, the cell texts and
 * the Plot menu's enabled states are checked. Each test starts the program and requires it to be
 * running before it does anything else. The helpers let the main loop take one more turn before
 * the Plot menu is read, and turn recorded message boxes into strings that one vector comparison
 * can check in order.
 */
#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "app/menu_commands.h"
#include "app/resources/method_menu.h"
#include "tests/e2e/harness.h"

namespace kyv::e2e {
namespace {

namespace ids = app::ids;

using plot_state = std::array<bool, 5>; // the popup, then the items of cases 1 to 4

// The Plot menu as the user finds it when the loop next waits.
plot_state plot_menu_now(harness& h)
{
    // The queued redraw makes run() go through at least one main-loop turn even when the command
    // left nothing queued, so the states are read after that turn.
    h.push_redraw();
    h.run();
    return h.plot_menu();
}

// Each box becomes "title: text", so a test checks title, text and order of all boxes with a
// single comparison.
std::vector<std::string> texts_of(const std::vector<message_box>& boxes)
{
    std::vector<std::string> out;
    for (const message_box& b : boxes)
        out.push_back(b.title + ": " + b.text);
    return out;
}

// The text of a box for an input of case 1, named "New Case", that lies outside its expected
// range; its lines are joined by CR.
std::string range_warning(const char* line)
{
    return std::string("Warning : Possible data error: Case 1 : New Case") + CR + line + CR +
           "Program continuing";
}

TEST(FormSession, UpdateWarnsStoresAndRedisplays)
{
    harness h;
    ASSERT_EQ(h.start(), app::start_outcome::running);
    // A case grid's column is the case number plus one, so column 2 is case 1; the 1500 typed as
    // vapour rate is stored below as 1500/3600, and the 800 typed as diameter is stored as 0.8.
    h.type(ids::grid_vapour, 2, 1, "1500");
    h.type(ids::grid_vapour, 2, 2, "25");
    h.type(ids::grid_basis, 2, 1, "800");
    h.type(ids::grid_basis, 2, 4, "0.05");
    h.type(ids::grid_project, 1, 2, "C-101");
    h.run_command(ids::cmd_update);

    // Only the density of 25 and the bed height of 0.05 warn, in that order; the rate and the
    // diameter raise no box.
    EXPECT_EQ(texts_of(h.boxes()),
              (std::vector<std::string>{range_warning("Vapour phase density outside expected range"),
                                        range_warning("Bed height outside expected range")}));
    const case_record& c = h.state().core.case_at(1);
    // Only this value comes from a division that is not exact, hence the double comparison; the
    // others are compared exactly.
    EXPECT_DOUBLE_EQ(c.vapour_mass_rate, 1500.0 / 3600.0);
    EXPECT_EQ(c.vapour_density, 25.0);
    EXPECT_EQ(c.diameter, 0.8);
    EXPECT_EQ(c.bed_height, 0.05);
    EXPECT_EQ(h.state().core.equipment_designation.trimmed(), "C-101");
    EXPECT_EQ(h.state().results_valid, 0);
    // Shown afresh: the flow parameter of the new rates, 20 x sqrt(25/1000).
    EXPECT_EQ(h.cell(ids::grid_system_parameters, 2, 1), "3.16");
    // A whole number shows with a trailing point; the volume rate is 1500 kg/h over 25 kg/m3,
    // giving 60.00.
    EXPECT_EQ(h.cell(ids::grid_vapour, 2, 1), "1500.");
    EXPECT_EQ(h.cell(ids::grid_volume_rates, 2, 1), "60.00");
}

TEST(FormSession, SolveShowsResultsAndUpdateClearsThem)
{
    harness h;
    ASSERT_EQ(h.start(), app::start_outcome::running);
    h.run_command(ids::cmd_solve);
    EXPECT_TRUE(h.boxes().empty());
    EXPECT_EQ(h.state().results_valid, 1);
    // After Solve, percent flood in basis row 2 holds a result instead of the "-1" marker that
    // Update brings back.
    const std::string flood = h.cell(ids::grid_basis, 2, 2);
    EXPECT_NE(flood, "-1");
    EXPECT_EQ(h.cell_value(ids::grid_basis, 2, 2), h.state().core.case_at(1).percent_flood);
    EXPECT_NE(h.cell(ids::grid_pressure_drop, 2, 1), "-1.00");

    // Update stores the inputs and clears the results: both basis result rows go back to "-1", and
    // the pressure drop goes to "-1.00", its marker with two decimals.
    h.run_command(ids::cmd_update);
    EXPECT_EQ(h.cell(ids::grid_basis, 2, 2), "-1");
    EXPECT_EQ(h.cell(ids::grid_basis, 2, 3), "-1");
    EXPECT_EQ(h.cell(ids::grid_pressure_drop, 2, 1), "-1.00");
    EXPECT_EQ(h.state().results_valid, 0);
}

TEST(FormSession, RedrawAndResizeLeaveTheFormAsTyped)
{
    harness h;
    ASSERT_EQ(h.start(), app::start_outcome::running);
    // Reading a cell selects the form, so the key-in that follows goes to its grid.
    h.cell(ids::grid_liquid, 1, 1);                                  // the form current
    ASSERT_TRUE(h.kit().grid_key_in(ids::grid_liquid, 2, 2, "850")); // typed, the editor still open
    h.push_redraw();
    h.push_resize(640, 480);
    // The redraw and the resize take one turn each; neither commits the open editor, so the case
    // keeps the start-up density of 1000 and no exchange happens.
    EXPECT_EQ(h.run(), 2);
    EXPECT_TRUE(h.kit().grid_focus_of(ids::grid_liquid).editing);
    EXPECT_EQ(h.kit().grid_focus_of(ids::grid_liquid).text, "850");
    EXPECT_EQ(h.state().core.case_at(1).liquid_density, 1000.0);
    EXPECT_TRUE(h.exchanges().empty());
    // A command, even one that does nothing, takes the value typed into the case and shows the table again.
    h.run_command(ids::cmd_plot_popup);
    EXPECT_EQ(h.cell(ids::grid_liquid, 2, 2), "850");
    EXPECT_EQ(h.state().core.case_at(1).liquid_density, 850.0);
}

TEST(FormSession, PlotMenuFollowsResultsMethodAndChartForm)
{
    harness h;
    ASSERT_EQ(h.start(), app::start_outcome::running);
    EXPECT_EQ(plot_menu_now(h), plot_state{});

    h.run_command(ids::cmd_add_new_case);
    EXPECT_EQ(h.state().core.n_cases, 2);
    EXPECT_EQ(plot_menu_now(h), plot_state{}) << "nothing solved yet";

    // Case 2 at a tenth of the diameter is far beyond flood.
    h.type(ids::grid_basis, 3, 1, "100");
    h.run_command(ids::cmd_solve);
    // The popup and the items of cases 1 and 2 are enabled; the items of cases 3 and 4 stay off
    // with two cases.
    EXPECT_EQ(plot_menu_now(h), (plot_state{true, true, true, false, false}));
    EXPECT_EQ(h.cell(ids::grid_pressure_drop, 3, 1), "-99.0");

    h.run_command(app::command_of_method(rating_method::kg_strigle));
    EXPECT_EQ(plot_menu_now(h), plot_state{}) << "a method command clears the results";
    h.run_command(ids::cmd_solve);
    EXPECT_EQ(plot_menu_now(h), (plot_state{true, true, true, false, false})) << "flooded cases too";

    h.run_command(app::command_of_method(rating_method::billet_schultes));
    h.run_command(ids::cmd_solve);
    const app::app_state& s = h.state();
    // These assertions set the premise that the missing item of case 2 rests on: case 1 below
    // flood, case 2 at or beyond it.
    ASSERT_LT(s.core.case_at(1).percent_flood, 100.0);
    ASSERT_GE(s.core.case_at(2).percent_flood, 100.0);
    EXPECT_EQ(plot_menu_now(h), (plot_state{true, true, false, false, false}))
        << "Billet & Schultes draws no chart at or beyond flood";

    // Toggled twice, the chart form returns and so does the menu of before.
    h.run_command(app::chart_form_toggle);
    EXPECT_EQ(plot_menu_now(h), plot_state{}) << "no Billet & Schultes chart in the capacity form";
    h.run_command(app::chart_form_toggle);
    EXPECT_EQ(plot_menu_now(h), (plot_state{true, true, false, false, false}));

    h.run_command(ids::cmd_update);
    EXPECT_EQ(plot_menu_now(h), plot_state{});
    EXPECT_EQ(h.finish(), 0);
}

TEST(FormSession, SolvedThenEveryCaseDeletedLeavesOnlyThePopup)
{
    harness h;
    ASSERT_EQ(h.start(), app::start_outcome::running);
    h.run_command(ids::cmd_solve);
    EXPECT_EQ(plot_menu_now(h), (plot_state{true, true, false, false, false}));
    // Delete case with every box ticked: no case is left, the results stay valid.
    h.answer([](kit::window_kit& k, kit::modal_exchange& ex) {
        EXPECT_EQ(ex.dialog_id, ids::dialog_delete_cases);
        // Start-up leaves a single case, so ticking row 1 ticks every box.
        k.grid_put_cell_check_box(ids::grid_case_checks, 1, 1, 1);
        return kit::button_ok;
    });
    h.run_command(ids::cmd_delete_case);
    EXPECT_EQ(h.state().core.n_cases, 0);
    // The results stay valid, which keeps the popup enabled while no case item is left; the basis
    // grid keeps one column and the warnings field is empty.
    EXPECT_EQ(h.state().results_valid, 1);
    EXPECT_EQ(plot_menu_now(h), (plot_state{true, false, false, false, false}));
    EXPECT_EQ(h.columns(ids::grid_basis), 1);
    EXPECT_EQ(h.field(ids::field_warnings), "");
}

} // namespace
} // namespace kyv::e2e
