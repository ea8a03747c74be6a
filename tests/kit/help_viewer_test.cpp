#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "kit/help_viewer.h"

namespace kyv::kit {
namespace {

namespace fs = std::filesystem;
using args = std::vector<std::string>;

TEST(HelpExec, FieldCodesAndQuoting)
{
    struct row {
        const char* exec;
        std::optional<args> expected;
    };
    const std::string f = "/work dir/column_help.chm";
    const row rows[] = {
        {"xchm %f", args{"xchm", f}},
        {"xchm", args{"xchm", f}}, // no field code: the file goes last
        {"viewer --open %U", args{"viewer", "--open", f}},
        {"\"/opt/My Viewer/view\" %u", args{"/opt/My Viewer/view", f}},
        {"viewer %i %c %k %F", args{"viewer", f}}, // icon, name and location codes are dropped
        {"viewer --zoom=100%% %f", args{"viewer", "--zoom=100%", f}},
        {"viewer \"a \\\"b\\\"\" %f", args{"viewer", "a \"b\"", f}},
        {"viewer \"unterminated %f", std::nullopt},
        {"", std::nullopt},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.exec);
        EXPECT_EQ(expand_exec(r.exec, f), r.expected);
    }
}

class HelpViewerLookup : public ::testing::Test {
  protected:
    void SetUp() override
    {
        // The process id keeps test runs side by side (ctest --parallel) out of each other's folders.
        root_ = fs::temp_directory_path() / ("kyv_help_" + std::to_string(::getpid()) + "_" +
                                             ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(root_);
        fs::create_directories(root_ / "config");
        fs::create_directories(root_ / "user/applications");
        fs::create_directories(root_ / "system/applications");
        dirs_.config = {root_ / "config"};
        dirs_.data = {root_ / "user", root_ / "system"};
    }
    void TearDown() override { fs::remove_all(root_); }

    void write(const fs::path& relative, const std::string& text)
    {
        fs::create_directories((root_ / relative).parent_path());
        std::ofstream(root_ / relative) << text;
    }
    std::optional<args> lookup() const { return viewer_command(dirs_, help_mime_types, "h.chm"); }

    fs::path root_;
    desktop_dirs dirs_;
};

TEST_F(HelpViewerLookup, NothingRegisteredGivesNoViewer)
{
    write("system/applications/editor.desktop", "[Desktop Entry]\nType=Application\nExec=editor %f\n"
                                                "MimeType=text/plain;\n");
    EXPECT_EQ(lookup(), std::nullopt);
}

TEST_F(HelpViewerLookup, ApplicationDeclaringTheAliasIsFound)
{
    write("system/applications/xchm.desktop", "[Desktop Entry]\nType=Application\nName=xCHM\nExec=xchm %f\n"
                                              "MimeType=application/x-chm;\n");
    EXPECT_EQ(lookup(), (args{"xchm", "h.chm"}));
}

TEST_F(HelpViewerLookup, UserDefaultWinsOverDeclaredApplications)
{
    write("system/applications/xchm.desktop", "[Desktop Entry]\nType=Application\nExec=xchm %f\n"
                                              "MimeType=application/vnd.ms-htmlhelp;\n");
    write("system/applications/kchm.desktop", "[Desktop Entry]\nType=Application\nExec=kchm %u\n"
                                              "MimeType=application/vnd.ms-htmlhelp;\n");
    write("system/applications/mimeinfo.cache",
          "[MIME Cache]\napplication/vnd.ms-htmlhelp=xchm.desktop;kchm.desktop;\n");
    EXPECT_EQ(lookup(), (args{"xchm", "h.chm"}));
    write("config/mimeapps.list",
          "[Added Associations]\napplication/vnd.ms-htmlhelp=xchm.desktop;\n"
          "[Default Applications]\napplication/vnd.ms-htmlhelp=missing.desktop;kchm.desktop;\n");
    EXPECT_EQ(lookup(), (args{"kchm", "h.chm"}));
}

TEST_F(HelpViewerLookup, HiddenEntriesAndEntriesWithoutExecAreSkipped)
{
    write("user/applications/xchm.desktop", "[Desktop Entry]\nType=Application\nHidden=true\nExec=xchm %f\n"
                                            "MimeType=application/x-chm;\n");
    write("system/applications/noexec.desktop",
          "[Desktop Entry]\nType=Application\nMimeType=application/x-chm;\n");
    EXPECT_EQ(lookup(), std::nullopt);
    write("system/applications/vendor/viewer.desktop", "[Desktop Entry]\nType=Application\nExec=viewer\n"
                                                       "MimeType=application/x-chm;\n");
    EXPECT_EQ(lookup(), (args{"viewer", "h.chm"}));
}

// What the kit tells the application, which names the file in its box.
TEST_F(HelpViewerLookup, OutcomeOfOpeningTheFile)
{
    const fs::path before = fs::current_path();
    fs::current_path(root_);
    const fs::path file = fs::current_path() / "h.chm";
    std::vector<args> started;
    bool start_succeeds = true;
    const program_starter start = [&](const args& argv) {
        started.push_back(argv);
        return start_succeeds;
    };
    EXPECT_EQ(open_help_file("h.chm", dirs_, start), help_outcome::file_missing);
    std::ofstream(root_ / "h.chm") << "help";
    EXPECT_EQ(open_help_file("h.chm", dirs_, start), help_outcome::no_viewer);
    write("system/applications/xchm.desktop", "[Desktop Entry]\nType=Application\nExec=xchm %f\n"
                                              "MimeType=application/x-chm;\n");
    EXPECT_EQ(open_help_file("h.chm", dirs_, start), help_outcome::opened);
    start_succeeds = false;
    EXPECT_EQ(open_help_file("h.chm", dirs_, start), help_outcome::no_viewer);
    fs::current_path(before);
    const args expected{"xchm", file.string()};
    EXPECT_EQ(started, (std::vector<args>{expected, expected}));
}

} // namespace
} // namespace kyv::kit
