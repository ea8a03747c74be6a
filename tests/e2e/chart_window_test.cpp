// A user's sessions with the capacity charts: Solve, Plot, then the chart
// window's own loop with Scales, Titles, Print, Exit and the close box, and
// what the main window's events do while it runs.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "app/resources/method_menu.h"
#include "app/resources/resource_ids.h"
#include "tests/e2e/harness.h"
#include "tests/support/output_folder.h"

namespace kyv::e2e {
namespace {

namespace ids = app::ids;
namespace fs = std::filesystem;

// Folder for the pictures grabbed from chart windows and the copied print file; it is computed
// once, as a namespace-scope constant, before any test runs.
const fs::path build_folder = kyv::testing::output_folder();

// The same primitives in the same order, at the same places.
bool same_drawing(const kit::display_list& a, const kit::display_list& b)
{
    // The sizes are compared first so that indexing b.items[i] inside the loop stays in range.
    if (a.items.size() != b.items.size()) return false;
    for (std::size_t i = 0; i < a.items.size(); ++i) {
        const kit::primitive& p = a.items[i];
        const kit::primitive& q = b.items[i];
        // Only kind, colour, text and point count are compared here; fields such as size or
        // clipped are not, so two drawings that differ only there count as the same.
        if (p.kind != q.kind || p.colour != q.colour || p.text != q.text ||
            p.points.size() != q.points.size())
            return false;
        // Coordinates are compared exactly, with no tolerance, so a repaint has to reproduce the
        // very same values.
        for (std::size_t j = 0; j < p.points.size(); ++j)
            if (p.points[j].x != q.points[j].x || p.points[j].y != q.points[j].y) return false;
    }
    return true;
}

// Each test gets a fresh harness, started in SetUp; handle is filled in by plot.
class chart_session : public ::testing::Test {
  protected:
    // A fatal assertion in SetUp stops the test before its body runs if the program does not reach
    // the running state.
    void SetUp() override { ASSERT_EQ(h.start(), app::start_outcome::running); }

    // Solves, then plots case 1 and runs the chart loop on the events that
    // `inside` pushes once the chart is on view; the chart's handle is kept.
    void plot(const std::function<void(kit::window_kit&)>& inside, int method_command = 0)
    {
        // Zero keeps the method that is selected at start; any other command runs before Solve, so
        // the chart shows that method's results.
        if (method_command != 0) h.run_command(method_command);
        h.run_command(ids::cmd_solve);
        // A fatal assertion here returns from plot only, without opening the chart; the calling
        // test body goes on.
        ASSERT_EQ(h.state().results_valid, 1);
        // The idle callback is registered before the plot command because that command runs the
        // chart's own loop, and the callback fires inside it once the chart waits for events.
        h.when_idle([this, inside](kit::window_kit& k) {
            // While the chart loop runs, the current window is the chart; its handle is kept so
            // later lambdas and the checks after the loop can still name it.
            handle = k.current_window();
            ASSERT_GT(handle, 0);
            inside(k);
        });
        // run_command returns only when the chart loop has ended, so every `inside` in these tests
        // pushes an exit, a close, or a nested callback that does.
        h.run_command(ids::cmd_plot_case_1);
    }

    // This returns a reference into the program state, so values set by the Scales and Titles
    // dialogs are read back directly from it.
    charts::chart_data& data() { return h.state().charts.data; }
    // "Open" is judged by the program's own counter, not by whether the kit still has the window.
    bool chart_open() { return h.state().charts.n_chart_windows > 0; }
    // This counts every recorded dialog exchange with the given id since the harness started, so
    // repeated openings add up.
    std::size_t dialogs(int id)
    {
        std::size_t n = 0;
        for (const kit::modal_exchange& e : h.exchanges())
            n += e.kind == kit::exchange_kind::dialog && e.dialog_id == id ? 1 : 0;
        return n;
    }
    // Print dialogs are a kind of exchange of their own and carry no dialog id, so they are
    // counted separately.
    std::size_t print_dialogs()
    {
        std::size_t n = 0;
        for (const kit::modal_exchange& e : h.exchanges())
            n += e.kind == kit::exchange_kind::print_dialog ? 1 : 0;
        return n;
    }
    // Marks the status bar so that the next drawing, which clears it, shows.
    void mark(kit::window_kit& k) { k.status_bar_text(handle, 1, "not redrawn"); }
    // This works only after mark: any drawing of the chart rewrites status part 1, so different
    // text proves that a repaint happened.
    bool redrawn(kit::window_kit& k) const { return k.status_bar_part_text(handle, 1) != "not redrawn"; }

