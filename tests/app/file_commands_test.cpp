// The file selection that the file commands share.
#include <gtest/gtest.h>

#include <optional>

#include "app/file_commands.h"
#include "command_fixture.h"

namespace kyv::app {
namespace {

using namespace testing;

class SelectFile : public command_fixture {};

TEST_F(SelectFile, FlagsTitleAndChosenName)
{
    struct row {
        file_use use;
        int flags;
        const char* what;
        const char* title;
    };
    const row rows[] = {
        {file_use::read, 130, "data input file", "Open File : data input file"},
        {file_use::replace, 3, "Save results to file   ", "Open File : Save results to file"},
        // A file that is appended to is not replaced: its save dialog does not ask.
        {file_use::append, 1, "", "Open File : "},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.flags);
        seen.clear();
        answers = {choose_file("chosen.txt")};
        const std::optional<file_name_text> chosen = select_file(kit, r.what, "default.txt", r.use);
        ASSERT_EQ(seen.size(), 1u);
        EXPECT_EQ(seen[0].flags, r.flags);
        EXPECT_EQ(seen[0].title, r.title);
        EXPECT_EQ(seen[0].filter, "All files|*.*|");
        EXPECT_EQ(seen[0].file_name, "default.txt");
        EXPECT_EQ(chosen, file_name_text("chosen.txt"));
    }
    answers = {cancel_file()};
    EXPECT_EQ(select_file(kit, "data input file", "results.out", file_use::read), std::nullopt);
}

} // namespace
} // namespace kyv::app
