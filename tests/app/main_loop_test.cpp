#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "app/data_form.h"
#include "app/main_program.h"
#include "app/main_window.h"
#include "command_fixture.h"

namespace kyv::app {
namespace {

using testing::command_fixture;

// The popup, then the items of cases 1 to 4.
std::array<bool, 5> plot_menu(kit::window_kit& k)
{
    return {k.menu_item_enabled(ids::cmd_plot_popup), k.menu_item_enabled(ids::cmd_plot_case[0]),
            k.menu_item_enabled(ids::cmd_plot_case[1]), k.menu_item_enabled(ids::cmd_plot_case[2]),
            k.menu_item_enabled(ids::cmd_plot_case[3])};
}

class main_loop : public command_fixture {
  protected:
    int open_chart()
    {
        kit::window_settings settings;
        settings.menu_id = ids::menu_chart;
        settings.title = "Chart";
        const int handle = kit.window_open_child(settings);
        s.charts.chart_windows[static_cast<std::size_t>(s.charts.n_chart_windows++)] = handle;
        return handle;
    }
    std::vector<int> listed() const
    {
        return {s.charts.chart_windows.begin(), s.charts.chart_windows.begin() + s.charts.n_chart_windows};
    }
};

TEST_F(main_loop, PlotMenuRule)
{
    struct row {
        const char* what;
        int method; // 0 and 4 name no method
        bool results_valid;
        int chart_mass_flux, n_cases;
        std::array<double, 4> percent_flood;
        std::array<bool, 5> enabled; // popup, cases 1..4
    };
    const std::array<double, 4> low{50, 60, 70, 80};
    const row rows[] = {
        {"after start-up", 1, 0, 1, 1, low, {false, false, false, false, false}},
        {"method 1 solved, two cases", 1, 1, 1, 2, low, {true, true, true, false, false}},
        {"method 3 solved, flooded cases too",
         3,
         1,
         1,
         4,
         {120, 100, 50, 99},
         {true, true, true, true, true}},
        {"method 1 ignores the chart form", 1, 1, 0, 1, low, {true, true, false, false, false}},
        {"method 2 solved: 100 % and above disabled",
         2,
         1,
         1,
         4,
         {99.99, 100, 101, 40},
         {true, true, false, false, true}},
        {"method 2 in the capacity form", 2, 1, 0, 4, low, {false, false, false, false, false}},
        {"method 2 not solved", 2, 0, 1, 4, low, {false, false, false, false, false}},
        {"no cases", 1, 1, 1, 0, low, {true, false, false, false, false}},
        {"no cases, method 2", 2, 1, 1, 0, low, {true, false, false, false, false}},
        {"unknown method", 4, 1, 1, 2, low, {false, false, false, false, false}},
        {"method 0", 0, 1, 1, 2, low, {false, false, false, false, false}},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.what);
        s.core.method = static_cast<rating_method>(r.method);
        s.results_valid = r.results_valid;
        s.charts.chart_mass_flux = r.chart_mass_flux;
        s.core.n_cases = r.n_cases;
        for (int i = 1; i <= 4; ++i)
            s.core.case_at(i).percent_flood = r.percent_flood[static_cast<std::size_t>(i - 1)];
        // Whatever a command left enabled, the rule starts from all greyed.
        kit.menu_set_state(ids::cmd_plot_popup, true);
        for (const int item : ids::cmd_plot_case)
            kit.menu_set_state(item, true);
        apply_plot_menu_rule(s, kit);
        EXPECT_EQ(plot_menu(kit), r.enabled);
    }
}

TEST_F(main_loop, CloseRequestOfTheMainWindowOrExitEndsTheLoop)
{
    const int chart = open_chart();
    bool quit = false;
    on_close_request(s, kit, quit, nullptr);
    EXPECT_TRUE(quit);
    quit = false;
    const kit::window_message main_window{0};
    on_close_request(s, kit, quit, &main_window);
    EXPECT_TRUE(quit);
    // Neither touches the chart windows.
    EXPECT_EQ(listed(), std::vector<int>{chart});
    EXPECT_TRUE(kit.window_exists(chart));
}

TEST_F(main_loop, CloseRequestOfAChartWindowUnlistsAndClosesIt)
{
    const int a = open_chart();
    const int b = open_chart();
    const int c = open_chart();
    bool quit = false;
    const kit::window_message middle{b};
    on_close_request(s, kit, quit, &middle);
    EXPECT_FALSE(quit);
    EXPECT_EQ(listed(), (std::vector<int>{a, c}));
    EXPECT_FALSE(kit.window_exists(b));
    EXPECT_TRUE(kit.window_exists(a));
    EXPECT_TRUE(kit.window_exists(c));

    // A handle that is not listed changes neither the list nor the count.
    const kit::window_message stranger{b + c + 100};
    on_close_request(s, kit, quit, &stranger);
    EXPECT_FALSE(quit);
    EXPECT_EQ(listed(), (std::vector<int>{a, c}));
}

TEST_F(main_loop, OnlyCommandsButtonsAndChangedCellsRedisplayTheForm)
{
    s.core.case_at(1).bed_height = 3.0;
    show_cases(s, kit);
    struct row {
        const char* what;
        int type;
        int value1;
        bool redisplayed;
    };
    // 40009 (a popup's own id) and control 1008 reach their handlers and do nothing there.
    const row rows[] = {
        {"repaint", kit::event_expose, 0, false},
        {"resize", kit::event_resize, 0, false},
        {"unknown type", 5, ids::cmd_update, false},
        {"cell entered, nothing changed", kit::event_cell_entered, ids::grid_vapour, false},
        {"command", kit::event_command, ids::cmd_plot_popup, true},
        {"push button", kit::event_push_button, ids::label_warnings, true},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.what);
        s.core.case_at(1).bed_height = 7.5; // not on show until the form is shown again
        kit.push_event(r.type, kit::window_message{0, r.value1});
        main_loop_turn(s, kit);
        EXPECT_EQ(kit.grid_cell_text(ids::grid_basis, 2, 4), r.redisplayed ? "7.5" : "3");
        EXPECT_EQ(kit.queued_events(), 0u);
        EXPECT_FALSE(s.quit_requested);
        s.core.case_at(1).bed_height = 3.0;
        show_cases(s, kit);
    }
    // A value typed into a cell belongs to the case at once, which is shown again.
    kit.grid_type_cell(ids::grid_vapour, 2, 2, "7.5");
    ASSERT_EQ(kit.queued_events(), 1u);
    s.core.case_at(1).bed_height = 7.5;
    main_loop_turn(s, kit);
    EXPECT_EQ(s.core.case_at(1).vapour_density, 7.5);
    EXPECT_FALSE(kit.grid_cell_typed(ids::grid_vapour, 2, 2));
    EXPECT_EQ(kit.grid_cell_text(ids::grid_basis, 2, 4), "7.5");
}

TEST_F(main_loop, TurnSetsThePlotMenuBeforeWaiting)
{
    s.results_valid = true;
    kit.push_event(kit::event_close_request, kit::window_message{0});
    main_loop_turn(s, kit);
    EXPECT_TRUE(s.quit_requested);
    EXPECT_EQ(plot_menu(kit), (std::array<bool, 5>{true, true, false, false, false}));
}

TEST_F(main_loop, ShutdownClosesEveryListedChartWindow)
{
    const std::array<int, 3> charts{open_chart(), open_chart(), open_chart()};
    shut_down(s, kit);
    EXPECT_EQ(s.charts.n_chart_windows, 0);
    for (const int h : charts)
        EXPECT_FALSE(kit.window_exists(h));
    // The entries themselves are left as they were.
    EXPECT_EQ(s.charts.chart_windows[2], charts[2]);
    EXPECT_FALSE(kit.window_exists(0));
}

} // namespace
} // namespace kyv::app
