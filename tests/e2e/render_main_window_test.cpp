#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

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
    h.run_command(ids::cmd_method_billet_schultes);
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

// The dialogs of a session with four cases, as dialog_<id>.png, for reviewers to look at.
TEST(RenderDialogs, WritesPngsOfTheDialogs)
{
    out_dir();
    harness h;
    ASSERT_EQ(h.start(), app::start_outcome::running);
    for (int i = 0; i < 3; ++i)
        h.run_command(ids::cmd_add_new_case);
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
    h.run_command(ids::cmd_method_billet_schultes);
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
