// The file selection and open_default_file, which no menu command calls.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <unistd.h>

#include "app/file_commands.h"
#include "command_fixture.h"

namespace kyv::app {
namespace {

namespace fs = std::filesystem;
using namespace testing;

class SelectFile : public command_fixture {};

TEST_F(SelectFile, FlagsTitleAndBuffer)
{
    struct row {
        int for_reading, for_saving, flags;
        const char* what;
        const char* title;
    };
    const row rows[] = {
        {1, 0, 130, "data input file", "Open File : data input file"},
        {0, 1, 3, "Save results to file   ", "Open File : Save results to file"},
        {0, 0, 2, "x", "Open File : x"},
        {1, 1, 131, "", "Open File : "},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.flags);
        seen.clear();
        s.file_name_buffer = "default.txt";
        answers = {choose_file("chosen.txt")};
        EXPECT_EQ(select_file(s, kit, r.what, r.for_reading, r.for_saving), 0);
        ASSERT_EQ(seen.size(), 1u);
        EXPECT_EQ(seen[0].flags, r.flags);
        EXPECT_EQ(seen[0].title, r.title);
        EXPECT_EQ(seen[0].filter, "All files|*.*|");
        EXPECT_EQ(s.file_name_buffer.trimmed(), "chosen.txt");
    }
    // A file that is appended to is not replaced: its save dialog does not ask.
    seen.clear();
    answers = {choose_file("results.out")};
    EXPECT_EQ(select_file(s, kit, "Save results to file", 0, 1, false), 0);
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen[0].flags, 1);

    answers = {cancel_file()};
    EXPECT_EQ(select_file(s, kit, "data input file", 1, 0), 1);
    EXPECT_EQ(s.file_name_buffer.trimmed(), "results.out");
}

class OpenDefaultFile : public command_fixture {
  protected:
    OpenDefaultFile()
    {
        dir = fs::temp_directory_path() / ("kyv_default_file_" + std::to_string(::getpid()));
        fs::create_directories(dir);
        std::ofstream(dir / "present.txt") << "data";
    }
    ~OpenDefaultFile() override { fs::remove_all(dir); }
    std::int32_t open(const std::string& name)
    {
        fixed_text<256> file(name);
        cancelled = open_default_file(s, kit, file, kind, unit);
        chosen = file.trimmed();
        return cancelled;
    }
    fs::path dir;
    fixed_text<256> kind{"Packing data file"};
    std::ifstream unit;
    std::int32_t cancelled = -1;
    std::string chosen;
};

TEST_F(OpenDefaultFile, AnExistingFileOpensWithoutAsking)
{
    EXPECT_EQ(open((dir / "present.txt").string()), 0);
    EXPECT_TRUE(unit.is_open());
    EXPECT_TRUE(seen.empty());
    EXPECT_EQ(s.open_status, 0);
}

TEST_F(OpenDefaultFile, AMissingFileOffersToBrowse)
{
    answers = {ok(), choose_file((dir / "present.txt").string())};
    EXPECT_EQ(open((dir / "missing.txt").string()), 0);
    ASSERT_EQ(seen.size(), 2u);
    const message_box& box = seen[0].box;
    EXPECT_EQ(box.buttons, buttons_ok_cancel);
    EXPECT_EQ(box.icon, icon_question);
    EXPECT_EQ(box.default_button, 1);
    EXPECT_EQ(box.text, "Default file not found\rPress OK to browse for file, cancel to quit program");
    EXPECT_EQ(box.title, kind.str());
    EXPECT_EQ(seen[1].flags, 2);
    EXPECT_EQ(seen[1].title, "Find" + kind.str()); // the whole 256-character text
    EXPECT_EQ(seen[1].file_name, (dir / "missing.txt").string());
    EXPECT_TRUE(unit.is_open());
    EXPECT_EQ(chosen, (dir / "present.txt").string());
}

TEST_F(OpenDefaultFile, CancelledOrNothingOpened)
{
    struct row {
        const char* what;
        std::deque<answer> replies;
    };
    const row rows[] = {
        {"box cancelled", {cancel()}},
        {"file dialog cancelled", {ok(), cancel_file()}},
        {"chosen file does not open either", {ok(), choose_file((dir / "other.txt").string())}},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.what);
        answers = r.replies;
        EXPECT_EQ(open((dir / "missing.txt").string()), 1);
        EXPECT_FALSE(unit.is_open());
    }
}

} // namespace
} // namespace kyv::app
