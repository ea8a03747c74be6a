#include <gtest/gtest.h>

#include <array>
#include <filesystem>
#include <fstream>
#include <string>
#include <utility>

#include "app/resources/method_menu.h"
#include "tests/e2e/harness.h"

namespace kyv::e2e {
namespace {

namespace ids = app::ids;

// Where the pictures go: beside the test binary, the folder that the test
// starts in (the harness then moves into a working folder of its own).
const std::filesystem::path& out_dir()
{
    static const std::filesystem::path dir = std::filesystem::current_path();
    return dir;
}

std::string png_path(const std::string& name)
{
    return (out_dir() / (name + ".png")).string();
}

// The main window as a user first sees it, then with four solved cases, as
// main_window.png and main_window_solved.png beside the test binary, for reviewers to look at.
TEST(RenderMainWindow, WritesPngsOfTheWindow)
{
    out_dir();
    harness h;
    ASSERT_EQ(h.start(), app::start_outcome::running);
    const std::filesystem::path first = png_path("main_window");
    std::filesystem::remove(first);
    ASSERT_TRUE(h.grab_main_window(first.string()));

    for (int i = 0; i < 3; ++i)
        h.run_command(ids::cmd_add_new_case);
    h.type(ids::grid_vapour, 3, 1, "5000");
    h.type(ids::grid_basis, 4, 1, "300");
    h.run_command(app::command_of_method(rating_method::billet_schultes));
    h.run_command(ids::cmd_solve);
    h.push_redraw(); // one more turn: the Plot menu as the user then finds it
    h.run();
    const std::filesystem::path solved = png_path("main_window_solved");
    std::filesystem::remove(solved);
    ASSERT_TRUE(h.grab_main_window(solved.string()));

    for (const auto& path : {first, solved}) {
        std::ifstream in(path, std::ios::binary);
        std::string signature(8, '\0');
        in.read(signature.data(), 8);
        EXPECT_EQ(signature, "\x89PNG\r\n\x1a\n") << path;
        EXPECT_GT(std::filesystem::file_size(path), 10000u) << path;
    }
}

// Width and height of a PNG file, from its header.
std::pair<int, int> png_size(const std::filesystem::path& path)
{
    std::ifstream in(path, std::ios::binary);
    unsigned char header[24] = {};
    in.read(reinterpret_cast<char*>(header), sizeof header);
    const auto at = [&](int i) {
        return header[i] << 24 | header[i + 1] << 16 | header[i + 2] << 8 | header[i + 3];
    };
    return {at(16), at(20)};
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
    out_dir();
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

    const std::filesystem::path picture = png_path("main_window_1366x768");
    std::filesystem::remove(picture);
    ASSERT_TRUE(h.grab_main_window(picture.string()));
    const auto [width, height] = png_size(picture);
    EXPECT_LE(width, 1366);
    EXPECT_LE(height, 738) << "the status bar lies inside the screen";
    EXPECT_GT(height, 400);
}

// The dialogs of a session with four cases, as dialog_<id>.png, for reviewers to look at.
TEST(RenderDialogs, WritesPngsOfTheDialogs)
{
    out_dir();
    harness h;
    ASSERT_EQ(h.start(), app::start_outcome::running);
    name_four_cases(h);
    h.clear_exchanges();
    auto grab = [](int id) {
        return [id](kit::window_kit& k, kit::modal_exchange& ex) {
            EXPECT_EQ(ex.dialog_id, id);
            EXPECT_TRUE(k.dialog_grab_png(ex.dialog_id, png_path("dialog_" + std::to_string(id))));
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
    h.run_command(app::command_of_method(rating_method::billet_schultes));
    EXPECT_EQ(h.exchanges().size(), 6u);
    EXPECT_EQ(h.replies_left(), 0u);
    // The chart dialogs as they are loaded, before the chart fills them.
    for (const int id : {ids::dialog_manual_scaling, ids::dialog_chart_titles, ids::dialog_plot_range}) {
        ASSERT_TRUE(h.kit().dialog_load(id));
        EXPECT_TRUE(h.kit().dialog_grab_png(id, png_path("dialog_" + std::to_string(id))));
        h.kit().dialog_unload();
    }
}

} // namespace
} // namespace kyv::e2e
