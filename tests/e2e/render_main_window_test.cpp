#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "tests/e2e/harness.h"

namespace kyv::e2e {
namespace {

namespace ids = app::ids;

// The main window as a user first sees it, then with four solved cases, as
// main_window.png and main_window_solved.png beside the test binary, for reviewers to look at.
TEST(RenderMainWindow, WritesPngsOfTheWindow)
{
    const std::filesystem::path out_dir = std::filesystem::current_path();
    harness h;
    ASSERT_EQ(h.start(), app::start_outcome::running);
    const std::filesystem::path first = out_dir / "main_window.png";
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
    const std::filesystem::path solved = out_dir / "main_window_solved.png";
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

} // namespace
} // namespace kyv::e2e
