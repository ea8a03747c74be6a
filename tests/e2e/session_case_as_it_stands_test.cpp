// A user's sessions in which what the form, the boxes, the status bar and the
// files show is the case as the user gave it: a pressure drop set above flood
// stays the one typed, the boxes of a Solve say which case they are about, a
// case file's error before its first case is told as the project's, the
// status bar names the file the cases came from or went to, and no file is
// written that the program would refuse to read.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/resources/resource_ids.h"
#include "datafiles/case_file_reader.h"
#include "engine/rating_frame.h"
#include "tests/e2e/harness.h"
#include "tests/support/recording_sink.h"

namespace kyv::e2e {
namespace {

namespace ids = app::ids;
using kyv::testing::cr_join;

constexpr const char* rule = "   --------------  ";

class as_it_stands_session : public ::testing::Test {
  protected:
    as_it_stands_session() : h({{"packing_data.txt", shipped_file("packing_data.txt")}}) {}
    void SetUp() override { ASSERT_EQ(h.start(), app::start_outcome::running); }

    // A Billet & Schultes file of cases on packing 7 of the shipped table:
    // 2000 kg/hr of air against 20000 kg/hr of water over a 3 m bed, each case
    // named and set as given ("BASIS = ..." and its value line).
    std::string case_file(const std::vector<std::pair<std::string, std::string>>& cases)
    {
        const packing_record& p = *h.state().core.packing(7);
        std::string text = "PROJECT = Absorber study\nMETHOD = Billet & Schultes\n";
        for (const auto& [name, basis] : cases)
            text += "CASE = " + name +
                    "\nVAPOUR MASS = 2000\nVAPOUR DEN = 1.2\nVAPOUR VIS = 0.018\n"
                    "LIQUID MASS = 20000\nLIQUID DEN = 1000\nLIQUID VIS = 1\n"
                    "PACKING TYPE = " +
                    p.description.trimmed() + "\nPACKING MOC = " + p.material.trimmed() +
                    "\nPACKING SIZE = " + p.size.trimmed() + "\n" + basis + "\nBED HEIGHT = 3\n";
        return text + "FINISH\n";
    }

    void read(const std::string& name)
    {
        h.answer_file(name);
        h.run_command(ids::cmd_case_data_from_file);
    }

    // The warning of a pressure drop set above flood, as rating the case gives
    // it: the pressure drop at flood [mbar/m], then the one of the point rated.
    static std::string above_flood_lines(double at_flood, const case_record& c)
    {
        const double rated = c.total_pd / c.bed_height;
        return cr_join({"B&S calculations : PD/m set not reached below flood ",
                        "PD/m at flood " + two_decimals(at_flood) + " mbar/m",
                        "Results shown at 99.99 % flood: PD/m " + two_decimals(rated) + " mbar/m", rule,
                        "Continuing calculation"});
    }

    std::string status_file() { return h.kit().status_bar_part_text(0, 2); }