    harness h;
    // Zero until plot's idle callback runs; in push_command and push_close, 0 addresses the main
    // window.
    int handle = 0;
};

TEST_F(chart_session, PlotOpensTheChartAndExitReturnsToTheMainLoop)
{
    plot([this](kit::window_kit& k) {
        EXPECT_EQ(h.state().charts.n_chart_windows, 1);
        EXPECT_EQ(h.state().charts.chart_windows[0], handle);
        EXPECT_EQ(k.window_title(handle), "Chart");
        for (int item :
             {ids::chart_cmd_scales, ids::chart_cmd_titles, ids::chart_cmd_print, ids::chart_cmd_exit})
            EXPECT_TRUE(k.menu_has_item(item, handle)) << item;
        // The chart's status bar has exactly three parts.
        EXPECT_EQ(k.status_bar_part_pixels(handle).size(), 3u);
        // More than seven polylines must be drawn before the picture is grabbed.
        EXPECT_GT(k.graphics(handle).count(kit::primitive_kind::polyline), 7u);
        EXPECT_TRUE(k.window_grab_png(handle, (build_folder / "chart_window_gpdc.png").string()));
        // Exit is sent through the chart's menu (its handle), which ends the chart loop and lets
        // plot return.
        h.push_command(ids::chart_cmd_exit, handle);
    });
    // After Exit, the counter is back to zero, the window is destroyed, the main window is current
    // again, and the solved results and the plotted case number remain.
    EXPECT_FALSE(chart_open());
    EXPECT_FALSE(h.kit().window_exists(handle));
    EXPECT_EQ(h.kit().current_window(), 0);
    EXPECT_TRUE(h.running());
    EXPECT_EQ(h.state().results_valid, 1);
    EXPECT_EQ(h.state().charts.plot_case, 1);
}

TEST_F(chart_session, CloseBoxOfTheChartClosesIt)
{
    // Only the close box is pushed; the checks below expect the same outcome as with Exit.
    plot([this](kit::window_kit&) { h.push_close(handle); });
    EXPECT_FALSE(chart_open());
    EXPECT_FALSE(h.kit().window_exists(handle));
    EXPECT_TRUE(h.running());
}

// While the chart runs, the main window's menu does not act on it, not even a
// command whose id the chart's menu also uses; the same ids from the chart's own
// menu do. The main window's close box closes the chart, not the program.
TEST_F(chart_session, MainWindowEventsWhileTheChartRuns)
{
    // menu_trigger with window 0 acts on the main window's menu, whose ids here coincide with
    // chart commands.
    plot([this](kit::window_kit& k) {
        k.menu_trigger(app::command_of_method(rating_method::billet_schultes),
                       0);                       // the chart's "Scales" has this id
        k.menu_trigger(ids::cmd_delete_case, 0); // and its "Print" this one
        // push_command queues these as events for the running chart loop, unlike menu_trigger
        // above.
        h.push_command(app::command_of_method(rating_method::kg_strigle), 0);
        h.push_command(ids::cmd_add_new_case, 0);
        h.push_button(ids::button_select_packing, 0);
        // This nested callback runs only after the chart loop has handled all the events queued
        // above.
        h.when_idle([this](kit::window_kit& k) {
            // No exchange at all means neither colliding id opened the scaling dialog or the print
            // dialog, and the button opened nothing.
            EXPECT_TRUE(h.exchanges().empty());
            EXPECT_EQ(h.state().core.method, rating_method::gpdc);
            // One case still: Add New Case from the main window was not acted on.
            EXPECT_EQ(h.state().core.n_cases, 1);
            EXPECT_TRUE(chart_open());
            // The same two ids, sent to the chart's handle, do open their dialogs; the next
            // callback counts them.
            k.menu_trigger(ids::chart_cmd_scales, handle);
            k.menu_trigger(ids::chart_cmd_print, handle);
            h.when_idle([this](kit::window_kit&) {
                EXPECT_EQ(dialogs(ids::dialog_manual_scaling), 1u);
                EXPECT_EQ(print_dialogs(), 1u);
                // Closing the main window ends only the chart loop; the checks after plot show the
                // program keeps running and no quit is requested.
                h.push_close(0);
            });
        });
    });
    EXPECT_FALSE(chart_open());
    EXPECT_FALSE(h.state().quit_requested);
    EXPECT_TRUE(h.running());
    // The main loop takes the main window's commands again.
    h.run_command(app::command_of_method(rating_method::kg_strigle));
    EXPECT_EQ(h.state().core.method, rating_method::kg_strigle);
}

TEST_F(chart_session, ScalesOnLogAxesRaiseATypedZeroMinimum)
{
    h.run_command(-99); // capacity-parameter form: logarithmic axes
    // Answers are used in order, one per modal exchange; this one serves the first Scales dialog.
    h.answer([](kit::window_kit& k, kit::modal_exchange& e) {
        EXPECT_EQ(e.dialog_id, ids::dialog_manual_scaling);
        // Column 1 holds minimums and column 2 maximums; rows 1 to 3 are x, left y and right y, as
        // the checks on x_min, left_y_min, right_y_min and x_max below show.
        k.grid_type_cell(ids::grid_manual_scaling, 1, 1, "0");
        k.grid_type_cell(ids::grid_manual_scaling, 1, 2, "0");
        k.grid_type_cell(ids::grid_manual_scaling, 1, 3, "-2");
        k.grid_type_cell(ids::grid_manual_scaling, 2, 1, "10");
        return ids::button_ok;
    });
    plot([this](kit::window_kit& k) {
        h.push_command(ids::chart_cmd_scales, handle);
        h.when_idle([this, &k](kit::window_kit&) {
            // Scale mode 1 follows an OK in the scaling dialog; on log axes, the typed 0, 0 and -2
            // minimums all come back as 1e-12.
            EXPECT_EQ(data().scale_mode, 1);
            EXPECT_EQ(data().x_min, 1e-12f);
            EXPECT_EQ(data().left_y_min, 1e-12f);
            EXPECT_EQ(data().right_y_min, 1e-12f);
            EXPECT_EQ(data().x_max, 10.0f);
            // A repaint and a resize keep the manual limits.
            mark(k);
            h.push_redraw(handle);
            h.push_resize(500, 300, handle);
            h.when_idle([this, &k](kit::window_kit&) {
                EXPECT_TRUE(redrawn(k));
                EXPECT_EQ(data().x_min, 1e-12f);
                EXPECT_EQ(data().x_max, 10.0f);
                h.push_command(ids::chart_cmd_exit, handle);
            });
        });
    });
    EXPECT_FALSE(chart_open());
}

TEST_F(chart_session, ScalesOnLinearAxesTakeTheLimitsAsTypedAndRevertRescales)
{
    float automatic_x_max = 0.0f;
    // The maximum x that the dialog first offers is read before anything is typed; the checks
    // compare it with x_max and with the value offered after the revert.
    h.answer([&](kit::window_kit& k, kit::modal_exchange&) {
        automatic_x_max = k.grid_get_cell_real(ids::grid_manual_scaling, 2, 1);
        k.grid_type_cell(ids::grid_manual_scaling, 1, 1, "0");
        // A minimum of 5 above a maximum of 1 is stored as typed, with no swap and no refusal.
        k.grid_type_cell(ids::grid_manual_scaling, 1, 2, "5"); // above its maximum
        k.grid_type_cell(ids::grid_manual_scaling, 2, 2, "1");
        return ids::button_ok;
    });
    // The second Scales dialog is answered with Automatic Scales, and the third is read and then
    // cancelled.
    h.answer([](kit::window_kit&, kit::modal_exchange&) { return ids::button_automatic_scales; });
    float offered_after_revert = -1.0f;
    h.answer([&](kit::window_kit& k, kit::modal_exchange&) {
        offered_after_revert = k.grid_get_cell_real(ids::grid_manual_scaling, 2, 1);
        return ids::button_cancel;
    });
    plot([&, this](kit::window_kit&) {
        // Before any Scales dialog, the mode is -1.
        EXPECT_EQ(data().scale_mode, -1);
        h.push_command(ids::chart_cmd_scales, handle);
        h.when_idle([&, this](kit::window_kit&) {
            EXPECT_EQ(automatic_x_max, data().x_max);
            EXPECT_EQ(data().x_min, 0.0f);
            EXPECT_EQ(data().left_y_min, 5.0f);
            EXPECT_EQ(data().left_y_max, 1.0f);
            // Two Scales commands are queued; they use the second and third answers in that order.
            h.push_command(ids::chart_cmd_scales, handle); // revert
            h.push_command(ids::chart_cmd_scales, handle); // and look
            h.when_idle([&, this](kit::window_kit&) {
                // After the revert, the mode is 0, the left axis starts at 0 again, and the
                // offered maximum x equals the automatic one from before.
                EXPECT_EQ(data().scale_mode, 0);
                EXPECT_EQ(data().left_y_min, 0.0f);
                EXPECT_GT(data().left_y_max, 1.0f);
                EXPECT_EQ(offered_after_revert, automatic_x_max);
                h.push_command(ids::chart_cmd_exit, handle);
            });
        });
    });
    // No answer is left over, so the scaling dialog opened exactly three times.
    EXPECT_EQ(h.replies_left(), 0u);
}

// The markers of a drawing that lie in the frame (not the legend's sample,
// which stands right of it).
std::vector<kit::primitive> markers_in_frame(const kit::display_list& list)
{
    std::vector<kit::primitive> found;
    for (const kit::primitive& p : list.items)
        if (p.kind == kit::primitive_kind::marker && p.points.front().x <= 0.875 + 1e-9) found.push_back(p);
    return found;
}

// Where a value stands between the frame's bottom (0.1) and top (0.9) on a linear axis.
double frame_height_of(double v, double lo, double hi)
{
    // For example, v = 3 on an axis from 0 to 4 gives 0.1 + 0.75 × 0.8 = 0.7; equal lo and hi
    // divide by zero.
    return 0.1 + (v - lo) / (hi - lo) * 0.8;
}

// The user rescales the left axis only: the right axis row follows it in the
// dialog, and the case is drawn where the left axis puts its gas mass flux.
TEST_F(chart_session, ScalesRightAxisFollowsTheLeftSoTheCaseStaysOnItsCurves)
{
    float lo = 0.0f;
    float hi = 0.0f;
    std::vector<std::string> right_row;
    std::vector<int> right_states;
    h.answer([&](kit::window_kit& k, kit::modal_exchange&) {
        const int grid = ids::grid_manual_scaling;
        // The limits bracket the case's gas mass flux f: from 0.5f to 2f, where it lies one third
        // of the way up.
        const float flux = static_cast<float>(h.state().core.case_at(1).vapour_mass_flux);
        lo = flux * 0.5f;
        hi = flux * 2.0f;
        // std::to_string writes six decimals, so the typed limits are rounded from lo and hi.
        k.grid_type_cell(grid, 1, 2, std::to_string(lo));
        k.grid_type_cell(grid, 2, 2, std::to_string(hi));
        // The right-axis row is read-only, so this typing must not stay; the "0" is checked for
        // after the loop.
        k.grid_type_cell(grid, 1, 3, "0"); // the row takes no typing of its own
        right_row = {k.grid_cell_text(grid, 1, 3), k.grid_cell_text(grid, 2, 3)};
        right_states = {k.grid_cell_state(grid, 1, 3), k.grid_cell_state(grid, 2, 3)};
        // The right row shows the same texts as the left row just typed.
        EXPECT_EQ(right_row[0], k.grid_cell_text(grid, 1, 2));
        EXPECT_EQ(right_row[1], k.grid_cell_text(grid, 2, 2));
        return ids::button_ok;
    });
    plot([&, this](kit::window_kit& k) {
        h.push_command(ids::chart_cmd_scales, handle);
        h.when_idle([&, this](kit::window_kit&) {
            EXPECT_EQ(data().scale_mode, 1);
            EXPECT_EQ(data().right_y_min, data().left_y_min);
            EXPECT_EQ(data().right_y_max, data().left_y_max);
            const auto marks = markers_in_frame(k.graphics(handle));
            ASSERT_EQ(marks.size(), 1u);
            // With f a third of the way between the limits, the expected height is 0.1 + 0.8 / 3,
            // about 0.367.
            EXPECT_NEAR(marks[0].points.front().y,
                        frame_height_of(data().draw_right_y[0], data().left_y_min, data().left_y_max), 1e-6);
            EXPECT_TRUE(k.window_grab_png(handle, (build_folder / "chart_rescaled.png").string()));
            h.push_command(ids::chart_cmd_exit, handle);
        });
    });
    // These vectors were filled inside the dialog answer and are checked only once the chart loop
    // has ended.
    EXPECT_EQ(right_states, (std::vector<int>{kit::cell_read_only, kit::cell_read_only}));
    ASSERT_EQ(right_row.size(), 2u);
    EXPECT_NE(right_row[0], "0");
}

// A column of 300 mm floods: its case stands at the far end of the curves'
// liquid mass flux, and its marker shows whole inside the frame.
TEST_F(chart_session, FloodedCaseMarkerShowsWholeInsideTheFrame)
{
    // This types 300 into the first case's first cell of the basis grid before solving.
    h.type(ids::grid_basis, 2, 1, "300");
    plot([this](kit::window_kit& k) {
        EXPECT_EQ(h.state().core.case_at(1).pd_per_m, -99.0);
        const auto marks = markers_in_frame(k.graphics(handle));
        ASSERT_EQ(marks.size(), 1u);
        const kit::primitive& m = marks[0];
        // The marker must be drawn whole, not clipped, and the checks below place it at least half
        // its size from each frame side.
        EXPECT_FALSE(m.clipped);
        // Half a marker from every side of the frame, on a window at least half as wide as high.
        const double half_up = m.size / 2;
        // Across, half a marker is allowed twice the vertical span; for size 0.04 that means x
        // within 0.14 to 0.835 and y within 0.12 to 0.88.
        const double half_across = m.size / 2 * 2.0;
        const kit::point2 at = m.points.front();
        EXPECT_GE(at.x - half_across, 0.1);
        EXPECT_LE(at.x + half_across, 0.875);
        EXPECT_GE(at.y - half_up, 0.1);
        EXPECT_LE(at.y + half_up, 0.9);
        EXPECT_TRUE(k.window_grab_png(handle, (build_folder / "chart_flooded_case.png").string()));
        h.push_command(ids::chart_cmd_exit, handle);
    });
}

TEST_F(chart_session, TitlesOkChangesTheTextsAndCancelStillRedraws)
{
    std::vector<std::string> offered;
    h.answer([&](kit::window_kit& k, kit::modal_exchange& e) {
        EXPECT_EQ(e.dialog_id, ids::dialog_chart_titles);
        // Before any typing, the four title rows are read from column 1, in order: chart title, x
        // title, left y title, and a fourth row.
        for (int row = 1; row <= 4; ++row)
            offered.push_back(k.grid_get_cell_string(ids::grid_chart_titles, 1, row));
        k.grid_type_cell(ids::grid_chart_titles, 1, 1, "Absorber at design load");
        return ids::button_ok;
    });
    // The second Titles dialog is cancelled after typing into the x-title row; that text must not
    // reach the chart.
    h.answer([](kit::window_kit& k, kit::modal_exchange&) {
        k.grid_type_cell(ids::grid_chart_titles, 1, 2, "never kept");
        return ids::button_cancel;
    });
    plot([&, this](kit::window_kit& k) {
        h.push_command(ids::chart_cmd_titles, handle);
        h.when_idle([&, this](kit::window_kit&) {
            // Stored titles are compared trimmed of their padding.
            EXPECT_EQ(data().chart_title.trimmed(), "Absorber at design load");
            bool shown = false;
            for (const kit::primitive& p : k.graphics(handle).items)
                shown = shown || p.text == "Absorber at design load";
            EXPECT_TRUE(shown);
            // Marked before the cancelled dialog: Cancel still leads to a repaint.
            mark(k);
            h.push_command(ids::chart_cmd_titles, handle);
            h.when_idle([&, this](kit::window_kit&) {
                EXPECT_TRUE(redrawn(k));
                EXPECT_EQ(data().x_title.trimmed(), "Liquid Mass Flux (kg/s/m2)");
                h.push_command(ids::chart_cmd_exit, handle);
            });
        });
    });
    ASSERT_EQ(offered.size(), 4u);
    // An rfind starting at position 0 is a starts-with test.
    EXPECT_EQ(offered[0].rfind("New Case: ", 0), 0u);
    EXPECT_EQ(offered[1], "Liquid Mass Flux (kg/s/m2)");
    EXPECT_EQ(offered[2], "Gas Mass Flux (kg/s/m2)");
}

// Typed key by key, a title longer than the chart keeps stops at what it keeps.
TEST_F(chart_session, TitlesEditorTakesWhatTheChartKeeps)
{
    const std::string typed = std::string(90, 'a') + std::string(52, 'b'); // 142 characters
    std::string in_editor;
    h.answer([&](kit::window_kit& k, kit::modal_exchange&) {
        const int grid = ids::grid_chart_titles;
        // Each character goes in as a key; the editor stops taking them at the chart's stored
        // length.
        EXPECT_TRUE(k.grid_key_in(grid, 1, 1, typed)); // the first key opens the editor and types over
        in_editor = k.grid_focus_of(grid).text;
        // Enter commits the editor's text to the cell before OK reads the grid.
        k.grid_press(grid, kit::window_kit::key_enter);
        return ids::button_ok;
    });
    plot([this](kit::window_kit&) {
        h.push_command(ids::chart_cmd_titles, handle);
        h.when_idle([this](kit::window_kit&) { h.push_command(ids::chart_cmd_exit, handle); });
    });
    // The editor and the stored title are both cut at chart_text_length.
    EXPECT_EQ(in_editor, typed.substr(0, charts::chart_text_length));
    EXPECT_EQ(data().chart_title.trimmed(), typed.substr(0, charts::chart_text_length));
}

TEST_F(chart_session, PrintCancelledDoesNothingPrintToPdfKeepsTheScreen)
{
    h.answer([](kit::window_kit&, kit::modal_exchange& e) {
        EXPECT_EQ(e.kind, kit::exchange_kind::print_dialog);
        // A reply of 0 cancels the print dialog; the second answer returns 1 with a file name and
        // prints to that file.
        return 0;
    });
    h.answer([](kit::window_kit&, kit::modal_exchange& e) {
        e.file_name = "chart.pdf";
        return 1;
    });
    plot([this](kit::window_kit& k) {
        mark(k);
        h.push_command(ids::chart_cmd_print, handle);
        h.when_idle([this, &k](kit::window_kit&) {
            // The cancelled print neither redrew the chart nor wrote a file.
            EXPECT_FALSE(redrawn(k));
            EXPECT_FALSE(h.has_file("chart.pdf"));
            // A copy of the screen's display list is taken before the second print, to compare
            // afterwards.
            const kit::display_list on_screen = k.graphics(handle);
            h.push_command(ids::chart_cmd_print, handle);
            h.when_idle([this, &k, on_screen](kit::window_kit&) {
                EXPECT_TRUE(h.has_file("chart.pdf"));
                EXPECT_EQ(h.file("chart.pdf").rfind("%PDF", 0), 0u);
                EXPECT_TRUE(same_drawing(k.graphics(handle), on_screen));
                // The copy is made only if the file exists, because copy_file would throw instead
                // of letting the expectations above report the failure.
                if (h.has_file("chart.pdf"))
                    fs::copy_file(h.dir() / "chart.pdf", build_folder / "chart_window_print.pdf",
                                  fs::copy_options::overwrite_existing);
                h.push_command(ids::chart_cmd_exit, handle);
            });
        });
    });
    EXPECT_FALSE(chart_open());
}

// The loop does not set up its graphics again after a print: a repaint that
// follows, here one of the main window, draws the chart as it stood before.
TEST_F(chart_session, AfterAPrintARepaintDrawsTheChartAsBefore)
{
    h.answer([](kit::window_kit&, kit::modal_exchange& e) {
        e.file_name = "chart.pdf";
        return 1;
    });
    plot([this](kit::window_kit& k) {
        // Captured by value, this drawing outlives the callback and is handed to each nested one.
        const kit::display_list before = k.graphics(handle);
        h.push_command(ids::chart_cmd_print, handle);
        h.when_idle([this, &k, before](kit::window_kit&) {
            EXPECT_TRUE(h.has_file("chart.pdf"));
            mark(k);
            // The repaint and the resize go to the main window (0), yet the chart is drawn again
            // exactly as before the print.
            h.push_redraw(0);
            h.when_idle([this, &k, before](kit::window_kit&) {
                EXPECT_TRUE(redrawn(k));
                EXPECT_TRUE(same_drawing(k.graphics(handle), before));
                h.push_resize(400, 300, 0);
                h.when_idle([this, &k, before](kit::window_kit&) {
                    EXPECT_TRUE(same_drawing(k.graphics(handle), before));
                    h.push_command(ids::chart_cmd_exit, handle);
                });
            });
        });
    });
    EXPECT_FALSE(chart_open());
}

TEST_F(chart_session, EachMethodChartsItsSolvedCase)
{
    struct row {
        int command;
        const char* picture;
    };
    for (const row& r :
         {row{app::command_of_method(rating_method::gpdc), "chart_window_gpdc_again.png"},
          row{app::command_of_method(rating_method::billet_schultes), "chart_window_billet_schultes.png"},
          row{app::command_of_method(rating_method::kg_strigle), "chart_window_kg_strigle.png"}}) {
        // Each failure is labelled with the picture name of its row.
        SCOPED_TRACE(r.picture);
        // Each pass selects a method, solves, and opens a chart that must close before the next
        // pass.
        plot(
            [this, r](kit::window_kit& k) {
                // The left-axis curve has 30 points for each of the three methods.
                EXPECT_EQ(data().n_left_points, 30);
                // The first right-axis point is the case's liquid and gas mass flux, converted to
                // float exactly as here.
                EXPECT_EQ(data().draw_right_x[0],
                          static_cast<float>(h.state().core.case_at(1).liquid_mass_flux));
                EXPECT_EQ(data().draw_right_y[0],
                          static_cast<float>(h.state().core.case_at(1).vapour_mass_flux));
                EXPECT_TRUE(k.window_grab_png(handle, (build_folder / r.picture).string()));
                h.push_command(ids::chart_cmd_exit, handle);
            },
            r.command);
        EXPECT_FALSE(chart_open());
    }
}

TEST_F(chart_session, AtTheWindowLimitPlotBuildsNothing)
{
    h.run_command(ids::cmd_solve);
    // The counter is forced to its limit so the plot command refuses; one "Window error" box
    // shows, no curve data are built, and no window becomes current.
    h.state().charts.n_chart_windows = charts::max_chart_windows;
    h.run_command(ids::cmd_plot_case_1);
    ASSERT_EQ(h.boxes().size(), 1u);
    EXPECT_EQ(h.boxes()[0].title, "Window error");
    EXPECT_EQ(h.state().charts.n_chart_windows, charts::max_chart_windows);
    EXPECT_EQ(data().n_left_points, 0);
    EXPECT_EQ(h.kit().current_window(), 0);
    // The counter is put back to zero, matching the fact that no chart window was opened here.
    h.state().charts.n_chart_windows = 0;
}

TEST_F(chart_session, RefusedChartClosesItsWindowAgain)
{
    h.run_command(ids::cmd_solve);
    // With packing set to 0 on case 1, plotting shows a single "Warning" box and leaves no chart
    // open.
    h.state().core.case_at(1).packing = 0;
    h.run_command(ids::cmd_plot_case_1);
    ASSERT_EQ(h.box_titles(), std::vector<std::string>{"Warning"});
    EXPECT_FALSE(chart_open());
    EXPECT_EQ(h.kit().current_window(), 0);
    EXPECT_TRUE(h.running());
}

} // namespace
} // namespace kyv::e2e
