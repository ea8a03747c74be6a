// The form shows each case as it stands: a value committed in a cell clears
// its case's results on screen at once and Plot waits for Solve, no cell ever
// shows inf or nan, and what a cell refuses (a decimal comma, a control
// character) is refused with the real reason.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <string>
#include <vector>

#include "app/data_form.h"
#include "app/resources/form_rows.h"
#include "app/resources/resource_ids.h"
#include "fortran_text/padded_text.h"
#include "tests/e2e/harness.h"

namespace kyv::e2e {
namespace {

namespace ids = app::ids;
using kit::window_kit;

// Every text a case column of the form shows, grid by grid and row by row.
std::vector<std::string> case_column(harness& h, int c)
{
    std::vector<std::string> texts;
    for (const app::form_grid& g : app::form_grids)
        if (g.case_columns)
            for (const app::form_row& r : g.rows)
                texts.push_back(h.cell(g.id, c + 1, app::row_number(g, r)));
    return texts;
}

class form_entries : public ::testing::Test {
  protected:
    void SetUp() override
    {
        ASSERT_EQ(h.start(), app::start_outcome::running);
        h.run_command(ids::cmd_add_new_case);
        h.run_command(ids::cmd_solve);
        next_turn();
        ASSERT_TRUE(h.plot_menu()[0]);
        h.clear_exchanges();
    }
    // The main loop's next turn, which sets the Plot menu before it waits again.
    void next_turn()
    {
        h.push_redraw();
        h.run();
    }
    // Back to the solved cases, on the form too.
    void restore(const column_state& solved)
    {
        h.state().core = solved;
        app::show_cases(h.state(), h.kit());
    }
    harness h;
};

// Enter, Tab, or leaving the grid commit the value; the changed case shows at
// once what Update would show, the other keeps its results, Plot is greyed.
TEST_F(form_entries, ACommittedChangeClearsItsCaseResultsAtOnceAndPlotWaitsForSolve)
{
    struct row {
        const char* what;
        int grid, row;
        const char* typed;
        window_kit::grid_key commit;
        bool billet_schultes_on_set_pd = false; // else GPDC on a set diameter
    };
    const row rows[] = {
        {"liquid rate, Tab", ids::grid_liquid, 1, "45000", window_kit::key_tab},
        {"liquid rate, Enter", ids::grid_liquid, 1, "45000", window_kit::key_enter},
        {"vapour density, Ctrl+Tab out of the grid", ids::grid_vapour, 2, "1.5", window_kit::key_ctrl_tab},
        {"set diameter, Enter", ids::grid_basis, 1, "900", window_kit::key_enter},
        {"bed height, Tab", ids::grid_basis, 4, "5", window_kit::key_tab},
        {"Billet & Schultes, set pressure drop, Enter", ids::grid_basis, 3, "3", window_kit::key_enter, true},
    };
    const column_state solved = h.state().core;
    for (const row& r : rows) {
        SCOPED_TRACE(r.what);
        h.state().core = solved;
        if (r.billet_schultes_on_set_pd) {
            h.state().core.method = rating_method::billet_schultes;
            h.state().core.case_at(1).basis = basis_pd_per_m;
            h.state().core.case_at(1).pd_per_m = 1.5;
        }
        restore(h.state().core);
        h.run_command(ids::cmd_solve);
        next_turn();
        h.clear_exchanges();
        const std::vector<std::string> before = case_column(h, 1);
        const std::vector<std::string> other = case_column(h, 2);
        ASSERT_NE(h.cell(ids::grid_basis, 2, 2), "-1");

        h.cell(r.grid, 1, 1); // the form current
        ASSERT_TRUE(h.kit().grid_key_in(r.grid, 2, r.row, r.typed));
        if (r.commit == window_kit::key_ctrl_tab)
            h.kit().focus_press(r.commit);
        else
            h.kit().grid_press(r.grid, r.commit);
        const window_kit::grid_focus after_commit = h.kit().grid_focus_of(r.grid);
        next_turn();

        EXPECT_EQ(h.state().results_valid, 0);
        EXPECT_EQ(h.plot_menu(), (std::array<bool, 5>{}));
        const std::vector<std::string> shown = case_column(h, 1);
        EXPECT_NE(shown, before);
        EXPECT_EQ(h.cell(ids::grid_basis, 2, 2), "-1") << "% flood, which either basis leaves open";
        EXPECT_EQ(case_column(h, 2), other) << "the other case keeps its results";
        // Tab opened the next cell for typing: it stays open and current.
        const window_kit::grid_focus now = h.kit().grid_focus_of(r.grid);
        EXPECT_EQ(now.editing, after_commit.editing);
        EXPECT_EQ(now.column, after_commit.column);
        EXPECT_EQ(now.row, after_commit.row);
        // What Update shows for the same inputs, with the volume rates and flow parameter of the new value.
        h.kit().dialog_commit_editing();
        h.run_command(ids::cmd_update);
        EXPECT_EQ(shown, case_column(h, 1));
        EXPECT_TRUE(h.boxes().empty());
    }
    // A value typed again as it stands changes nothing: the results and Plot stay.
    h.run_command(ids::cmd_solve);
    next_turn();
    const std::vector<std::string> solved_texts = case_column(h, 1);
    h.cell(ids::grid_liquid, 1, 1);
    ASSERT_TRUE(h.kit().grid_key_in(ids::grid_liquid, 2, 1, h.cell(ids::grid_liquid, 2, 1)));
    h.kit().grid_press(ids::grid_liquid, window_kit::key_enter);
    next_turn();
    EXPECT_EQ(case_column(h, 1), solved_texts);
    EXPECT_TRUE(h.plot_menu()[0]);
}

// Properties that give no finite volume rate or flow parameter: each cell shows
// a number or the -1 marker, after Update and after Solve.
TEST_F(form_entries, NoCellShowsInfOrNanWhateverTheInputs)
{
    struct row {
        const char* what;
        int grid, row;
        const char* typed;
    };
    const std::vector<std::vector<row>> inputs = {
        {{"liquid density 0", ids::grid_liquid, 2, "0"}},
        {{"vapour density 0", ids::grid_vapour, 2, "0"}},
        {{"no liquid at density 0", ids::grid_liquid, 1, "0"}, {"", ids::grid_liquid, 2, "0"}},
        {{"vast vapour rate at a tiny density", ids::grid_vapour, 1, "1e300"},
         {"", ids::grid_vapour, 2, "1e-20"}},
    };
    const column_state solved = h.state().core;
    for (const std::vector<row>& typed : inputs) {
        SCOPED_TRACE(typed.front().what);
        restore(solved);
        for (const row& r : typed)
            h.type(r.grid, 2, r.row, r.typed);
        for (const int command : {ids::cmd_update, ids::cmd_solve}) {
            SCOPED_TRACE(command == ids::cmd_update ? "Update" : "Solve");
            h.run_command(command);
            for (const int c : {1, 2})
                for (const app::form_grid& g : app::form_grids)
                    for (const app::form_row& r : g.rows) {
                        if (!g.case_columns || app::is_text(r.source)) continue;
                        const std::string text = h.cell(g.id, c + 1, app::row_number(g, r));
                        char* end = nullptr;
                        const double value = std::strtod(text.c_str(), &end);
                        EXPECT_TRUE(!text.empty() && *end == '\0' && std::isfinite(value))
                            << r.label << " of case " << c << ": " << text;
                    }
        }
        h.clear_exchanges();
    }
    // The liquid volume of a density of 0 is the marker.
    restore(solved);
    h.type(ids::grid_liquid, 2, 2, "0");
    h.run_command(ids::cmd_update);
    EXPECT_EQ(h.cell(ids::grid_volume_rates, 2, 2), "-1");
    EXPECT_EQ(h.state().core.case_at(1).liquid_volume_rate, value_not_set);
}

// A number with a decimal comma is refused as such; a text cell refuses a
// control character, typed over or pasted, naming it, and no file gets one.
TEST_F(form_entries, RefusalsGiveTheRealReason)
{
    window_kit& k = h.kit();
    struct number_row {
        const char* typed;
        const char* reason;
    };
    const number_row numbers[] = {
        {"2,5", "Use a point as the decimal separator: \"2,5\"; the cell keeps 1000."},
        {"1,5E3", "Use a point as the decimal separator: \"1,5E3\"; the cell keeps 1000."},
        {"1,2,3", "Not a finite number: \"1,2,3\"; the cell keeps 1000."},
        {"2,5 kg", "Not a finite number: \"2,5 kg\"; the cell keeps 1000."},
    };
    for (const number_row& r : numbers) {
        SCOPED_TRACE(r.typed);
        h.cell(ids::grid_vapour, 1, 1);
        ASSERT_TRUE(k.grid_key_in(ids::grid_vapour, 2, 1, r.typed));
        k.grid_press(ids::grid_vapour, window_kit::key_enter);
        EXPECT_TRUE(k.grid_focus_of(ids::grid_vapour).editing);
        EXPECT_EQ(k.grid_focus_of(ids::grid_vapour).refusal, r.reason);
        EXPECT_EQ(k.status_bar_message(0), r.reason);
        k.dialog_commit_editing(); // left by a click elsewhere: refused all the same
        EXPECT_EQ(h.cell(ids::grid_vapour, 2, 1), "1000.");
    }

    struct text_row {
        const char* what;
        const char* text; // UTF-8
        const char* named;
        const char* marked; // the character marked in the editor, UTF-8
    };
    const text_row texts[] = {
        {"line break", "Line one\nLine two", "U+000A (line break)", "\n"},
        {"carriage return", "Line one\r\nLine two", "U+000D (line break)", "\r"},
        {"tab", "Flow\tsheet", "U+0009 (tab)", "\t"},
        {"C0 control", "Bell\x07", "U+0007", "\x07"},
        {"DEL", "Del\x7f", "U+007F", "\x7f"},
        {"C1 control", "Next \xC2\x85line", "U+0085", "\xC2\x85"},
    };
    const std::string keeps = " cannot be stored in the files; the cell keeps \"General Project\"";
    for (const text_row& r : texts) {
        SCOPED_TRACE(r.what);
        const std::string reason = std::string("The control character ") + r.named + keeps;
        // Pasted into the editor, then Enter: the editor stays open with the character marked.
        h.cell(ids::grid_project, 1, 1);
        k.dialog_commit_editing();
        ASSERT_TRUE(k.grid_paste(ids::grid_project, 1, 1, r.text));
        k.grid_press(ids::grid_project, window_kit::key_enter);
        const window_kit::grid_focus f = k.grid_focus_of(ids::grid_project);
        EXPECT_TRUE(f.editing);
        EXPECT_EQ(f.refusal, reason);
        EXPECT_EQ(k.status_bar_message(0), reason);
        EXPECT_EQ(f.selected, r.marked);
        // Left by a command, the cell keeps its text and the saved file has none in a text.
        h.answer_file("saved.txt");
        k.menu_trigger(ids::cmd_save_input_data);
        h.run();
        EXPECT_EQ(h.state().core.project_name.trimmed(), "General Project");
        const std::string saved = h.file("saved.txt");
        ASSERT_FALSE(saved.empty());
        for (std::size_t at = 0, end = 0; at < saved.size(); at = end + 2) {
            end = std::min(saved.find("\r\n", at), saved.size());
            for (std::size_t i = at; i < end; ++i)
                ASSERT_FALSE(is_control_character(static_cast<unsigned char>(saved[i]))) << "byte " << i;
        }
        // A click elsewhere refuses it too.
        h.type(ids::grid_project, 1, 2, r.text);
        EXPECT_EQ(h.cell(ids::grid_project, 1, 2), "Column");
    }
    // So does a case's name in the Name Cases dialog.
    std::string refusal;
    h.answer([&](window_kit& dk, kit::modal_exchange&) {
        EXPECT_TRUE(dk.grid_paste(ids::grid_case_names, 1, 1, "Top\tbed"));
        dk.grid_press(ids::grid_case_names, window_kit::key_enter);
        refusal = dk.grid_focus_of(ids::grid_case_names).refusal;
        return kit::button_ok;
    });
    h.run_command(ids::cmd_name_cases);
    EXPECT_EQ(refusal.rfind("The control character U+0009 (tab) cannot be stored in the files", 0), 0u)
        << refusal;
    EXPECT_EQ(h.state().core.case_at(1).case_name.trimmed().find('\t'), std::string::npos);
}

} // namespace
} // namespace kyv::e2e
