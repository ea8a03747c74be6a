// A user's sessions with the file commands: read a case file, solve it under
// each method, save the input data and read it back, append results, and the
// refusals and cancellations on the way.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "app/resources/resource_ids.h"
#include "datafiles/case_file_writer.h"
#include "datafiles/clock.h"
#include "tests/e2e/harness.h"

namespace kyv::e2e {
namespace {

namespace ids = app::ids;

class file_session : public ::testing::Test {
  protected:
    file_session() : h({{"packing_data.txt", shipped_file("packing_data.txt")}}) {}
    void SetUp() override
    {
        ASSERT_EQ(h.start(), app::start_outcome::running);
        // At least 7 packings are needed because the case file names packing 7.
        ASSERT_GE(h.state().core.n_packings, 7);
        h.write_file("study.txt", case_file());
    }

    // Two cases on packing 7 of the shipped table, one with its diameter set
    // and one with its percentage of flood set, rated by Billet & Schultes.
    std::string case_file()
    {
        // The packing lines use packing 7's own trimmed texts, so reading them picks that packing
        // again.
        const packing_record& p = *h.state().core.packing(7);
        const std::string packing = "packing type = " + p.description.trimmed() +
                                    "\npacking moc = " + p.material.trimmed() +
                                    "\npacking size = " + p.size.trimmed() + "\n";
        // Lines end in LF only. Winter has its diameter set to 900 and Summer its % flood set to
        // 75, and both use the same packing and bed height.
        return "! a study\nPROJECT = Refinery revamp\nEQUIPMENT = C-101\nSTUDY = Capacity check\n"
               "METHOD = Billet & Schultes\n"
               "CASE = Winter\nVAPOUR MASS = 9000\nVAPOUR DEN = 2.5\nVAPOUR VIS = 0.012\n"
               "LIQUID MASS = 20000\nLIQUID DEN = 850\nLIQUID VIS = 0.4\n" +
               packing + "BASIS = diameter\nDIAMETER = 900\nBED HEIGHT = 6\n" +
               "CASE = Summer\nVAPOUR MASS = 7200\nVAPOUR DEN = 2.2\nVAPOUR VIS = 0.011\n"
               "LIQUID MASS = 18000\nLIQUID DEN = 830\nLIQUID VIS = 0.35\n" +
               packing + "BASIS = flood\n%FLOOD = 75\nBED HEIGHT = 6\nFINISH\n";
    }

    // Queues the file name and then runs the read command, which shows the open dialog.
    void read(const std::string& name)
    {
        h.answer_file(name);
        h.run_command(ids::cmd_case_data_from_file);
    }