    harness h;
};

// Set 50 mbar/m where the column floods at less: Solve rates the point just
// below flood and says so, but the form keeps 50 through Solve, Update and
// Save, and the next Solve rates the same question to the same answer.
TEST_F(as_it_stands_session, PressureDropSetAboveFloodStaysTheOneTyped)
{
    h.write_file("above.txt", case_file({{"Absorber", "BASIS = PD\nPD = 50"},
                                         {"At flood", "BASIS = flood\n%FLOOD = 100"}}));
    read("above.txt");
    ASSERT_EQ(h.state().core.n_cases, 2);
    const std::string typed = h.cell(ids::grid_basis, 2, 3);
    EXPECT_EQ(h.cell_value(ids::grid_basis, 2, 3), 50.0);

    h.clear_exchanges();
    h.run_command(ids::cmd_solve);
    const case_record solved = h.state().core.case_at(1);
    const double at_flood = h.state().core.case_at(2).pd_per_m;
    EXPECT_EQ(solved.pd_per_m, 50.0);
    EXPECT_EQ(h.cell(ids::grid_basis, 2, 3), typed);
    EXPECT_GT(solved.percent_flood, 99.99);
    EXPECT_LT(solved.percent_flood, 100.0);
    // The total is the point rated's, just below the one at flood.
    EXPECT_LT(solved.total_pd, 3.0 * at_flood);
    EXPECT_GT(solved.total_pd, 0.99 * 3.0 * at_flood);
    EXPECT_NEAR(h.cell_value(ids::grid_pressure_drop, 2, 1), solved.total_pd, 1e-3 * solved.total_pd);
    const std::vector<std::string> boxes{"Case 1 : Absorber\r" + above_flood_lines(at_flood, solved)};
    EXPECT_EQ(h.box_texts(), boxes);

    h.run_command(ids::cmd_update);
    EXPECT_EQ(h.state().core.case_at(1).pd_per_m, 50.0);
    EXPECT_EQ(h.cell(ids::grid_basis, 2, 3), typed);

    h.run_command_with_file(ids::cmd_save_input_data, "saved.txt");
    EXPECT_EQ(count_of(h.file("saved.txt"), "\r\n PD         =  50.00\r\n"), 1u);

    h.clear_exchanges();
    h.run_command(ids::cmd_solve);
    EXPECT_EQ(h.state().core.case_at(1), solved);
    EXPECT_EQ(h.box_texts(), boxes);
    EXPECT_EQ(h.finish(), 0);
}

// Four cases of one name: each box of the Solve says which case it is about
// by its number, above the lines the rating always gave.
TEST_F(as_it_stands_session, RatingBoxesNameTheirCaseByNumberAndName)
{
    h.write_file("four.txt", case_file({{"New Case", "BASIS = flood\n%FLOOD = 100"},
                                        {"New Case", "BASIS = PD\nPD = 20"},
                                        {"New Case", "BASIS = diameter\nDIAMETER = 800"},
                                        {"New Case", "BASIS = PD\nPD = 50"}}));
    read("four.txt");
    ASSERT_EQ(h.state().core.n_cases, 4);
    h.clear_exchanges();
    h.run_command(ids::cmd_solve);
    const column_state& core = h.state().core;
    const double at_flood = core.case_at(1).pd_per_m;
    EXPECT_EQ(h.box_titles(), (std::vector<std::string>{"Warning", "Warning"}));
    EXPECT_EQ(h.box_texts(), (std::vector<std::string>{
                                 "Case 2 : New Case\r" + above_flood_lines(at_flood, core.case_at(2)),
                                 "Case 4 : New Case\r" + above_flood_lines(at_flood, core.case_at(4))}));
    EXPECT_EQ(h.finish(), 0);
}

// A 50 mm column flooded by a viscous liquid, whose loading point the
// iteration does not find: the column still shows flooded (-99 as its
// pressure drops, its % flood), only the % loading shows -1, and the box
// names the case and that one quantity.
TEST_F(as_it_stands_session, FloodedCaseWithoutLoadingPointShowsItsFloodAndMinusOneAlone)
{
    h.write_file("flooded.txt", case_file({{"Narrow", "BASIS = diameter\nDIAMETER = 50\nLIQUID VIS = 50"}}));
    read("flooded.txt");
    h.clear_exchanges();
    h.run_command(ids::cmd_solve);
    const case_record& c = h.state().core.case_at(1);
    EXPECT_EQ(h.cell_value(ids::grid_basis, 2, 1), 50.0);
    EXPECT_GT(h.cell_value(ids::grid_basis, 2, 2), 100.0);
    EXPECT_EQ(h.cell_value(ids::grid_basis, 2, 3), -99.0);
    EXPECT_EQ(h.cell_value(ids::grid_pressure_drop, 2, 1), -99.0);
    EXPECT_EQ(h.cell_value(ids::grid_pressure_drop, 2, 2), -1.0);
    EXPECT_EQ(c.percent_loading, value_not_set);
    const std::vector<std::string> texts = h.box_texts();
    ASSERT_FALSE(texts.empty());
    EXPECT_EQ(texts.back(),
              cr_join({"Case 1 : Narrow", "B&S calculations : Result not computable: % loading",
                       "Shown as -1, the other results stand", rule, "Continuing calculation"}));
    EXPECT_EQ(h.state().results_valid, 1);
    EXPECT_EQ(h.finish(), 0);
}

// A mistyped number ahead of the first case is in the project's data; the box
// says so instead of naming the template's "New Case", and nothing changes.
TEST_F(as_it_stands_session, ErrorBeforeTheFirstCaseIsToldAsProjectData)
{
    h.write_file("typo.txt", "PROJECT = Absorber study\nVAPOUR DEN = 1.2O\nCASE = One\nFINISH\n");
    const column_state before = h.state().core;
    read("typo.txt");
    EXPECT_EQ(h.box_titles(), std::vector<std::string>{"Data input file : Error Report"});
    EXPECT_EQ(h.box_texts(),
              std::vector<std::string>{
                  cr_join({"Project data, before the first case", "Read in error encountered ",
                           "VAPOUR DEN = 1.2O", "Check file \"check_data.txt\"", "Case data not changed"})});
    EXPECT_EQ(h.state().core.case_table, before.case_table);
    EXPECT_EQ(status_file(), "input_data.txt");
    EXPECT_EQ(h.finish(), 0);
}

// The status bar names the case file last read or saved; a file refused for
// holding no case, or a save refused, leaves it. With no case left, Save
// input data says there is nothing to save and asks for no file: a file
// without a case is one that "Case data from file" refuses.
TEST_F(as_it_stands_session, StatusBarNamesTheLastFileReadOrSavedAndNoEmptyFileIsWritten)
{
    EXPECT_EQ(status_file(), "input_data.txt");
    h.write_file("study.txt", case_file({{"Absorber", "BASIS = flood\n%FLOOD = 70"}}));
    read("study.txt");
    EXPECT_EQ(status_file(), "study.txt");

    h.write_file("no_case.txt", "PROJECT = Nothing here\nFINISH\n");
    h.clear_exchanges();
    read("no_case.txt");
    ASSERT_EQ(h.boxes().size(), 1u);
    EXPECT_NE(h.boxes()[0].text.find("No valid data found"), std::string::npos);
    EXPECT_EQ(status_file(), "study.txt");
    EXPECT_EQ(h.state().core.n_cases, 1);

    h.run_command_with_file(ids::cmd_save_input_data, "saved.txt");
    ASSERT_TRUE(h.has_file("saved.txt"));
    EXPECT_EQ(status_file(), "saved.txt");
    // A save onto the echo report is refused: the name stays.
    h.clear_exchanges();
    h.run_command_with_file(ids::cmd_save_input_data, "check_data.txt");
    EXPECT_EQ(h.box_titles(), std::vector<std::string>{"Error Report"});
    EXPECT_EQ(status_file(), "saved.txt");

    // Every case deleted.
    h.answer([](kit::window_kit& k, kit::modal_exchange& ex) {
        EXPECT_EQ(ex.dialog_id, ids::dialog_delete_cases);
        k.grid_put_cell_check_box(ids::grid_case_checks, 1, 1, 1);
        return kit::button_ok;
    });
    h.run_command(ids::cmd_delete_case);
    ASSERT_EQ(h.state().core.n_cases, 0);

    // No file dialog: the box alone.
    h.clear_exchanges();
    h.run_command(ids::cmd_save_input_data);
    ASSERT_EQ(h.exchanges().size(), 1u);
    EXPECT_EQ(h.exchanges()[0].kind, kit::exchange_kind::message_box);
    EXPECT_EQ(h.box_titles(), std::vector<std::string>{"Warning"});
    EXPECT_EQ(h.box_texts(), std::vector<std::string>{"There is no case to save\rFile not saved"});
    EXPECT_FALSE(h.has_file("kyv_input_data.txt"));
    EXPECT_EQ(status_file(), "saved.txt");
    EXPECT_EQ(h.finish(), 0);
}

// Deleting some of the cases opens the main window anew: its status bar names
// the file last read or saved, not one that a read refused.
TEST_F(as_it_stands_session, AReopenedWindowNamesTheLastFileReadOrSaved)
{
    h.write_file("two.txt", case_file({{"Absorber", "BASIS = flood\n%FLOOD = 70"},
                                       {"Stripper", "BASIS = flood\n%FLOOD = 60"},
                                       {"Spare", "BASIS = flood\n%FLOOD = 50"}}));
    read("two.txt");
    ASSERT_EQ(h.state().core.n_cases, 3);
    h.write_file("broken.txt", "PROJECT = Broken\nCASE = One\nVAPOUR MASS RATE = 12 000\nFINISH\n");
    const auto delete_first = [this] {
        h.answer([](kit::window_kit& k, kit::modal_exchange&) {
            k.grid_put_cell_check_box(ids::grid_case_checks, 1, 1, 1);
            return kit::button_ok;
        });
        h.run_command(ids::cmd_delete_case);
    };

    read("broken.txt");
    EXPECT_EQ(status_file(), "two.txt");
    delete_first();
    ASSERT_EQ(h.state().core.n_cases, 2);
    EXPECT_EQ(status_file(), "two.txt");

    h.run_command_with_file(ids::cmd_save_input_data, "saved.txt");
    ASSERT_TRUE(h.has_file("saved.txt"));
    read("broken.txt");
    delete_first();
    ASSERT_EQ(h.state().core.n_cases, 1);
    EXPECT_EQ(status_file(), "saved.txt");
    EXPECT_EQ(h.finish(), 0);
}

} // namespace
} // namespace kyv::e2e
