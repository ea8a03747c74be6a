// Sessions in which a save or a read goes wrong: a full disk, a read-only
// folder, a folder or an echo report where a file should be, long and
// non-ASCII names, and case files that are wrong, empty, cut or too long.
// Whatever happens, the files and the form keep the user's work and a box
// says what went wrong.
#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <sys/mount.h>
#include <unistd.h>
#include <vector>

#include "app/resources/resource_ids.h"
#include "kit/qt_text.h"
#include "tests/e2e/harness.h"
#include "tests/support/folder_names.h"

namespace kyv::e2e {
namespace {

namespace ids = app::ids;
namespace fs = std::filesystem;

// Builds the box text expected when a write fails: the opening words, the name passed through
// padded, then the closing line, which defaults to "File not saved"; the results saves in the rows
// below pass "Results not saved" instead.
std::string not_saved(const std::string& name, const char* last = "File not saved")
{
    return "Error writing file :" + padded(name) + CR + last;
}

// The reason the rows below expect when the chosen file is one of the program's echo files,
// check_data.txt or check_packing.txt.
const std::string echo_report = "It is an echo report of this program";

// A small tmpfs mounted inside the session's folder, when the test may mount.
class small_disk {
  public:
    // Always creates the folder first, so it exists whether or not the mount works; when the mount
    // is refused, as without the right privilege, the folder stays an ordinary directory and
    // mounted_ stays false.
    small_disk(const fs::path& where, const char* size) : path_(where)
    {
        fs::create_directory(path_);
        // The last argument is the tmpfs option string given by the caller, such as "size=16k".
        mounted_ = ::mount("tmpfs", path_.c_str(), "tmpfs", 0, size) == 0;
    }
    ~small_disk()
    {
        // MNT_DETACH unmounts lazily, so the unmount still goes ahead even if something in the
        // folder is still in use; nothing is unmounted when the mount failed.
        if (mounted_) ::umount2(path_.c_str(), MNT_DETACH);
    }
    // Copying is disabled so that only one object owns the mount and unmounts it.
    small_disk(const small_disk&) = delete;
    small_disk& operator=(const small_disk&) = delete;
    bool mounted() const { return mounted_; }
    // Writes a filler file until the disk is full.
    void fill() const
    {
        // Writes 512-byte blocks and flushes after each one, so a short write shows up on the
        // block that hits the limit; the loop stops at the first short fwrite or failed fflush,
        // and does nothing if the file cannot be opened.
        std::FILE* f = std::fopen((path_ / "filler").c_str(), "wb");
        const std::string block(512, 'f');
        while (f != nullptr && std::fwrite(block.data(), 1, block.size(), f) == block.size() &&
               std::fflush(f) == 0) {
        }
        if (f != nullptr) std::fclose(f);
    }
    bool make_read_only() const
    {
        // Remounts the same tmpfs read-only and reports whether that worked; it is only called
        // when mounted() is true.
        return ::mount(nullptr, path_.c_str(), nullptr, MS_REMOUNT | MS_RDONLY, nullptr) == 0;
    }

  private:
    fs::path path_;
    bool mounted_ = false;
};

using testing::names_in;

// Each test starts from the same point: the program is running on the shipped packing table, a
// two-case study has been read and solved, so results_valid is 1, and the exchanges list is empty.
class nothing_lost : public ::testing::Test {
  protected:
    nothing_lost() : h({{"packing_data.txt", shipped_file("packing_data.txt")}}) {}
    void SetUp() override
    {
        ASSERT_EQ(h.start(), app::start_outcome::running);
        h.write_file("study.txt", study());
        // The case must be read before solving, and the exchanges are cleared last so that each
        // test sees only its own boxes and dialogs.
        read("study.txt");
        ASSERT_EQ(h.state().core.n_cases, 2);
        h.run_command(ids::cmd_solve);
        ASSERT_EQ(h.state().results_valid, 1);
        h.clear_exchanges();
    }

