// Add new case, Delete case, Name Cases and Copy existing case.
#include <gtest/gtest.h>

#include "app/case_commands.h"
#include "app/menu_commands.h"
#include "command_fixture.h"

namespace kyv::app {
namespace {

using namespace testing;

// Title of the box that refuses Add new case at the case limit; `already_max` is the text of that
// box, two lines joined by CR, and Copy existing case reuses it.
const std::string max_cases_title = "Maximum number of cases";
const std::string already_max = std::string("Already have maximum allowable number of cases ") + CR +
                                "Please delete an existing case first";

// Ticks the given rows of the check-box grid of dialog 118.
std::function<void(kit::window_kit&)> tick(std::vector<int> rows)
{
    // The rows are captured by value, so the returned action still holds them when the dialog runs
    // it later. Column 1 is the check-box column, and the value 1 ticks the box.
    return [rows](kit::window_kit& k) {
        for (int r : rows)
            k.grid_put_cell_check_box(ids::grid_case_checks, 1, r, 1);
    };
}

class CaseCommands : public command_fixture {
  protected:
    // Sends the command through the menu handler, as the menu would. No case command may set the
    // quit flag.
    void run(int command)
    {
        bool quit = false;
        on_menu_command(s, kit, command, quit);
        EXPECT_FALSE(quit);
    }
    // Names are trimmed, so the padded 20-character names compare equal to plain text such as
    // "Case A".
    std::vector<std::string> names() const
    {
        std::vector<std::string> out;
        for (int i = 1; i <= s.core.n_cases; ++i)
            out.push_back(s.core.case_at(i).case_name.trimmed());
        return out;
    }
    // The plot menu counts as greyed only when the popup and every per-case plot item are
    // disabled.
    bool plot_menu_greyed() const
    {
        bool any = kit.menu_item_enabled(ids::cmd_plot_popup);
        for (int item : ids::cmd_plot_case)
            any = any || kit.menu_item_enabled(item);
        return !any;
    }
    // Enables every plot item first, so a test can see a command grey them again.
    void enable_plot_menu()
    {
        kit.menu_set_state(ids::cmd_plot_popup, true);
        for (int item : ids::cmd_plot_case)
            kit.menu_set_state(item, true);
    }
};

// With three cases, Add new case fills slot 4 from template slot 0, including the changed bed
// height. It keeps results_valid and greys the plot menu. A second Add at four cases only shows
// the refusal box.
TEST_F(CaseCommands, AddNewCaseCopiesTheTemplateUpToFour)
{
    make_cases(s.core, 3);
    s.core.case_at(0).bed_height = 7.5; // a template changed by a case file
    s.results_valid = true;
    enable_plot_menu();
    run(ids::cmd_add_new_case);
    EXPECT_EQ(s.core.n_cases, 4);
    EXPECT_EQ(s.core.case_at(4), s.core.case_at(0));
    EXPECT_TRUE(s.results_valid);
    EXPECT_TRUE(plot_menu_greyed());

    // Snapshots the whole table, template included, so the refusal is shown to change no slot.
    const auto before = s.core.case_table;
    answers = {ok()};
    run(ids::cmd_add_new_case);
    EXPECT_EQ(box_titles(), (std::vector<std::string>{max_cases_title}));
    EXPECT_EQ(box_texts(), (std::vector<std::string>{already_max}));
    EXPECT_EQ(s.core.n_cases, 4);
    EXPECT_EQ(s.core.case_table, before);
}

TEST_F(CaseCommands, DeleteKeepsTheOthersInOrderAndReopensTheMainWindow)
{
    make_cases(s.core, 4);
    s.results_valid = true;
    const case_record a = s.core.case_at(1), c = s.core.case_at(3);
    // Button 1 after ticking rows 2 and 4 deletes B and D. A and C move to slots 1 and 2, and
    // slots 3 and 4 are refilled from the template. The upper-case title and the status-bar texts
    // show the main window was opened again.
    answers = {press(1, tick({2, 4}))};
    run(ids::cmd_delete_case);
    ASSERT_EQ(dialogs_shown(), (std::vector<int>{ids::dialog_delete_cases}));
    EXPECT_EQ(seen[0].title, "Delete Cases");
    EXPECT_EQ(s.core.n_cases, 2);
    EXPECT_EQ(s.core.case_at(1), a);
    EXPECT_EQ(s.core.case_at(2), c);
    EXPECT_EQ(s.core.case_at(3), s.core.case_at(0));
    EXPECT_EQ(s.core.case_at(4), s.core.case_at(0));
    EXPECT_TRUE(s.results_valid);
    EXPECT_EQ(kit.window_title(0), "KYV-COLUMN");
    EXPECT_EQ(kit.status_bar_part_text(0, 1), "GPDC(Eckert) + Flood line");
    EXPECT_EQ(kit.status_bar_part_text(0, 2), "input_data.txt");
}

TEST_F(CaseCommands, DeleteWithoutEffect)
{
    struct row {
        const char* what;
        answer reply;
        int n_cases_after;
    };
    // Cancel (button 2) and OK with nothing ticked leave three cases. Ticking all three sets
    // n_cases to 0, but the records keep their contents.
    const row rows[] = {
        {"cancelled with rows ticked", press(2, tick({1})), 3},
        {"confirmed with nothing ticked", ok(), 3},
        {"every case ticked", press(1, tick({1, 2, 3})), 0},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.what);
        // Each row rebuilds its three cases, so the rows do not depend on one another.
        make_cases(s.core, 3);
        const auto before = s.core.case_table;
        answers = {r.reply};
        run(ids::cmd_delete_case);
        EXPECT_EQ(s.core.n_cases, r.n_cases_after);
        EXPECT_EQ(s.core.case_table, before);         // records keep their contents
        EXPECT_EQ(kit.window_title(0), "KYV-Column"); // the window is not opened again
    }
}

TEST_F(CaseCommands, DeleteDialogListsTheCaseNames)
{
    make_cases(s.core, 2);
    // Checks that the rows are labelled "index: name", then cancels with button 2 so nothing
    // changes.
    answers = {press(2, [](kit::window_kit& k) {
        EXPECT_EQ(k.grid_row_count(ids::grid_case_checks), 2);
        EXPECT_EQ(k.grid_row_label(ids::grid_case_checks, 1), "1: Case A");
        EXPECT_EQ(k.grid_row_label(ids::grid_case_checks, 2), "2: Case B");
    })};
    run(ids::cmd_delete_case);
}

TEST_F(CaseCommands, NameCasesStoresTwentyCharacterNames)
{
    make_cases(s.core, 2);
    s.results_valid = true;
    // Reading the cell at width 20 gives the name padded with blanks. The 25-character name is
    // typed into row 2 and stored cut to its first 20 characters.
    answers = {press(1, [](kit::window_kit& k) {
        EXPECT_EQ(k.grid_row_count(ids::grid_case_names), 2);
        EXPECT_EQ(k.grid_get_cell_string(ids::grid_case_names, 1, 1, 20), "Case A              ");
        k.grid_type_cell(ids::grid_case_names, 1, 2, "A name longer than twenty");
    })};
    run(ids::cmd_name_cases);
    EXPECT_EQ(seen.at(0).title, "Case descriptions");
    EXPECT_EQ(names(), (std::vector<std::string>{"Case A", "A name longer than t"}));
    EXPECT_FALSE(s.results_valid);
}

TEST_F(CaseCommands, NameCasesCancelledOrUnchanged)
{
    make_cases(s.core, 2);
    s.results_valid = true;
    // Cancelling discards the edit and keeps the results. The later OK changes no name but still
    // clears results_valid.
    answers = {press(2, [](kit::window_kit& k) { k.grid_type_cell(ids::grid_case_names, 1, 1, "Edited"); })};
    run(ids::cmd_name_cases);
    EXPECT_EQ(names(), (std::vector<std::string>{"Case A", "Case B"}));
    EXPECT_TRUE(s.results_valid);
    answers = {ok()};
    run(ids::cmd_name_cases);
    EXPECT_EQ(names(), (std::vector<std::string>{"Case A", "Case B"}));
    EXPECT_FALSE(s.results_valid);
}

TEST_F(CaseCommands, CopyAppendsTheTickedCasesWithTheirNames)
{
    make_cases(s.core, 2);
    s.results_valid = true;
    // The ticked cases are appended after the existing ones in row order, so cases 1 and 2 become
    // slots 3 and 4, names included.
    answers = {press(1, tick({1, 2}))};
    run(ids::cmd_copy_existing_case);
    EXPECT_EQ(seen.at(0).title, "Copy existing case");
    EXPECT_EQ(s.core.n_cases, 4);
    EXPECT_EQ(s.core.case_at(3), s.core.case_at(1));
    EXPECT_EQ(s.core.case_at(4), s.core.case_at(2));
    EXPECT_FALSE(s.results_valid);
}

TEST_F(CaseCommands, CopyRefusals)
{
    // Built with CR between the lines, like `already_max`.
    const std::string too_many =
        std::string("Too many cases selected, will exceed maximum allowable number of cases ") + CR +
        "Reduce number requested or delete other cases";
    struct row {
        const char* what;
        int n_cases;
        answer reply;
        std::vector<std::string> texts;
        bool results_valid_after;
    };
    // With three cases, ticking two would make five, so the copy is refused. At four cases the
    // dialog still comes first and the limit box follows its OK. The last row shows that OK with
    // nothing ticked clears results_valid although no slot changes.
    const row rows[] = {
        {"too many ticked", 3, press(1, tick({1, 3})), {too_many}, true},
        {"four cases: the dialog first, then the refusal", 4, ok(), {already_max}, true},
        {"cancelled", 2, press(2, tick({1})), {}, true},
        {"nothing ticked still clears the results", 2, ok(), {}, false},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.what);
        // `seen` collects exchanges across rows, so it is cleared before each row.
        seen.clear();
        make_cases(s.core, r.n_cases);
        s.results_valid = true;
        const auto before = s.core.case_table;
        answers = {r.reply};
        // A second OK answers the refusal box when one is expected.
        if (!r.texts.empty()) answers.push_back(ok());
        run(ids::cmd_copy_existing_case);
        // Copy existing case shows the same dialog resource as Delete.
        EXPECT_EQ(dialogs_shown(), (std::vector<int>{ids::dialog_delete_cases}));
        EXPECT_EQ(box_texts(), r.texts);
        EXPECT_EQ(s.core.n_cases, r.n_cases);
        EXPECT_EQ(s.core.case_table, before);
        EXPECT_EQ(s.results_valid, r.results_valid_after);
    }
}

// A flag of 1 marks a case for removal, so {1,0,0,1} keeps cases 2 and 3. Table index i holds case
// i and index 0 the template, so `before[2]` and `before[3]` move up and slots 3 and 4 become
// template copies.
TEST(CompactCases, KeepsUncheckedInOrderAndRefillsFromTheTemplate)
{
    column_state core;
    set_start_defaults(core);
    testing::make_cases(core, 4);
    const auto before = core.case_table;
    compact_cases(core, {1, 0, 0, 1});
    EXPECT_EQ(core.n_cases, 2);
    EXPECT_EQ(core.case_at(1), before[2]);
    EXPECT_EQ(core.case_at(2), before[3]);
    EXPECT_EQ(core.case_at(3), before[0]);
    EXPECT_EQ(core.case_at(4), before[0]);
}

} // namespace
} // namespace kyv::app
