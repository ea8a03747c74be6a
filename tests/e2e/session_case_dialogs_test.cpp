// A user's sessions with the dialogs that list the cases (the packing picker
// after a case file is read, Delete case on a main window the user has moved
// and scrolled) and with the project texts of a widened window.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "app/resources/resource_ids.h"
#include "engine/packing_fields.h"
#include "tests/e2e/harness.h"
#include "tests/support/output_folder.h"

namespace kyv::e2e {
namespace {

namespace ids = app::ids;

const std::filesystem::path build_folder = kyv::testing::output_folder();

// The shipped case file under the Billet & Schultes method: its third case,
// "Stripper", has a ceramic Intalox saddle, which that method cannot rate.
std::vector<file_entry> billet_schultes_files()
{
    std::string cases = shipped_file("input_data.txt");
    const std::string gpdc = "method = GPDC";
    cases.replace(cases.find(gpdc), gpdc.size(), "method = Billet & Schultes");
    return {{"packing_data.txt", shipped_file("packing_data.txt")}, {"bs_cases.txt", cases}};
}

TEST(PickerSession, OpensOnEachCasesOwnPackingUnderTheCaseNames)
{
    harness h(billet_schultes_files());
    ASSERT_EQ(h.start(), app::start_outcome::running);
    h.run_command_with_file(ids::cmd_case_data_from_file, "bs_cases.txt");
    ASSERT_EQ(h.state().core.n_cases, 4);
    ASSERT_EQ(h.state().core.method, rating_method::billet_schultes);
    const int saddle = h.state().core.case_at(3).packing;
    ASSERT_EQ(packing_designation(*h.state().core.packing(saddle)), "Intalox saddles; ceramic; 50 mm (2 in)");

    std::vector<std::string> labels;
    std::vector<std::string> shown;
    std::vector<std::string> tips;
    std::string own_option;
    h.answer([&](kit::window_kit& k, kit::modal_exchange&) {
        const int grid = ids::grid_packing_picker;
        for (int c = 1; c <= 4; ++c) {
            labels.push_back(k.grid_column_label(grid, c));
            shown.push_back(k.grid_cell_text(grid, c, 1));
            tips.push_back(k.grid_cell_tip(grid, c, 1));
        }
        const int selected = k.grid_get_menu(grid, 3, 1).front();
        own_option = k.grid_menu_options(grid, 3).at(static_cast<std::size_t>(selected - 1));
        return kit::button_ok;
    });
    h.push_button(ids::button_select_packing);
    h.run();

    EXPECT_EQ(labels,
              (std::vector<std::string>{"Absorber top", "Absorber bottom", "Stripper", "Stripper, plastic"}));
    EXPECT_EQ(own_option, "Intalox saddles; ceramic; 50 mm (2 in) (not usable with Billet & Schultes)");
    // A designation too long for its box shows cut with an ellipsis, and whole in its tip.
    ASSERT_EQ(shown.size(), 4u);
    EXPECT_EQ(shown[0], "Pall rings; metal; 50 mm (2 in)");
    EXPECT_EQ(tips[0], "");
    EXPECT_EQ(shown[2].rfind("Intalox saddles", 0), 0u) << shown[2];
    EXPECT_EQ(shown[2].substr(shown[2].size() - 3), "\xE2\x80\xA6");
    EXPECT_EQ(tips[2], own_option);
    // OK keeps the saddle.
    EXPECT_EQ(h.state().core.case_at(3).packing, saddle);
}

// Four cases of one name and one of 20 characters, the main window moved,
// resized and scrolled: Delete case lists them by number with their whole
// names, and the main window it opens afresh stands and scrolls as before.
TEST(DeleteCaseSession, KeepsTheWindowAndItsScrollAndNumbersTheCases)
{
    harness h;
    ASSERT_EQ(h.start(), app::start_outcome::running);
    for (int i = 0; i < 3; ++i)
        h.run_command(ids::cmd_add_new_case);
    const std::string long_name = "Absorber bottom 2024";
    h.answer([&](kit::window_kit& k, kit::modal_exchange&) {
        k.grid_type_cell(ids::grid_case_names, 1, 4, long_name);
        return kit::button_ok;
    });
    h.run_command(ids::cmd_name_cases);

    kit::window_placement moved;
    moved.x = 140;
    moved.y = 90;
    moved.width = 760;
    moved.height = 420;
    moved.scroll_y = 150;
    h.kit().window_set_placement(0, moved);
    const kit::window_placement before = h.kit().window_get_placement(0);
    ASSERT_EQ(before.scroll_y, 150) << "the form scrolls in a window of 420 pixels";

    std::vector<std::string> labels;
    h.answer([&](kit::window_kit& k, kit::modal_exchange& e) {
        for (int r = 1; r <= k.grid_row_count(ids::grid_case_checks); ++r)
            labels.push_back(k.grid_row_label(ids::grid_case_checks, r));
        k.grid_put_cell_check_box(ids::grid_case_checks, 1, 2, 1);
        EXPECT_TRUE(k.dialog_grab_png(e.dialog_id, (build_folder / "delete_cases_dialog.png").string()));
        return kit::button_ok;
    });
    h.run_command(ids::cmd_delete_case);

    EXPECT_EQ(labels,
              (std::vector<std::string>{"1: New Case", "2: New Case", "3: New Case", "4: " + long_name}));
    EXPECT_EQ(h.state().core.n_cases, 3);
    EXPECT_EQ(h.kit().window_title(0), "KYV-COLUMN");
    const kit::window_placement after = h.kit().window_get_placement(0);
    EXPECT_EQ(after.x, before.x);
    EXPECT_EQ(after.y, before.y);
    EXPECT_EQ(after.width, before.width);
    EXPECT_EQ(after.height, before.height);
    EXPECT_EQ(after.scroll_y, before.scroll_y);
    EXPECT_EQ(h.kit().missing_cell_count(), 0);
}

// The project texts widen with the main window: a long project name cut in
// the window the program opens shows whole in one as wide as the screen.
TEST(ProjectTextsSession, WidenWithTheWindow)
{
    harness h;
    ASSERT_EQ(h.start(), app::start_outcome::running);
    const std::string name =
        "Debottlenecking of the solvent recovery absorber C-101 and stripper C-102, 2027 turnaround";
    h.type(ids::grid_project, 1, 1, name);
    h.run_command(ids::cmd_update);
    ASSERT_EQ(h.state().core.project_name.trimmed(), name);
    kit::window_kit& k = h.kit();
    const int narrow = k.grid_column_shown_width(ids::grid_project, 1);
    EXPECT_EQ(k.grid_cell_tip(ids::grid_project, 1, 1), name) << "cut, and whole in its tip";

    kit::window_placement wide = k.window_get_placement(0);
    wide.width = 1366;
    k.window_set_placement(0, wide);
    const int widened = k.grid_column_shown_width(ids::grid_project, 1);
    EXPECT_GT(widened, 3 * narrow);
    EXPECT_EQ(k.grid_cell_tip(ids::grid_project, 1, 1), "") << "whole on show";
    EXPECT_EQ(h.cell(ids::grid_project, 1, 1), name);

    // Narrowed again, the form keeps its own width and the column its first.
    kit::window_placement back = wide;
    back.width = 500;
    k.window_set_placement(0, back);
    EXPECT_EQ(k.grid_column_shown_width(ids::grid_project, 1), narrow);
    EXPECT_EQ(h.kit().missing_cell_count(), 0);
}

} // namespace
} // namespace kyv::e2e
