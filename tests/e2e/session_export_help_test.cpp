// A user's session with the smaller commands: the packing CSV export, Help
// with and without a viewer, About, Update, Exit, the hidden chart-form
// toggle and the ids that do nothing.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "app/packing_export.h"
#include "app/resources/method_menu.h"
#include "app/resources/resource_ids.h"
#include "tests/e2e/harness.h"

namespace kyv::e2e {
namespace {

namespace ids = app::ids;
namespace fs = std::filesystem;

// Splits the text at each CR LF and returns the lines without their terminators. For example,
// "a\r\nb\r\n" gives {"a", "b"}, and empty text gives no lines.
std::vector<std::string> crlf_lines(const std::string& text)
{
    std::vector<std::string> lines;
    std::size_t start = 0;
    // Each search starts just past the previous terminator, so an empty line between two CR LF
    // pairs comes back as an empty string.
    for (auto end = text.find("\r\n"); end != std::string::npos; end = text.find("\r\n", start)) {
        lines.push_back(text.substr(start, end - start));
        start = end + 2;
    }
    // Start reaches the end only when the text is empty or ends in CR LF. Otherwise the tail is
    // reported as a failure and is not returned as a line.
    EXPECT_EQ(start, text.size()) << "text after the last CR LF";
    return lines;
}

// Points the desktop's file-type associations at a folder of the test's own
// for as long as it lives.
class desktop_environment {
  public:
    // Data and config homes point at folders under root, and both search-path lists point at
    // root/"none", which is never created. XDG lookups therefore see only the entries this object
    // adds.
    explicit desktop_environment(const fs::path& root) : root_(root)
    {
        fs::create_directories(root / "data/applications");
        fs::create_directories(root / "config");
        set("XDG_DATA_HOME", root / "data");
        set("XDG_DATA_DIRS", root / "none");
        set("XDG_CONFIG_HOME", root / "config");
        set("XDG_CONFIG_DIRS", root / "none");
    }
    // The environment belongs to the whole process, so each variable is restored for later tests.
    // A variable that was unset before is unset again rather than left empty.
    ~desktop_environment()
    {
        for (auto& [name, value] : saved_)
            if (value)
                setenv(name.c_str(), value->c_str(), 1);
            else
                unsetenv(name.c_str());
    }
    // The stream is a temporary, so the entry is flushed and closed at the end of the statement,
    // before any command looks for it. A file of the same name is replaced.
    void add_application(const std::string& file, const std::string& entry) const
    {
        std::ofstream(root_ / "data/applications" / file) << entry;
    }

