// Sessions with case and packing files that hold characters Latin-1 cannot
// hold, numbers that are two numbers, files far too large, and a command that
// runs out of memory: each ends in a box, and the form keeps what it held.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <new>
#include <string>
#include <vector>

#include "app/resources/resource_ids.h"
#include "datafiles/fortran_io.h"
#include "datafiles/reader_messages.h"
#include "tests/e2e/harness.h"

namespace kyv::e2e {
namespace {

namespace ids = app::ids;

// The test files below hold this character in remarks, names and project names, and the check
// files show it as <U+20AC>.
const std::string euro = "\xE2\x82\xAC"; // in UTF-8

// The shipped packing file with a line put in before its first NAME line.
std::string packing_file_with(const std::string& line)
{
    std::string text = shipped_file("packing_data.txt");
    // The offset after the newline is the start of the first NAME line. If there is no such line,
    // npos + 1 wraps to 0 and the line goes at the very start. The inserted line ends in CR LF.
    text.insert(text.find("\nNAME") + 1, line + "\r\n");
    return text;
}

TEST(FileTexts, APackingFileWithAEuroInARemarkStartsTheProgram)
{
    // The remark must neither raise a box nor change the packing table, as the comparison with a
    // plain start shows.
    harness h({{"packing_data.txt", packing_file_with("! prices in " + euro + " per m3")}});
    ASSERT_EQ(h.start(), app::start_outcome::running);
    EXPECT_TRUE(h.boxes().empty());
    harness plain({{"packing_data.txt", shipped_file("packing_data.txt")}});
    ASSERT_EQ(plain.start(), app::start_outcome::running);
    EXPECT_EQ(h.state().core.n_packings, plain.state().core.n_packings);
    EXPECT_TRUE(h.state().core.packings == plain.state().core.packings);
    // The check file echoes the remark with the character written as a code point.
    EXPECT_NE(h.file("check_packing.txt").find(" comment     : ! prices in <U+20AC> per m3\r\n"),
              std::string::npos);
}

TEST(FileTexts, APackingNameWithAEuroIsRefusedAloneAndTheProgramStarts)
{
    const std::string line = "NAME           = Euro" + euro + "rings";
    harness h({{"packing_data.txt",
                packing_file_with(line + "\r\nMOC = metal\r\nSIZE = 1 in\r\nPACKING FACTOR = 40")}});
    ASSERT_EQ(h.start(), app::start_outcome::running);
    ASSERT_FALSE(h.boxes().empty());
    EXPECT_EQ(h.box_titles()[0], "Warning");
    EXPECT_EQ(h.box_texts()[0], join_lines({"Text not taken from following line", line,
                                            "It holds a character outside Latin-1 (ISO 8859-1)",
                                            "Text not changed, input continued"}));
}

TEST(FileTexts, APackingFileBeyondTheLimitEndsTheStartWithItsBox)
{
    harness h({{"packing_data.txt", shipped_file("packing_data.txt")}});
    // One byte over the limit is enough, and resize_file pads the file with zero bytes.
    std::filesystem::resize_file(h.dir() / "packing_data.txt", max_data_file_bytes + 1);
    EXPECT_EQ(h.start(), app::start_outcome::ended);
    ASSERT_EQ(h.boxes().size(), 1u);
    EXPECT_EQ(h.box_titles()[0], "Error Report");
    // Unlike a case file that is too large, at start-up the box ends with "quitting" and the
    // program stops.
    EXPECT_EQ(h.box_texts()[0],
              join_lines({"Error opening file :" + app::file_name_text("packing_data.txt").str(),
                          too_large_reason, "quitting"}));
}

class file_texts : public ::testing::Test {
  protected:
    file_texts() : h(shipped_files()) {}
    void SetUp() override
    {
        // Every test starts from the shipped sample read once, with exchanges cleared so each test
        // sees only its own boxes. The snapshot comes after the read.
        ASSERT_EQ(h.start(), app::start_outcome::running);
        h.run_command_with_file(ids::cmd_case_data_from_file, "input_data.txt");
        ASSERT_GE(h.state().core.n_cases, 1);
        h.clear_exchanges();
        before = h.state().core;
    }
    // The shipped sample case file with one line replaced.
    std::string sample_with(const std::string& key, const std::string& line) const
    {
        std::string text = shipped_file("input_data.txt");
        const std::size_t at = text.find(key);
        // The text from the key up to the next CR is replaced, so the line's CR LF stays. For
        // example, key " Vapour density" replaces that whole line. The key must be in the sample.
        return text.replace(at, text.find('\r', at) - at, line);
    }
    // Compares with the snapshot and with vapour_cell, which each test that calls this must
    // capture first.
    void expect_form_unchanged()
    {
        EXPECT_EQ(h.state().core.case_table, before.case_table);
        EXPECT_EQ(h.state().core.n_cases, before.n_cases);
        EXPECT_EQ(h.state().core.project_name, before.project_name);
        EXPECT_EQ(h.cell(ids::grid_vapour, 2, 1), vapour_cell);
    }

