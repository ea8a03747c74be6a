#include <gtest/gtest.h>

#include <array>
#include <filesystem>
#include <string>
#include <vector>

#include "tests/e2e/harness.h"
#include "tests/support/output_folder.h"
#include "tests/support/picture.h"

namespace kyv::e2e {
namespace {

namespace ids = app::ids;
using kyv::testing::expect_drawn;
using kyv::testing::picture;

// Where the picture of that name goes; a picture of an earlier run goes first,
// so that a grab that fails leaves nothing to look at.
std::string png_path(const std::string& name)
{
    const std::filesystem::path path = kyv::testing::output_folder() / (name + ".png");
    std::filesystem::remove(path);
    return path.string();
}

// The main window as a user first sees it, then with four solved cases, as
// main_window.png and main_window_solved.png in the build folder, for reviewers to look at.
TEST(RenderMainWindow, WritesPngsOfTheWindow)
{
    harness h;
    ASSERT_EQ(h.start(), app::start_outcome::running);
    const std::filesystem::path first = png_path("main_window");
    ASSERT_TRUE(h.grab_main_window(first.string()));

    for (int i = 0; i < 3; ++i)
        h.run_command(ids::cmd_add_new_case);
    h.type(ids::grid_vapour, 3, 1, "5000");
    h.type(ids::grid_basis, 4, 1, "300");
    h.run_command(ids::cmd_method_billet_schultes);
    h.run_command(ids::cmd_solve);
    h.push_redraw(); // one more turn: the Plot menu as the user then finds it
    h.run();
    const std::filesystem::path solved = png_path("main_window_solved");
    ASSERT_TRUE(h.grab_main_window(solved.string()));

    for (const auto& path : {first, solved})
        expect_drawn(path.string(), 8, 0.02);
    // The cases added and solved fill columns and cells that were empty.
    EXPECT_GT(picture(solved.string()).differs_from(picture(first.string())), 0.002);
}

const std::array<std::string, 4> long_names{"Absorber top, winter", "Absorber bottom 2024",
                                            "Stripper feed zone B", "WWWWWWWWWWWWWWWWWWWW"};

// Names the four cases of the session with names of 20 characters.
void name_four_cases(harness& h)
{
    while (h.state().core.n_cases < 4)
        h.run_command(ids::cmd_add_new_case);
    h.answer([](kit::window_kit& k, kit::modal_exchange&) {
        for (int row = 1; row <= 4; ++row)
            k.grid_type_cell(ids::grid_case_names, 1, row, long_names[static_cast<std::size_t>(row - 1)]);
        return kit::button_ok;
    });
    h.run_command(ids::cmd_name_cases);
}

// The main window on a screen of 1366 x 768 (a panel of 30 pixels taking the
// rest), with four cases named in 20 characters, a case file of a long path
// and four solved cases, as main_window_1366x768.png.
TEST(RenderMainWindow, FitsA1366x768ScreenWithLongNames)
{
    harness h;
    h.kit().set_screen_area(1366, 738);
    ASSERT_EQ(h.start(), app::start_outcome::running);
    const std::string folder = "projects/" + std::string(60, 'p') + "/column studies of the year";
    std::filesystem::create_directories(h.dir() / folder);
    const std::string path = folder + "/absorber_revamp_cases.txt";
    h.write_file(path, h.file("input_data.txt"));
    h.answer_file(path);
    h.run_command(ids::cmd_case_data_from_file);
    name_four_cases(h);
    h.type(ids::grid_vapour, 5, 1, "1.5e99"); // a value that needs an exponent of three digits
    h.run_command(ids::cmd_solve);
    h.push_redraw();
    h.run();
    EXPECT_EQ(h.kit().status_bar_part_text(0, 2), path);
    for (int c = 1; c <= 4; ++c)
        EXPECT_EQ(h.column_label(ids::grid_vapour, c + 1), long_names[static_cast<std::size_t>(c - 1)]);
    EXPECT_EQ(h.cell(ids::grid_vapour, 5, 1), "0.1500E+100");

    const std::string shot = png_path("main_window_1366x768");
    ASSERT_TRUE(h.grab_main_window(shot));
    const picture p(shot);
    EXPECT_LE(p.width(), 1366);
    EXPECT_LE(p.height(), 738) << "the status bar lies inside the screen";
    EXPECT_GT(p.height(), 400);
    expect_drawn(shot, 8, 0.02);
}

// The dialogs of a session with four cases, as dialog_<id>.png, for reviewers to look at.
TEST(RenderDialogs, WritesPngsOfTheDialogs)
{
    harness h;
    ASSERT_EQ(h.start(), app::start_outcome::running);
    name_four_cases(h);
    h.clear_exchanges();
    std::vector<std::string> shots;
    auto grab = [&shots](int id) {
        return [id, &shots](kit::window_kit& k, kit::modal_exchange& ex) {
            EXPECT_EQ(ex.dialog_id, id);
            shots.push_back(png_path("dialog_" + std::to_string(id)));
            EXPECT_TRUE(k.dialog_grab_png(ex.dialog_id, shots.back()));
            return kit::button_cancel;
        };
    };
    h.answer(grab(ids::dialog_packing_picker));
    h.push_button(ids::button_select_packing);
    h.answer(grab(ids::dialog_mode_picker));
    h.push_button(ids::button_select_mode);
    h.run();
    h.answer(grab(ids::dialog_case_descriptions));
    h.run_command(ids::cmd_name_cases);
    h.answer(grab(ids::dialog_delete_cases));
    h.run_command(ids::cmd_delete_case);
    h.answer(grab(ids::dialog_about));
    h.run_command(ids::cmd_about);
    h.state().core.case_at(2).packing = 0; // no packing: the method command tells the user
    h.answer(grab(ids::dialog_warning_message));
    h.run_command(ids::cmd_method_billet_schultes);
    EXPECT_EQ(h.exchanges().size(), 6u);
    EXPECT_EQ(h.replies_left(), 0u);
    // The chart dialogs as they are loaded, before the chart fills them.
    for (const int id : {ids::dialog_manual_scaling, ids::dialog_chart_titles, ids::dialog_plot_range}) {
        ASSERT_TRUE(h.kit().dialog_load(id));
        shots.push_back(png_path("dialog_" + std::to_string(id)));
        EXPECT_TRUE(h.kit().dialog_grab_png(id, shots.back()));
        h.kit().dialog_unload();
    }
    // Each dialog is drawn, labels above and buttons below, and none is a copy of another.
    ASSERT_EQ(shots.size(), 9u);
    for (std::size_t i = 0; i < shots.size(); ++i) {
        expect_drawn(shots[i], 3, 0.003);
        for (std::size_t j = 0; j < i; ++j)
            EXPECT_GT(picture(shots[i]).differs_from(picture(shots[j])), 0.01)
                << shots[i] << " and " << shots[j];
    }
}

} // namespace
} // namespace kyv::e2e