  private:
    void set(const std::string& name, const fs::path& value)
    {
        const char* old = std::getenv(name.c_str());
        // Nullopt records that the variable was unset, which an empty string could not tell apart
        // from one set to "".
        saved_.emplace_back(name, old ? std::optional<std::string>(old) : std::nullopt);
        setenv(name.c_str(), value.c_str(), 1);
    }
    fs::path root_;
    // One pair per set() call, in the order they were made.
    std::vector<std::pair<std::string, std::optional<std::string>>> saved_;
};

// Each test gets its own harness holding the shipped packing file, started before the test body
// runs.
class small_commands_session : public ::testing::Test {
  protected:
    small_commands_session() : h({{"packing_data.txt", shipped_file("packing_data.txt")}}) {}
    void SetUp() override { ASSERT_EQ(h.start(), app::start_outcome::running); }
    harness h;
};

TEST_F(small_commands_session, ExportPackingData)
{
    // Set beforehand so the last check shows that the export does not clear the results.
    h.state().results_valid = 1;
    // The file name is queued before the command because the command's dialog is modal.
    h.answer_file("packings.csv");
    h.run_command(ids::cmd_export_packing_data);
    ASSERT_EQ(h.exchanges().size(), 1u);
    EXPECT_EQ(h.exchanges()[0].title, "Open File : Packing data CSV file");
    EXPECT_EQ(h.exchanges()[0].flags, 3);
    // The export must end every line, including the last, in CR LF.
    const auto lines = crlf_lines(h.file("packings.csv"));
    const column_state& core = h.state().core;
    // One header line followed by one line for each packing, with packings numbered from 1.
    ASSERT_EQ(lines.size(), static_cast<std::size_t>(core.n_packings) + 1);
    EXPECT_EQ(lines[0], "Description , Material, Size, Packing Factor, Surface Area, Voidage, CS value, CFL "
                        "value, CPO value");
    for (int p = 1; p <= core.n_packings; ++p) {
        SCOPED_TRACE(p);
        const std::string& line = lines[static_cast<std::size_t>(p)];
        EXPECT_EQ(line,
                  app::packing_csv_line(*core.packing(p))); // a text with a comma quoted
        // The description whole, in at least 20 columns.
        const std::string whole = core.packing(p)->description.trimmed();
        // A description longer than 20 characters appears whole. A shorter one appears as the
        // first 20 stored characters, so any padding is kept.
        const std::string cell = whole.size() > 20 ? whole : core.packing(p)->description.str().substr(0, 20);
        EXPECT_TRUE(line.starts_with("  " + cell + " , ")) << line;
    }
    EXPECT_EQ(h.state().results_valid, 1);

    // A second export replaces the file.
    h.answer_file("packings.csv");
    h.run_command(ids::cmd_export_packing_data);
    // The same line count after a second export shows the file was replaced, not appended to.
    EXPECT_EQ(crlf_lines(h.file("packings.csv")).size(), lines.size());
}

TEST_F(small_commands_session, HelpTellsWhenTheFileOrAViewerIsMissing)
{
    const desktop_environment desktop(h.dir() / "desktop");
    // With no help file in the folder, the box names the file; \r separates the box's lines.
    h.run_command(ids::cmd_help);
    ASSERT_EQ(h.boxes().size(), 1u);
    EXPECT_EQ(h.boxes()[0].text, "Help file not found :\rcolumn_help.chm");
    EXPECT_EQ(h.boxes()[0].title, "Help");

    h.write_file("column_help.chm", shipped_file("column_help.chm"));
    // Only a text/plain handler is registered, so the help file exists but nothing is set up to
    // open its type.
    desktop.add_application("editor.desktop",
                            "[Desktop Entry]\nType=Application\nExec=true\nMimeType=text/plain;\n");
    // Cleared so that boxes() holds only the second run's box.
    h.clear_exchanges();
    h.run_command(ids::cmd_help);
    ASSERT_EQ(h.boxes().size(), 1u);
    EXPECT_EQ(h.boxes()[0].text, "No viewer is available for the help file :\rcolumn_help.chm");
}

TEST_F(small_commands_session, HelpOpensTheShippedFileWithTheRegisteredViewer)
{
    const desktop_environment desktop(h.dir() / "desktop");
    const std::string chm = shipped_file("column_help.chm");
    h.write_file("column_help.chm", chm);
    // A stand-in viewer that copies the file it is given.
    desktop.add_application("viewer.desktop", "[Desktop Entry]\nType=Application\nName=Viewer\nExec=cp %f " +
                                                  (h.dir() / "opened.chm").string() +
                                                  "\nMimeType=application/x-chm;\n");
    h.state().results_valid = 1;
    h.run_command(ids::cmd_help);
    // Neither a box nor a dialog is shown when a viewer is found.
    EXPECT_TRUE(h.exchanges().empty());
    // The viewer runs as its own process, so the copy is polled every 20 ms for up to 20 seconds.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (h.file("opened.chm") != chm && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    EXPECT_EQ(h.file("opened.chm"), chm);
    EXPECT_EQ(h.state().results_valid, 1);
}

TEST_F(small_commands_session, AboutShowsSixLines)
{
    std::string text;
    // Checks the dialog and caption, then reads its text field before closing it with OK.
    h.answer([&](kit::window_kit& k, kit::modal_exchange& x) {
        EXPECT_EQ(x.dialog_id, ids::dialog_about);
        EXPECT_EQ(k.dialog_caption(), "About");
        text = k.dialog_get_string(ids::field_about_text);
        return kit::button_ok;
    });
    h.run_command(ids::cmd_about);
    EXPECT_EQ(text, "KYV_COLUMN\rHydraulic Rating of Packed Columns\r \rVersion : 1.0  (14/10/15)\r \r"
                    "BRASK Design Limited");
}

TEST_F(small_commands_session, UpdateSolveAndTheIdsThatDoNothing)
{
    app::app_state& s = h.state();
    h.run_command(ids::cmd_solve);
    EXPECT_EQ(s.results_valid, 1);
    EXPECT_GT(s.core.case_at(1).percent_flood, 0.0);
    const column_state solved = s.core;
    // Popup ids, an id with no command, and 0 must each leave state, results and the running loop
    // as they were, with no exchange.
    for (int id :
         {ids::cmd_plot_popup, ids::cmd_method_popup, ids::cmd_cases_popup, ids::cmd_file_popup, 12345, 0}) {
        SCOPED_TRACE(id);
        h.run_command(id);
        EXPECT_TRUE(h.exchanges().empty());
        EXPECT_EQ(s.results_valid, 1);
        EXPECT_EQ(s.core.case_table, solved.case_table);
        EXPECT_TRUE(h.running());
    }
    // Update clears the results and marks % flood as not computed with -1.
    h.run_command(ids::cmd_update);
    EXPECT_EQ(s.results_valid, 0);
    EXPECT_EQ(s.core.case_at(1).percent_flood, -1.0);
}

TEST_F(small_commands_session, HiddenChartFormToggle)
{
    app::app_state& s = h.state();
    h.run_command(app::command_of_method(rating_method::billet_schultes));
    h.run_command(ids::cmd_solve);
    const column_state solved = s.core;
    // The first -99 sets the flag to 0, and the Plot popup is disabled on the next loop turn. The
    // second sets it back to 1.
    h.run_command(-99);
    EXPECT_EQ(s.charts.chart_mass_flux, 0);
    h.push_redraw(); // the next turn sets the Plot menu
    h.run();
    EXPECT_FALSE(h.kit().menu_item_enabled(ids::cmd_plot_popup));
    h.run_command(-99);
    EXPECT_EQ(s.charts.chart_mass_flux, 1);
    // Toggling touches neither the results nor the cases.
    EXPECT_EQ(s.results_valid, 1);
    EXPECT_EQ(s.core.case_table, solved.case_table);
}

TEST_F(small_commands_session, ExitEndsTheProgram)
{
    // Exit ends the loop without asking first, and the program's exit code is 0.
    h.run_command(ids::cmd_exit);
    EXPECT_FALSE(h.running());
    EXPECT_TRUE(h.exchanges().empty());
    EXPECT_EQ(h.finish(), 0);
}

} // namespace
} // namespace kyv::e2e