    harness h;
    column_state before;
    std::string vapour_cell;
};

TEST_F(file_texts, AEuroInARemarkReadsAndInAProjectNameRefusesThatTextAlone)
{
    const std::string remark = " ! costs 40 " + euro + " per kg";
    h.write_file("remark.txt", sample_with(" !   data for each case", remark));
    // Changed beforehand so that a restored name shows the whole file was read despite the remark.
    h.state().core.project_name = "Changed";
    h.run_command_with_file(ids::cmd_case_data_from_file, "remark.txt");
    EXPECT_TRUE(h.boxes().empty());
    EXPECT_EQ(h.state().core.project_name, before.project_name);
    EXPECT_EQ(h.state().core.case_table, before.case_table);

    const std::string project = " Project name          = Kosten in " + euro;
    h.write_file("project.txt", sample_with(" Project name", project));
    h.state().core.project_name = "Kept";
    // Set to 1 so that getting back the snapshot's count shows every case line after the project
    // line was still read.
    h.state().core.n_cases = 1;
    h.run_command_with_file(ids::cmd_case_data_from_file, "project.txt");
    ASSERT_EQ(h.boxes().size(), 1u);
    EXPECT_EQ(h.box_titles()[0], "Warning");
    // The box shows the line without its leading space.
    EXPECT_EQ(h.box_texts()[0], join_lines({"Text not taken from following line", project.substr(1),
                                            "It holds a character outside Latin-1 (ISO 8859-1)",
                                            "Text not changed, input continued"}));
    EXPECT_EQ(h.state().core.project_name.trimmed(), "Kept");
    EXPECT_EQ(h.state().core.n_cases, before.n_cases); // every other line is read
    EXPECT_EQ(h.state().core.case_table, before.case_table);
    // The refused text is still echoed to the check file, written as a code point.
    EXPECT_NE(h.file("check_data.txt").find("Kosten in <U+20AC>"), std::string::npos);
}

TEST_F(file_texts, TwoNumbersInAValueGiveABoxAndTheFormKeepsItsValues)
{
    vapour_cell = h.cell(ids::grid_vapour, 2, 1);
    // Each value holds two numbers, split by a space or a comma.
    for (const std::string value : {"12 000", "1,25"}) {
        SCOPED_TRACE(value);
        h.clear_exchanges();
        const std::string line = " Vapour density   = " + value;
        h.write_file("two.txt", sample_with(" Vapour density", line));
        h.run_command_with_file(ids::cmd_case_data_from_file, "two.txt");
        ASSERT_EQ(h.boxes().size(), 1u);
        EXPECT_EQ(h.box_titles()[0], "Data input file : Error Report");
        // The box holds the line between blank lines, without its leading space, with the reason
        // after it. Other text may come before or after.
        EXPECT_NE(h.box_texts()[0].find(join_lines({"", line.substr(1), second_number_reason, ""})),
                  std::string::npos)
            << h.box_texts()[0];
        expect_form_unchanged();
    }
}

TEST_F(file_texts, AGigabyteCaseFileIsRefusedAtOnce)
{
    vapour_cell = h.cell(ids::grid_vapour, 2, 1);
    h.write_file("huge.txt", shipped_file("input_data.txt"));
    // The file is made 2^30 bytes long by padding it with zero bytes.
    std::filesystem::resize_file(h.dir() / "huge.txt", std::uintmax_t{1} << 30);
    const auto start = std::chrono::steady_clock::now();
    h.run_command_with_file(ids::cmd_case_data_from_file, "huge.txt");
    // Under a second shows the size is checked before any reading.
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(1));
    ASSERT_EQ(h.boxes().size(), 1u);
    EXPECT_EQ(h.box_titles()[0], "Data input file : Error Report");
    EXPECT_EQ(h.box_texts()[0],
              join_lines({"Error opening file :" + app::file_name_text("huge.txt").str(), too_large_reason}));
    expect_form_unchanged();
}

TEST_F(file_texts, ACommandThatRunsOutOfMemoryEndsInABoxAndTheFormKeepsItsValues)
{
    // A typed value that must survive every failed command below.
    h.type(ids::grid_vapour, 2, 1, "1234");
    for (const int command : {ids::cmd_case_data_from_file, ids::cmd_save_input_data, ids::cmd_save_results,
                              ids::cmd_export_packing_data}) {
        SCOPED_TRACE(command);
        h.clear_exchanges();
        // The memory runs out while the command waits for its file name.
        h.answer([](kit::window_kit&, kit::modal_exchange&) -> int { throw std::bad_alloc(); });
        h.run_command(command);
        ASSERT_TRUE(h.running());
        ASSERT_EQ(h.boxes().size(), 1u);
        EXPECT_EQ(h.box_titles()[0], "Error Report");
        EXPECT_EQ(h.box_texts()[0], join_lines({"Not enough memory to finish the command",
                                                "Command stopped; the values on the form are kept"}));
        EXPECT_EQ(h.cell_value(ids::grid_vapour, 2, 1), 1234.0);
        // The case holds the typed 1234 as 1234 / 3600, about 0.343.
        EXPECT_EQ(h.state().core.case_at(1).vapour_mass_rate, 1234.0 / 3600.0);
    }
    // The program goes on as before.
    h.clear_exchanges();
    // A normal save afterwards shows the failures left no lasting state behind.
    h.run_command_with_file(ids::cmd_save_input_data, "after.txt");
    EXPECT_TRUE(h.boxes().empty());
    EXPECT_TRUE(h.has_file("after.txt"));
}

} // namespace
} // namespace kyv::e2e
