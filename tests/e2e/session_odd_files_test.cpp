// Sessions with odd files where a case file or a save target should be: a
// named pipe, the packing data file, a dangling symbolic link, a file that is
// no case file at all, and case files from other editors and machines.
#include <gtest/gtest.h>

#include <chrono>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

#include "app/resources/resource_ids.h"
#include "tests/e2e/harness.h"

namespace kyv::e2e {
namespace {

namespace ids = app::ids;
namespace fs = std::filesystem;

class odd_files : public ::testing::Test {
  protected:
    odd_files() : h({{"packing_data.txt", shipped_file("packing_data.txt")}}) {}
    void SetUp() override
    {
        ASSERT_EQ(h.start(), app::start_outcome::running);
        h.clear_exchanges();
    }

    harness h;
};

TEST_F(odd_files, ANamedPipeIsRefusedAtOnceAsCaseFileSaveTargetAndEchoReport)
{
    ASSERT_EQ(::mkfifo((h.dir() / "cases.txt").c_str(), 0644), 0);
    ASSERT_EQ(::mkfifo((h.dir() / "check_data.txt").c_str(), 0644), 0);
    h.write_file("study.txt", "PROJECT = Piped\nCASE = One\nFINISH\n");
    ::alarm(20); // a command that blocks in an open ends the test run instead of hanging it
    const auto start = std::chrono::steady_clock::now();
    h.run_command_with_file(ids::cmd_save_input_data, "cases.txt");
    h.run_command_with_file(ids::cmd_save_results, "cases.txt");
    h.run_command_with_file(ids::cmd_export_packing_data, "cases.txt");
    h.run_command_with_file(ids::cmd_case_data_from_file, "cases.txt");
    // The echo report cannot be written: the read goes on without it.
    h.run_command_with_file(ids::cmd_case_data_from_file, "study.txt");
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(1));
    ::alarm(0);
    const std::string not_regular = "It is not a regular file";
    std::vector<std::string> texts = h.box_texts();
    ASSERT_EQ(texts.size(), 6u);
    EXPECT_TRUE(texts.back().starts_with("Packing designation not recognized for")); // the case names none
    texts.pop_back();
    EXPECT_EQ(texts,
              (std::vector<std::string>{refused("cases.txt", not_regular), refused("cases.txt", not_regular),
                                        "Error opening file :" + padded("cases.txt") + CR + not_regular,
                                        "Error opening file :" + padded("cases.txt") + CR +
                                            "existing file of this name present?",
                                        "Error opening file :" + padded("check_data.txt")}));
    EXPECT_EQ(h.box_titles().at(3), "Data input file : Error Report");
    EXPECT_EQ(h.state().core.project_name.trimmed(), "Piped");
    EXPECT_TRUE(h.running());
}

TEST_F(odd_files, ThePackingDataFileIsNoSaveOrExportTarget)
{
    const std::string packings = h.file("packing_data.txt");
    fs::create_symlink("packing_data.txt", h.dir() / "my_cases.txt");
    const std::string reason = "It is the packing data file of this program";
    h.run_command_with_file(ids::cmd_save_input_data, "packing_data.txt");
    h.run_command_with_file(ids::cmd_save_results, "./packing_data.txt");
    h.run_command_with_file(ids::cmd_save_input_data, "my_cases.txt");
    h.run_command_with_file(ids::cmd_export_packing_data, "packing_data.txt");
    EXPECT_EQ(h.box_texts(), (std::vector<std::string>{
                                 refused("packing_data.txt", reason), refused("./packing_data.txt", reason),
                                 refused("my_cases.txt", reason),
                                 "Error opening file :" + padded("packing_data.txt") + CR + reason}));
    EXPECT_EQ(h.box_titles(), std::vector<std::string>(4, "Error Report"));
    EXPECT_EQ(h.file("packing_data.txt"), packings);
}

TEST_F(odd_files, ALinkToAFileNotYetMadeIsSavedThroughAndStaysALink)
{
    fs::create_directory(h.dir() / "projects");
    fs::create_symlink("projects/column.txt", h.dir() / "column.txt");
    fs::create_symlink("projects/column.out", h.dir() / "column.out");
    h.run_command_with_file(ids::cmd_save_input_data, "column.txt");
    h.run_command_with_file(ids::cmd_save_results, "column.out");
    h.run_command_with_file(ids::cmd_save_results, "column.out");
    EXPECT_TRUE(h.boxes().empty());
    EXPECT_TRUE(fs::is_symlink(h.dir() / "column.txt"));
    EXPECT_TRUE(fs::is_symlink(h.dir() / "column.out"));
    EXPECT_NE(h.file("projects/column.txt").find(" finish \r\n"), std::string::npos);
    const std::string results = h.file("projects/column.out");
    EXPECT_EQ(count_of(results, "results file"), 2u);

    // A loop of links is refused.
    fs::create_symlink("loop_b", h.dir() / "loop_a");
    fs::create_symlink("loop_a", h.dir() / "loop_b");
    h.run_command_with_file(ids::cmd_save_input_data, "loop_a");
    EXPECT_EQ(h.box_texts(), std::vector<std::string>{refused("loop_a", "Its symbolic links form a loop")});
    EXPECT_TRUE(fs::is_symlink(h.dir() / "loop_a"));
}

TEST_F(odd_files, ThePackingDataFileChosenAsCaseFileGivesAHandfulOfBoxes)
{
    const column_state before = h.state().core;
    h.run_command_with_file(ids::cmd_case_data_from_file, "packing_data.txt");
    const std::vector<std::string> texts = h.box_texts();
    const std::size_t unknown = count_of(h.file("check_data.txt"), " No key word : ");
    ASSERT_GT(unknown, 200u);
    ASSERT_EQ(texts.size(), 7u);
    for (std::size_t i = 0; i < 5; ++i)
        EXPECT_TRUE(texts[i].starts_with("Unrecognized keyword in following line")) << texts[i];
    EXPECT_EQ(texts[5], std::to_string(unknown - 5) + " more lines could not be read or not be understood" +
                            CR + "All of them are listed in file check_data.txt");
    EXPECT_TRUE(texts[6].starts_with("Case data : error found ")) << texts[6];
    EXPECT_EQ(h.state().core.case_table, before.case_table);
}

TEST_F(odd_files, CaseFilesFromOtherEditorsAndMachines)
{
    app::app_state& s = h.state();
    const column_state before = s.core;
    const std::string lines[] = {"PROJECT = W\xC3\xA4rmetauscher", "CASE = Sommerlast", "VAPOUR DEN = 2.5",
                                 "FINISH"};
    struct row {
        const char* what;
        std::string mark;
        std::string end;
    };
    const row rows[] = {
        {"UTF-8, LF", "", "\n"},
        {"UTF-8 with a mark, CR LF", "\xEF\xBB\xBF", "\r\n"},
        {"old Mac, CR only", "", "\r"},
    };
    for (const row& r : rows) {
        SCOPED_TRACE(r.what);
        h.clear_exchanges();
        std::string text = r.mark;
        for (const std::string& l : lines)
            text += l + r.end;
        h.write_file("other.txt", text);
        h.run_command_with_file(ids::cmd_case_data_from_file, "other.txt");
        EXPECT_EQ(h.box_texts().size(), 1u); // the packing the case does not name
        EXPECT_EQ(s.core.project_name.trimmed(), "W\xE4rmetauscher");
        EXPECT_EQ(s.core.n_cases, 1);
        EXPECT_EQ(s.core.case_at(1).case_name.trimmed(), "Sommerlast");
        EXPECT_EQ(s.core.case_at(1).vapour_density, 2.5);
    }

    // Numbers that are no finite numbers never reach the form.
    s.core = before;
    h.clear_exchanges();
    h.write_file("nan.txt", "CASE = One\nVapour mass rate = NaN\nLiquid density = 1e400\nFINISH\n");
    h.run_command_with_file(ids::cmd_case_data_from_file, "nan.txt");
    EXPECT_EQ(h.box_titles(), std::vector<std::string>{"Data input file : Error Report"});
    EXPECT_NE(h.box_texts().at(0).find("Vapour mass rate = NaN"), std::string::npos);
    EXPECT_EQ(s.core.case_table, before.case_table);
    EXPECT_EQ(
        h.file("check_data.txt").ends_with(" Key word    : Vapour mass rate = NaN  [ VAPOUR MASS ]\r\n"),
        true);
}

TEST_F(odd_files, AnotherUsersLinkInASharedFolderTakesNoSave)
{
    std::ifstream knob("/proc/sys/fs/protected_symlinks");
    int protected_links = 0;
    if (!(knob >> protected_links) || protected_links == 0)
        GTEST_SKIP() << "fs.protected_symlinks is off: the system follows every link";
    if (::geteuid() != 0) GTEST_SKIP() << "only root can plant a link owned by another user";
    // A folder that every user may write to, as /tmp, and a file of the user's own.
    fs::create_directory(h.dir() / "shared");
    ASSERT_EQ(::chmod((h.dir() / "shared").c_str(), 01777), 0);
    h.write_file("private.txt", "private\r\n");
    ASSERT_EQ(::chmod((h.dir() / "private.txt").c_str(), 0600), 0);
    for (const char* name : {"shared/kyv_results.out", "shared/kyv_input_data.txt"}) {
        fs::create_symlink(h.dir() / "private.txt", h.dir() / name);
        ASSERT_EQ(::lchown((h.dir() / name).c_str(), 65534, 65534), 0);
    }
    h.run_command_with_file(ids::cmd_save_results, "shared/kyv_results.out");
    h.run_command_with_file(ids::cmd_save_input_data, "shared/kyv_input_data.txt");
    EXPECT_EQ(h.box_texts(),
              (std::vector<std::string>{refused("shared/kyv_results.out", "No permission"),
                                        refused("shared/kyv_input_data.txt", "No permission")}));
    EXPECT_EQ(h.file("private.txt"), "private\r\n");
    EXPECT_TRUE(fs::is_symlink(h.dir() / "shared/kyv_results.out"));
    EXPECT_TRUE(fs::is_symlink(h.dir() / "shared/kyv_input_data.txt"));
}

TEST_F(odd_files, AnEchoReportThatIsAPipeWithAReaderTakesNothing)
{
    ASSERT_EQ(::mkfifo((h.dir() / "check_data.txt").c_str(), 0644), 0);
    const int reader = ::open((h.dir() / "check_data.txt").c_str(), O_RDONLY | O_NONBLOCK);
    ASSERT_GE(reader, 0);
    h.write_file("study.txt", "PROJECT = Piped\nCASE = One\nFINISH\n");
    ::alarm(20); // a command that blocks ends the test run instead of hanging it
    h.run_command_with_file(ids::cmd_case_data_from_file, "study.txt");
    ::alarm(0);
    char byte = 0;
    EXPECT_LE(::read(reader, &byte, 1), 0);
    ::close(reader);
    ASSERT_FALSE(h.box_texts().empty());
    EXPECT_EQ(h.box_texts().at(0), "Error opening file :" + padded("check_data.txt"));
    EXPECT_EQ(h.state().core.project_name.trimmed(), "Piped");
}

} // namespace
} // namespace kyv::e2e