    harness h;
};

TEST_F(file_session, ReadSolveUnderEachMethodSaveAndReadBack)
{
    // Set beforehand so the check that reading clears the results means something.
    h.state().results_valid = 1;
    read("study.txt");
    // The file dialog is the only exchange, so reading raised no box.
    ASSERT_EQ(h.exchanges().size(), 1u) << "no box while reading";
    const kit::modal_exchange& dialog = h.exchanges()[0];
    EXPECT_EQ(dialog.kind, kit::exchange_kind::file_dialog);
    EXPECT_EQ(dialog.title, "Open File : data input file");
    EXPECT_EQ(dialog.filter, "All files|*.*|");
    EXPECT_EQ(dialog.flags, 130);
    app::app_state& s = h.state();
    EXPECT_EQ(s.core.n_cases, 2);
    EXPECT_EQ(s.core.method, rating_method::billet_schultes);
    EXPECT_EQ(s.core.case_at(2).case_name.trimmed(), "Summer");
    EXPECT_EQ(s.core.case_at(1).packing, 7);
    EXPECT_EQ(s.results_valid, 0);
    EXPECT_EQ(s.input_file_name.trimmed(), "study.txt");
    EXPECT_EQ(h.kit().status_bar_part_text(0, 2), "study.txt");
    // Column 1 plus one column for each case.
    EXPECT_EQ(h.columns(ids::grid_vapour), 3);
    EXPECT_EQ(h.column_label(ids::grid_vapour, 3), "Summer");

    const int methods[] = {ids::cmd_method_gpdc, ids::cmd_method_strigle, ids::cmd_method_billet_schultes};
    // Each switch of method clears the results and each solve sets them. The case with its
    // diameter set gets a % flood, and the one with % flood set gets a diameter.
    for (int command : methods) {
        h.run_command(command);
        EXPECT_EQ(s.results_valid, 0);
        h.run_command(ids::cmd_solve);
        EXPECT_EQ(s.results_valid, 1);
        // Case 1 gets its % flood, case 2 its diameter.
        EXPECT_GT(s.core.case_at(1).percent_flood, 0.0) << command;
        EXPECT_GT(s.core.case_at(2).diameter, 0.0) << command;
    }
    // The status bar shows the last method chosen.
    EXPECT_EQ(h.kit().status_bar_part_text(0, 1), "Billet & Schultes");

    h.clear_exchanges();
    h.answer_file("saved.txt");
    h.run_command(ids::cmd_save_input_data);
    ASSERT_EQ(h.exchanges().size(), 1u);
    EXPECT_EQ(h.exchanges()[0].title, "Open File : Save file for case data");
    EXPECT_EQ(h.exchanges()[0].flags, 3);
    EXPECT_EQ(h.exchanges()[0].file_name, "saved.txt");
    // Saving does not clear the results.
    EXPECT_EQ(s.results_valid, 1);
    ASSERT_TRUE(h.has_file("saved.txt"));

    // Everything changes before the file is read back.
    const column_state saved = s.core;
    // Method, case count, names and a bed height all change, so the read must restore each of
    // them.
    h.run_command(ids::cmd_method_gpdc);
    h.run_command(ids::cmd_add_new_case);
    s.core.project_name = "Other";
    s.core.case_at(1).case_name = "Renamed";
    s.core.case_at(2).bed_height = 3;

    h.clear_exchanges();
    read("saved.txt");
    // front() is only used when the box list is not empty.
    EXPECT_TRUE(h.boxes().empty()) << h.boxes().front().text;
    EXPECT_EQ(s.core.method, saved.method);
    EXPECT_EQ(s.core.project_name, saved.project_name);
    EXPECT_EQ(s.core.equipment_designation, saved.equipment_designation);
    EXPECT_EQ(s.core.study_title, saved.study_title);
    ASSERT_EQ(s.core.n_cases, saved.n_cases);
    for (int i = 1; i <= saved.n_cases; ++i) {
        SCOPED_TRACE(i);
        const case_record& a = s.core.case_at(i);
        const case_record& b = saved.case_at(i);
        EXPECT_EQ(a.case_name, b.case_name);
        EXPECT_EQ(a.packing, b.packing);
        EXPECT_EQ(a.basis, b.basis);
        for (auto field :
             {&case_record::vapour_mass_rate, &case_record::vapour_density, &case_record::vapour_viscosity,
              &case_record::liquid_mass_rate, &case_record::liquid_density, &case_record::liquid_viscosity,
              &case_record::bed_height})
            EXPECT_DOUBLE_EQ(a.*field, b.*field);
    }
    // The 900 given in the first file is held as 0.9 after the save and read, a factor of 1000.
    EXPECT_DOUBLE_EQ(s.core.case_at(1).diameter, 0.9);
    EXPECT_DOUBLE_EQ(s.core.case_at(2).percent_flood, 75.0);
    // Saved once more, the file is the same byte for byte.
    const clock_source fixed_clock = [] { return local_time{2026, 1, 2, 3, 4, 5}; };
    EXPECT_EQ(case_file_text(s.core, fixed_clock), case_file_text(saved, fixed_clock));
}

TEST_F(file_session, CheckDataHoldsEveryReadOfTheRun)
{
    read("study.txt");
    const std::string first = h.file("check_data.txt");
    ASSERT_FALSE(first.empty());
    // rfind at 0 tests the start only: a space, 52 asterisks and CR LF.
    EXPECT_EQ(first.rfind(" " + std::string(52, '*') + "\r\n", 0), 0u);
    read("study.txt");
    const std::string both = h.file("check_data.txt");
    // The second read appends the same text, so the file grows by exactly one copy.
    EXPECT_EQ(both, first + first);
    EXPECT_EQ(count_of(both, "Case data : input checking"), 2u);
}

TEST_F(file_session, TheEchoReportItselfIsReadWithoutAnEcho)
{
    // Writing the echo report would empty the file being read, or grow it under the reader.
    h.write_file("check_data.txt", case_file());
    // Reading the echo report itself is refused with a padded file name. The cases stay at 2 and
    // the file's text is untouched.
    read("check_data.txt");
    ASSERT_EQ(h.boxes().size(), 1u);
    EXPECT_EQ(h.boxes()[0].text, "Error opening file :" + padded("check_data.txt"));
    EXPECT_EQ(h.boxes()[0].title, "Error Report");
    EXPECT_EQ(h.state().core.n_cases, 2);
    EXPECT_EQ(h.file("check_data.txt"), case_file());

    // Once the report is open, reading it again leaves it alone as well.
    read("study.txt");
    h.clear_exchanges();
    h.write_file("check_data.txt", case_file());
    read("check_data.txt");
    EXPECT_EQ(h.box_titles(), std::vector<std::string>{"Error Report"});
    EXPECT_EQ(h.file("check_data.txt"), case_file());
}

TEST_F(file_session, ResultsAppendInputDataReplaces)
{
    read("study.txt");
    h.run_command(ids::cmd_solve);
    h.clear_exchanges();
    h.answer_file("out.txt");
    h.run_command(ids::cmd_save_results);
    ASSERT_EQ(h.exchanges().size(), 1u);
    EXPECT_EQ(h.exchanges()[0].title, "Open File : Save results to file");
    EXPECT_EQ(h.exchanges()[0].file_name, "out.txt");
    // Saved results must not be empty, or the doubling below would prove nothing.
    const std::string one = h.file("out.txt");
    ASSERT_FALSE(one.empty());
    h.answer_file("out.txt");
    h.run_command(ids::cmd_save_results);
    const std::string two = h.file("out.txt");
    // Twice the size, starting with the first text, shows that results are appended.
    EXPECT_EQ(two.size(), 2 * one.size());
    EXPECT_EQ(two.substr(0, one.size()), one);
    EXPECT_EQ(h.state().results_valid, 1);

    h.answer_file("in.txt");
    h.run_command(ids::cmd_save_input_data);
    h.state().core.project_name = "Second";
    h.answer_file("in.txt");
    // Saving input data twice to one name leaves only the second text: one project name and one
    // finish line.
    h.run_command(ids::cmd_save_input_data);
    const std::string saved = h.file("in.txt");
    EXPECT_EQ(count_of(saved, "Second"), 1u);
    EXPECT_EQ(count_of(saved, "Refinery revamp"), 0u);
    EXPECT_EQ(count_of(saved, "\r\n finish \r\n"), 1u);
}

TEST_F(file_session, DefaultNamesOfTheFileDialogs)
{
    // Four cancels are queued, one for each command below, in order.
    h.answer_file_cancel();
    h.answer_file_cancel();
    h.answer_file_cancel();
    h.answer_file_cancel();
    for (int command : {ids::cmd_case_data_from_file, ids::cmd_save_results, ids::cmd_save_input_data,
                        ids::cmd_export_packing_data})
        h.run_command(command);
    std::vector<std::string> defaults;
    // Each exchange records the name the dialog was opened with.
    for (const auto& x : h.exchanges())
        defaults.push_back(x.file_name);
    // A cancelled dialog leaves the name it was given.
    EXPECT_EQ(defaults, (std::vector<std::string>{"input_data.txt", "kyv_results.out", "kyv_input_data.txt",
                                                  "packing_data.csv"}));
}

TEST_F(file_session, CancelledFileDialogsChangeNothing)
{
    read("study.txt");
    h.run_command(ids::cmd_solve);
    app::app_state& s = h.state();
    const column_state before = s.core;
    for (int command : {ids::cmd_case_data_from_file, ids::cmd_save_results, ids::cmd_save_input_data,
                        ids::cmd_export_packing_data}) {
        SCOPED_TRACE(command);
        h.clear_exchanges();
        h.answer_file_cancel();
        h.run_command(command);
        // Each command shows only its dialog and, once it is cancelled, changes neither results,
        // file name, status bar nor cases.
        EXPECT_EQ(h.exchanges().size(), 1u);
        EXPECT_EQ(s.results_valid, 1);
        EXPECT_EQ(s.input_file_name.trimmed(), "study.txt");
        EXPECT_EQ(h.kit().status_bar_part_text(0, 2), "study.txt");
        EXPECT_EQ(s.core.case_table, before.case_table);
    }
    // No default-named file is created by a cancelled save or export.
    for (const char* name : {"kyv_results.out", "kyv_input_data.txt", "packing_data.csv"})
        EXPECT_FALSE(h.has_file(name)) << name;
}

TEST_F(file_session, FilesThatDoNotOpen)
{
    // A folder used where a file name is expected.
    std::filesystem::create_directory(h.dir() / "folder");
    h.state().results_valid = 1;
    struct row {
        int command;
        const char* name;
        std::string text;
        const char* title;
    };
    // Reads that fail ask whether the file exists. Save refusals come from refused() with the
    // reason. Export names the folder and the reason.
    const row rows[] = {
        {ids::cmd_case_data_from_file, "missing.txt",
         "Error opening file :" + padded("missing.txt") + "\rexisting file of this name present?",
         "Data input file : Error Report"},
        {ids::cmd_case_data_from_file, "folder",
         "Error opening file :" + padded("folder") + "\rexisting file of this name present?",
         "Data input file : Error Report"},
        // A refused save target: the box names the file and why.
        {ids::cmd_save_results, "folder", refused("folder", "It is a folder"), "Error Report"},
        {ids::cmd_save_input_data, "no_such_dir/x.txt", refused("no_such_dir/x.txt", "No such folder"),
         "Error Report"},
        {ids::cmd_export_packing_data, "folder",
         "Error opening file :" + padded("folder") + "\rIt is a folder", "Error Report"},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.name);
        h.clear_exchanges();
        h.answer_file(r.name);
        h.run_command(r.command);
        ASSERT_EQ(h.boxes().size(), 1u);
        EXPECT_EQ(h.boxes()[0].text, r.text);
        EXPECT_EQ(h.boxes()[0].title, r.title);
        // A failed open leaves the results valid.
        EXPECT_EQ(h.state().results_valid, 1);
    }
    // The name chosen for reading is kept although it did not open; the status bar is not told.
    EXPECT_EQ(h.state().input_file_name.trimmed(), "folder");
    EXPECT_EQ(h.kit().status_bar_part_text(0, 2), "input_data.txt");
    // No read got as far as opening, so no echo report was written.
    EXPECT_FALSE(h.has_file("check_data.txt"));
}

TEST_F(file_session, ANumberThatIsNotANumberLeavesTheProgramRunning)
{
    // A value made only of asterisks is not a number.
    h.write_file("bad.txt", "CASE = One\nVAPOUR DEN = ****\nFINISH\n");
    read("bad.txt");
    // Not "Fatal error": the program goes on.
    ASSERT_EQ(h.box_titles(), std::vector<std::string>{"Data input file : Error Report"});
    EXPECT_TRUE(h.running());
    // The program still ends normally with exit code 0.
    EXPECT_EQ(h.finish(), 0);
}

} // namespace
} // namespace kyv::e2e