    // Two cases on packing 7 of the shipped table.
    std::string study()
    {
        // Dereferences packing 7 without a check, so the shipped table must hold at least seven
        // packings; the start-up test checks n_packings >= 7 for this reason.
        const packing_record& p = *h.state().core.packing(7);
        // Trimmed texts are used so that the packing lines match the table entries without
        // padding.
        const std::string packing = "packing type = " + p.description.trimmed() +
                                    "\npacking moc = " + p.material.trimmed() +
                                    "\npacking size = " + p.size.trimmed() + "\n";
        // Winter is sized by a 900 diameter and a 6 bed height, Summer by 75 % of flood; both
        // cases name the same packing.
        return "PROJECT = Refinery revamp\nMETHOD = Billet & Schultes\n"
               "CASE = Winter\nVAPOUR MASS = 9000\nVAPOUR DEN = 2.5\nLIQUID MASS = 20000\nLIQUID DEN = "
               "850\n" +
               packing + "BASIS = diameter\nDIAMETER = 900\nBED HEIGHT = 6\n" +
               "CASE = Summer\nVAPOUR MASS = 7200\nLIQUID MASS = 18000\n" + packing +
               "BASIS = flood\n%FLOOD = 75\nFINISH\n";
    }
    // The file answer is queued before the command runs, because the command opens the file dialog
    // and takes its reply from the queue.
    void read(const std::string& name)
    {
        h.answer_file(name);
        h.run_command(ids::cmd_case_data_from_file);
    }
    // What the user would lose: the cases, method and texts on the form.
    void expect_form_as(const column_state& before)
    {
        // Compares only what the user would lose: the case table, the case count, the method and
        // the project name.
        const column_state& now = h.state().core;
        EXPECT_EQ(now.case_table, before.case_table);
        EXPECT_EQ(now.n_cases, before.n_cases);
        EXPECT_EQ(now.method, before.method);
        EXPECT_EQ(now.project_name, before.project_name);
    }

    harness h;
};

// No real disk fills here; the limit comes from save_space_left in the program state.
TEST_F(nothing_lost, AFullDiskThroughTheSeamKeepsEveryFileAsItWas)
{
    // These first saves have unlimited room and must succeed; they make the files and the listing
    // that each failed save is later checked against.
    h.run_command_with_file(ids::cmd_save_input_data, "cases.txt");
    h.run_command_with_file(ids::cmd_save_results, "results.out");
    h.run_command_with_file(ids::cmd_export_packing_data, "packings.csv");
    ASSERT_TRUE(h.boxes().empty());
    const std::string cases = h.file("cases.txt");
    const std::string results = h.file("results.out");
    const std::string packings = h.file("packings.csv");
    const std::vector<std::string> files = names_in(h.dir());

    // The project name changes, so a save that went through in any row would make its file differ
    // from the stored copy.
    h.state().core.project_name = "Changed before the disk filled up";
    struct row {
        int command;
        const char* name;
        // How many bytes the save may write before it fails; every row, from 0 to 4096, expects
        // the error box.
        std::uintmax_t room;
        const char* last;
    };
    const row rows[] = {
        {ids::cmd_save_input_data, "cases.txt", 0, "File not saved"},
        {ids::cmd_save_input_data, "cases.txt", 256, "File not saved"},
        {ids::cmd_save_results, "results.out", 1000, "Results not saved"},
        {ids::cmd_export_packing_data, "packings.csv", 4096, "File not saved"},
    };
    for (const row& r : rows) {
        SCOPED_TRACE(r.name);
        h.clear_exchanges();
        // The room is set again before each row, so the rows do not depend on one another.
        h.state().save_space_left = r.room;
        h.run_command_with_file(r.command, r.name);
        EXPECT_EQ(h.box_texts(), std::vector<std::string>{not_saved(r.name, r.last)});
        EXPECT_EQ(h.box_titles(), std::vector<std::string>{"Error Report"});
        // A failed save leaves the solved results valid.
        EXPECT_EQ(h.state().results_valid, 1);
    }
    EXPECT_EQ(h.file("cases.txt"), cases);
    EXPECT_EQ(h.file("results.out"), results);
    EXPECT_EQ(h.file("packings.csv"), packings);
    // The same listing shows that a failed save leaves no extra file, such as a temporary one,
    // behind.
    EXPECT_EQ(names_in(h.dir()), files) << "no temporary file is left";

    // With room again every save goes through, silently.
    h.state().save_space_left.reset();
    h.clear_exchanges();
    h.run_command_with_file(ids::cmd_save_input_data, "cases.txt");
    h.run_command_with_file(ids::cmd_save_results, "results.out");
    EXPECT_TRUE(h.boxes().empty());
    EXPECT_NE(h.file("cases.txt").find("Changed before the disk filled up"), std::string::npos);
    // results.out is appended to, as the last test shows, so the new file starts with the old
    // contents.
    EXPECT_EQ(h.file("results.out").substr(0, results.size()), results);
}

TEST_F(nothing_lost, AFullTmpfsKeepsTheOldFile)
{
    // A 16 kB tmpfs is used; the test is skipped when mounting is not permitted.
    small_disk disk(h.dir() / "small", "size=16k");
    if (!disk.mounted()) GTEST_SKIP() << "mounting a tmpfs is not permitted here";
    h.run_command_with_file(ids::cmd_save_input_data, "small/cases.txt");
    h.run_command_with_file(ids::cmd_save_results, "small/results.out");
    ASSERT_TRUE(h.boxes().empty());
    const std::string cases = h.file("small/cases.txt");
    const std::string results = h.file("small/results.out");
    // The disk is filled only after the first saves, so the old files are already complete.
    disk.fill();
    const std::vector<std::string> files = names_in(h.dir() / "small");

    h.state().core.project_name = "Changed on a full disk";
    h.run_command_with_file(ids::cmd_save_input_data, "small/cases.txt");
    h.run_command_with_file(ids::cmd_save_results, "small/results.out");
    h.run_command_with_file(ids::cmd_export_packing_data, "small/packings.csv");
    // One box per command, in the order the commands ran.
    EXPECT_EQ(h.box_texts(), (std::vector<std::string>{not_saved("small/cases.txt"),
                                                       not_saved("small/results.out", "Results not saved"),
                                                       not_saved("small/packings.csv")}));
    EXPECT_EQ(h.file("small/cases.txt"), cases);
    EXPECT_EQ(h.file("small/results.out"), results);
    // The listing includes the filler file and must stay the same, so a failed save may not leave
    // a partial file or a new one.
    EXPECT_EQ(names_in(h.dir() / "small"), files);
}

TEST_F(nothing_lost, AReadOnlyFolderIsRefusedAndItsFilesKept)
{
    const fs::path folder = h.dir() / "locked";
    small_disk disk(folder, "size=64k");
    // Root is not held back by permission bits, so without a mount the folder could not be locked;
    // a non-root user falls back to clearing the write permission.
    if (::geteuid() == 0 && !disk.mounted()) GTEST_SKIP() << "as root only a read-only mount locks a folder";
    h.run_command_with_file(ids::cmd_save_input_data, "locked/cases.txt");
    h.run_command_with_file(ids::cmd_save_results, "locked/results.out");
    ASSERT_TRUE(h.boxes().empty());
    const std::string cases = h.file("locked/cases.txt");
    const std::string results = h.file("locked/results.out");
    // The folder is locked only after the first saves, by a read-only remount or by leaving the
    // owner just read and execute rights.
    if (disk.mounted())
        ASSERT_TRUE(disk.make_read_only());
    else
        fs::permissions(folder, fs::perms::owner_read | fs::perms::owner_exec);

    h.state().core.project_name = "Changed";
    for (int command : {ids::cmd_save_input_data, ids::cmd_save_results, ids::cmd_export_packing_data}) {
        h.clear_exchanges();
        // The packing export is aimed at locked/cases.txt, so it too must be refused without
        // replacing that file.
        h.run_command_with_file(command,
                                command == ids::cmd_save_results ? "locked/results.out" : "locked/cases.txt");
        ASSERT_EQ(h.box_titles(), std::vector<std::string>{"Error Report"}) << command;
    }
    EXPECT_EQ(h.file("locked/cases.txt"), cases);
    EXPECT_EQ(h.file("locked/results.out"), results);
    // Exactly the two files from before: no command created anything in the locked folder.
    EXPECT_EQ(names_in(folder), (std::vector<std::string>{"cases.txt", "results.out"}));
    // Gives the owner full rights again so the folder can be written once more.
    if (!disk.mounted()) fs::permissions(folder, fs::perms::owner_all);
}

TEST_F(nothing_lost, FoldersAndEchoReportsAreRefusedBeforeAnythingIsWritten)
{
    fs::create_directory(h.dir() / "folder");
    // check_data.txt already holds the echo from the read in SetUp, so it must not be empty.
    const std::string echo = h.file("check_data.txt");
    const std::string packing_echo = h.file("check_packing.txt");
    ASSERT_FALSE(echo.empty());
    struct row {
        int command;
        std::string name;
        std::string text;
    };
    // "./check_packing.txt" shows that a name with a leading ./ is still seen as the echo file,
    // and the export rows expect "Error opening file" rather than the text from refused.
    const row rows[] = {
        {ids::cmd_save_input_data, "folder", refused("folder", "It is a folder")},
        {ids::cmd_save_input_data, "check_data.txt", refused("check_data.txt", echo_report)},
        {ids::cmd_save_input_data, "./check_packing.txt", refused("./check_packing.txt", echo_report)},
        {ids::cmd_save_results, "check_data.txt", refused("check_data.txt", echo_report)},
        {ids::cmd_export_packing_data, "check_data.txt",
         "Error opening file :" + padded("check_data.txt") + CR + echo_report},
        {ids::cmd_export_packing_data, "folder",
         "Error opening file :" + padded("folder") + CR + "It is a folder"},
    };
    for (const row& r : rows) {
        SCOPED_TRACE(r.name);
        h.clear_exchanges();
        h.run_command_with_file(r.command, r.name);
        EXPECT_EQ(h.box_texts(), std::vector<std::string>{r.text});
        EXPECT_EQ(h.box_titles(), std::vector<std::string>{"Error Report"});
    }
    // The folder stays an empty directory and both echo files keep their contents, so each refusal
    // happened before any write.
    EXPECT_TRUE(fs::is_directory(h.dir() / "folder"));
    EXPECT_TRUE(fs::is_empty(h.dir() / "folder"));
    EXPECT_EQ(h.file("check_data.txt"), echo);
    EXPECT_EQ(h.file("check_packing.txt"), packing_echo);
    // The next read echoes after the first one, with no saved data in between.
    read("study.txt");
    // The read appends its echo, and since no refused save touched the file, it now holds two
    // copies of the same echo.
    EXPECT_EQ(h.file("check_data.txt"), echo + echo);
}

TEST(NothingLostAtStartUp, AFolderNamedAsThePackingFileEndsTheProgram)
{
    // No files are given, so the packing table name can be taken by a directory.
    harness h(std::vector<file_entry>{});
    fs::create_directory(h.dir() / "packing_data.txt");
    // The program ends instead of running, after exactly one box that names the file and says
    // "quitting".
    EXPECT_EQ(h.start(), app::start_outcome::ended);
    ASSERT_EQ(h.boxes().size(), 1u);
    EXPECT_EQ(h.boxes()[0].text, "Error opening file :" + padded("packing_data.txt") + CR + "quitting");
    EXPECT_EQ(h.boxes()[0].title, "Error Report");
}

TEST(NothingLostAtStartUp, APackingFileWithAByteOrderMarkIsRead)
{
    // The shipped table is prefixed with the UTF-8 byte-order mark, and it must still load without
    // any box.
    harness h({{"packing_data.txt", "\xEF\xBB\xBF" + shipped_file("packing_data.txt")}});
    ASSERT_EQ(h.start(), app::start_outcome::running);
    EXPECT_TRUE(h.boxes().empty());
    EXPECT_GE(h.state().core.n_packings, 7);
}

TEST_F(nothing_lost, APathOf300CharactersIsUsedWhole)
{
    // 100 + 1 + 100 = 201 characters of folders; with "/" and 94 + 4 more for the file name, the
    // path is 201 + 1 + 98 = 300.
    const std::string folders = std::string(100, 'd') + "/" + std::string(100, 'e');
    fs::create_directories(h.dir() / folders);
    const std::string name = folders + "/" + std::string(94, 'f') + ".txt";
    ASSERT_EQ(name.size(), 300u);
    h.run_command_with_file(ids::cmd_save_input_data, name);
    EXPECT_TRUE(h.boxes().empty());
    ASSERT_TRUE(h.has_file(name));
    // Only that one file is in the deepest folder, so the name was used whole and not cut short.
    EXPECT_EQ(names_in(h.dir() / folders), std::vector<std::string>{std::string(94, 'f') + ".txt"});

    h.state().core.project_name = "Other";
    // Reading the file back restores the project name that was saved, replacing "Other".
    read(name);
    EXPECT_TRUE(h.boxes().empty());
    EXPECT_EQ(h.state().core.project_name.trimmed(), "Refinery revamp");
    EXPECT_EQ(h.state().input_file_name.name(), name);
    EXPECT_EQ(h.kit().status_bar_part_text(0, 2), name);

    // A name the file system cannot take is refused; nothing is written under another name.
    h.clear_exchanges();
    const std::vector<std::string> before = names_in(h.dir());
    // A single 300-character name is longer than the file system accepts, so the save is refused
    // and the folder listing stays the same.
    h.run_command_with_file(ids::cmd_save_input_data, std::string(300, 'n'));
    EXPECT_EQ(h.box_texts(),
              std::vector<std::string>{refused(std::string(300, 'n'), "The name is too long")});
    EXPECT_EQ(names_in(h.dir()), before);
    read(std::string(300, 'n'));
    EXPECT_EQ(h.box_texts().back(),
              "Error opening file :" + std::string(300, 'n') + CR + "existing file of this name present?");
}

TEST_F(nothing_lost, ANonAsciiNameIsShownAsTyped)
{
    // The literal is split so that the 'e' after \xA9 is not read as part of that hex escape.
    const std::string name = "donn\xC3\xA9"
                             "es_\xC3\xA9t\xC3\xA9.txt"; // "données_été.txt" in UTF-8
    h.run_command_with_file(ids::cmd_save_input_data, name);
    read(name);
    EXPECT_TRUE(h.boxes().empty());
    EXPECT_TRUE(fs::exists(h.dir() / name));
    EXPECT_EQ(h.kit().status_bar_part_text(0, 2), name);

    // A box naming such a file shows it as typed too.
    const std::string missing = "manquant_\xC3\xA9.txt";
    read(missing);
    ASSERT_EQ(h.boxes().size(), 1u);
    // shown_text turns the box text into what the user would see; in the expected text the line
    // break appears as "\n".
    const std::string shown = kit::shown_text(h.boxes()[0].text, kit::readable_text).toStdString();
    EXPECT_EQ(shown, "Error opening file :" + padded(missing) + "\nexisting file of this name present?");
    // 8-bit texts that are no UTF-8 still show as before.
    EXPECT_EQ(kit::readable_text("caf\xE9").toStdString(), "caf\xC3\xA9");
}

TEST_F(nothing_lost, SavedValuesComeBackExactlyAndSoDoesTheRating)
{
    // The values of the report, typed into case 1 of the form.
    h.type(ids::grid_vapour, 2, 2, "2.3456");
    h.type(ids::grid_vapour, 2, 3, "0.0123");
    h.type(ids::grid_liquid, 2, 1, "12345.6");
    h.type(ids::grid_liquid, 2, 2, "987.65");
    h.type(ids::grid_liquid, 2, 3, "0.285");
    h.type(ids::grid_basis, 2, 1, "815.5");
    h.run_command(ids::cmd_solve);
    const column_state solved = h.state().core;
    // The 815.5 typed into the grid is stored as 0.8155, and the two must match exactly.
    ASSERT_EQ(solved.case_at(1).diameter, 0.8155);
    ASSERT_GT(solved.case_at(1).percent_flood, 0.0);

    h.run_command_with_file(ids::cmd_save_input_data, "exact.txt");
    const std::string file = h.file("exact.txt");
    // The expected lines carry exact spacing and CRLF endings, so a change in the number format
    // would fail here.
    for (const char* line : {" Vapour density   =  2.3456\r\n", " Vapour viscosity =  0.0123\r\n",
                             " Liquid mass rate =   12345.6    \r\n", " Liquid density   =  987.65\r\n",
                             " Liquid viscosity =    0.285\r\n", " diameter   =   815.5\r\n"})
        EXPECT_NE(file.find(line), std::string::npos) << line;
    read("exact.txt");
    h.run_command(ids::cmd_solve);
    const case_record& a = h.state().core.case_at(1);
    const case_record& b = solved.case_at(1);
    // Bit patterns are compared rather than values, so even a difference in the last bit fails,
    // and rating the file again must give exactly the same flood and pressure drop.
    for (auto field :
         {&case_record::vapour_density, &case_record::vapour_viscosity, &case_record::liquid_mass_rate,
          &case_record::liquid_density, &case_record::liquid_viscosity, &case_record::diameter,
          &case_record::percent_flood, &case_record::pd_per_m})
        EXPECT_EQ(std::bit_cast<std::uint64_t>(a.*field), std::bit_cast<std::uint64_t>(b.*field))
            << a.*field << " / " << b.*field;
}

TEST_F(nothing_lost, CaseFilesThatAreWrongEmptyCutOrTooLong)
{
    app::app_state& s = h.state();
    // Snapshot of the form taken after SetUp, used to check that failed reads leave it unchanged.
    const column_state before = s.core;

    // A typo in a number: the box, and everything as it was; the program goes on.
    h.write_file("typo.txt",
                 "PROJECT = Changed\nMETHOD = KG-Strigle\nCASE = One\nVAPOUR DEN = 1.2O\nFINISH\n");
    read("typo.txt");
    EXPECT_EQ(h.box_titles(), std::vector<std::string>{"Data input file : Error Report"});
    EXPECT_EQ(h.box_texts(),
              std::vector<std::string>{std::string("Data for case : One") + CR +
                                       "Read in error encountered " + CR + "VAPOUR DEN = 1.2O" + CR +
                                       "Check file \"check_data.txt\"" + CR + "Case data not changed"});
    // After the error the program keeps running, the form and results are as they were, and the
    // status bar still names study.txt.
    EXPECT_TRUE(h.running());
    expect_form_as(before);
    EXPECT_EQ(s.results_valid, 1);
    EXPECT_EQ(h.kit().status_bar_part_text(0, 2), "study.txt");

    // An empty file, and one with a BOM and texts but no case: the cases stay.
    const std::string no_case = std::string("Case data : error found ") + CR + "No valid data found " + CR +
                                "Cases not changed" + CR + "see file check_data.txt";
    h.write_file("empty.txt", "");
    // A byte-order mark and a project line but no CASE line.
    h.write_file("texts.txt", "\xEF\xBB\xBFPROJECT = Only texts\nFINISH\n");
    for (const char* name : {"empty.txt", "texts.txt"}) {
        h.clear_exchanges();
        read(name);
        EXPECT_EQ(h.box_texts(), std::vector<std::string>{no_case}) << name;
        EXPECT_EQ(s.core.case_table, before.case_table) << name;
        EXPECT_EQ(s.core.n_cases, 2) << name;
    }
    // The project text from texts.txt is still taken even though no case was read, since that was
    // the last file read.
    EXPECT_EQ(s.core.project_name.trimmed(), "Only texts");

    // A file cut before "FINISH": its cases, after a warning.
    h.clear_exchanges();
    // No FINISH line: both cases, A and B, are kept, and a warning is shown.
    h.write_file("cut.txt", "CASE = A\nVAPOUR DEN = 3\nCASE = B\nVAPOUR MASS = 5000\n");
    read("cut.txt");
    ASSERT_EQ(h.box_titles().at(0), "Warning");
    EXPECT_EQ(h.box_texts().at(0), std::string("Case data file not read to its end") + CR +
                                       "Last case read in may be incomplete" + CR +
                                       "see file check_data.txt");
    EXPECT_EQ(s.core.n_cases, 2);
    EXPECT_EQ(s.core.case_at(2).case_name.trimmed(), "B");

    // 60 cases: the first four, and a box that says so.
    h.clear_exchanges();
    std::string sixty;
    // Sixty CASE lines; only the first 4 are kept, as the box says.
    for (int c = 1; c <= 60; ++c)
        sixty += "CASE = Case " + std::to_string(c) + "\n";
    h.write_file("sixty.txt", sixty + "FINISH\n");
    read("sixty.txt");
    ASSERT_FALSE(h.boxes().empty());
    EXPECT_EQ(h.box_texts().at(0), std::string("Reading in case data ") + CR +
                                       "Limit on number of cases reached" + CR + "   --------------  " + CR +
                                       "Only the first 4 cases read in");
    EXPECT_EQ(s.core.n_cases, 4);
    EXPECT_EQ(s.core.case_at(4).case_name.trimmed(), "Case 4");

    // A case file with a byte-order mark reads without an "Unrecognized keyword" box.
    h.clear_exchanges();
    // The same study with a byte-order mark must read silently and give the same two cases and
    // project name.
    h.write_file("bom.txt", "\xEF\xBB\xBF" + study());
    read("bom.txt");
    EXPECT_TRUE(h.boxes().empty());
    EXPECT_EQ(s.core.n_cases, 2);
    EXPECT_EQ(s.core.project_name.trimmed(), "Refinery revamp");
}

TEST_F(nothing_lost, OnlyTheFilesThatAreReplacedAskBeforeReplacing)
{
    // One cancel is queued for each of the three commands, so each command opens its file dialog
    // and then stops.
    h.answer_file_cancel();
    h.answer_file_cancel();
    h.answer_file_cancel();
    for (int command : {ids::cmd_save_results, ids::cmd_save_input_data, ids::cmd_export_packing_data})
        h.run_command(command);
    ASSERT_EQ(h.exchanges().size(), 3u);
    // The results save gets no prompt flag because it appends to the file; the other two commands
    // replace the file, so they ask first.
    EXPECT_EQ(h.exchanges()[0].flags, kit::file_save); // appended to: no "replace it?" question
    EXPECT_EQ(h.exchanges()[1].flags, kit::file_save | kit::file_prompt);
    EXPECT_EQ(h.exchanges()[2].flags, kit::file_save | kit::file_prompt);
}

} // namespace
} // namespace kyv::e2e
