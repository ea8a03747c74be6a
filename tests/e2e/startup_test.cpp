#include <gtest/gtest.h>

#include <array>
#include <fcntl.h>
#include <filesystem>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

#include "tests/e2e/harness.h"

namespace kyv::e2e {
namespace {

namespace ids = app::ids;

const std::string report_header_first_line = " " + std::string(52, '*') + "\r\n";

std::string error_opening(const std::string& name)
{
    return "Error opening file :" + fixed_text<256>(name).str();
}

std::string incomplete_packing_file_text()
{
    return std::string("Packing data file not read to its end") + CR + "No packings have been read in" + CR +
           "see file check_packing.txt";
}

TEST(StartUp, WithTheShippedFilesShowsTheTemplateCase)
{
    harness h;
    ASSERT_EQ(h.start(), app::start_outcome::running);
    kit::window_kit& k = h.kit();
    EXPECT_TRUE(k.window_exists(0));
    EXPECT_EQ(k.window_title(0), "KYV-Column");
    EXPECT_EQ(k.status_bar_part_text(0, 1), "GPDC(Eckert) + Flood line");
    EXPECT_EQ(k.status_bar_part_text(0, 2), "input_data.txt");
    EXPECT_TRUE(k.menu_has_item(ids::cmd_solve));
    EXPECT_EQ(k.toolbar_buttons(0),
              (std::vector<int>{ids::cmd_case_data_from_file, ids::cmd_toolbar_save, ids::cmd_toolbar_help}));

    // The whole database was read, and without a single box.
    app::app_state& s = h.state();
    EXPECT_EQ(s.core.n_packings, 35);
    EXPECT_TRUE(h.exchanges().empty());
    EXPECT_TRUE(h.file("check_packing.txt").starts_with(report_header_first_line));

    EXPECT_EQ(s.core.n_cases, 1);
    EXPECT_EQ(s.core.method, rating_method::gpdc);
    EXPECT_EQ(s.results_valid, 0);
    EXPECT_EQ(s.input_file_name.trimmed(), "input_data.txt");
    // Case 1 is the template, with the volume rates that the form stored (m3/hr).
    case_record expected = s.core.case_at(0);
    expected.vapour_volume_rate = s.core.case_at(1).vapour_volume_rate;
    expected.liquid_volume_rate = s.core.case_at(1).liquid_volume_rate;
    EXPECT_EQ(s.core.case_at(1), expected);
    EXPECT_DOUBLE_EQ(expected.vapour_volume_rate, 1000.0);
    EXPECT_DOUBLE_EQ(expected.liquid_volume_rate, 30.0);
    EXPECT_EQ(h.cell(ids::grid_project, 1, 1), "General Project");
    EXPECT_EQ(h.column_label(ids::grid_vapour, 2), "New Case");
    EXPECT_EQ(h.cell(ids::grid_vapour, 2, 1), "1000.");
    EXPECT_EQ(h.cell(ids::grid_liquid, 2, 1), "30000.");
    EXPECT_EQ(h.cell(ids::grid_calculation_mode, 2, 1), "Diam. set");
    EXPECT_EQ(h.cell(ids::grid_basis, 2, 1), "1000.");
    // The template's packing 7 is the 2 in metal Pall ring of the database.
    EXPECT_EQ(h.cell(ids::grid_packing_texts, 2, 1), "Pall rings");
    EXPECT_EQ(h.cell(ids::grid_packing_texts, 2, 2), s.core.packing(7)->material.trimmed());
    EXPECT_EQ(h.cell_state(ids::grid_basis, 2, 1), kit::cell_editable);
    EXPECT_EQ(h.cell_state(ids::grid_basis, 2, 2), kit::cell_read_only);
    EXPECT_EQ(h.field(ids::field_warnings), "");

    // The first turn of the loop greys the Plot menu: nothing is solved yet.
    h.push_redraw();
    EXPECT_EQ(h.run(), 1);
    EXPECT_EQ(h.plot_menu(), (std::array<bool, 5>{}));
    EXPECT_EQ(h.finish(), 0);
    EXPECT_FALSE(k.window_exists(0));
}

TEST(StartUp, WithoutThePackingFileTheProgramEnds)
{
    harness h(std::vector<file_entry>{{"input_data.txt", "CASE = 1\n"}});
    EXPECT_EQ(h.run_program(), 0);
    ASSERT_EQ(h.boxes().size(), 1u);
    EXPECT_EQ(h.boxes()[0].title, "Error Report");
    EXPECT_EQ(h.boxes()[0].text, error_opening("packing_data.txt") + CR + "quitting");
    EXPECT_EQ(h.boxes()[0].icon, icon_information);
    EXPECT_FALSE(h.kit().window_exists(0));
    EXPECT_FALSE(h.has_file("check_packing.txt"));
}

TEST(StartUp, PackingFileNotReadToItsEndIsReported)
{
    struct row {
        const char* what;
        std::string text;
    };
    const row rows[] = {
        {"no FINISH", "NAME = Pall rings\nMOC = metal\nPACKING FACTOR = 27\n"},
        {"unknown key", "NAME = Pall rings\nPACKING  FACTOR = 27\nFINISH\n"},
        {"empty file", ""},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.what);
        harness h(std::vector<file_entry>{{"packing_data.txt", r.text}});
        ASSERT_EQ(h.start(), app::start_outcome::running);
        EXPECT_EQ(h.box_titles(), std::vector<std::string>{"Warning"});
        ASSERT_FALSE(h.boxes().empty());
        EXPECT_EQ(h.boxes()[0].text, incomplete_packing_file_text());
        // The program goes on with no packings: the case's packing shows the blank record.
        EXPECT_EQ(h.state().core.n_packings, 0);
        EXPECT_EQ(h.cell(ids::grid_packing_texts, 2, 1), "undefined");
        EXPECT_TRUE(h.kit().window_exists(0));
        EXPECT_TRUE(h.file("check_packing.txt").starts_with(report_header_first_line));
    }
}

TEST(StartUp, FatalReadErrorInThePackingFileEndsTheProgram)
{
    harness h(
        std::vector<file_entry>{{"packing_data.txt", "NAME = Pall rings\nPACKING FACTOR = many\nFINISH\n"}});
    EXPECT_EQ(h.start(), app::start_outcome::ended);
    EXPECT_EQ(h.box_titles(), std::vector<std::string>{"Fatal error"});
    EXPECT_FALSE(h.kit().window_exists(0));
    // The report keeps every line written up to the bad one.
    EXPECT_NE(h.file("check_packing.txt").find("many"), std::string::npos);
}

TEST(StartUp, EchoReportThatCannotBeOpenedIsReportedAndReadingGoesOn)
{
    harness h;
    std::filesystem::create_directory(h.dir() / "check_packing.txt");
    ASSERT_EQ(h.start(), app::start_outcome::running);
    EXPECT_EQ(h.box_titles(), std::vector<std::string>{"Error Report"});
    ASSERT_FALSE(h.boxes().empty());
    EXPECT_EQ(h.boxes()[0].text, error_opening("check_packing.txt"));
    EXPECT_EQ(h.state().core.n_packings, 35);
    EXPECT_EQ(h.cell(ids::grid_packing_texts, 2, 1), "Pall rings");
}

TEST(StartUp, APackingEchoReportThatIsAPipeWithAReaderTakesNothing)
{
    harness h;
    ASSERT_EQ(::mkfifo((h.dir() / "check_packing.txt").c_str(), 0644), 0);
    const int reader = ::open((h.dir() / "check_packing.txt").c_str(), O_RDONLY | O_NONBLOCK);
    ASSERT_GE(reader, 0);
    ::alarm(20); // a start that blocks ends the test run instead of hanging it
    ASSERT_EQ(h.start(), app::start_outcome::running);
    ::alarm(0);
    char byte = 0;
    EXPECT_LE(::read(reader, &byte, 1), 0);
    ::close(reader);
    EXPECT_EQ(h.box_texts(), std::vector<std::string>{error_opening("check_packing.txt")});
    EXPECT_EQ(h.state().core.n_packings, 35);
}

TEST(StartUp, CloseBoxOfTheMainWindowEndsTheProgram)
{
    harness h;
    h.push_redraw();
    h.push_resize(800, 600);
    h.push_close(7); // a window that is no chart of ours: ignored
    h.push_close(0);
    h.push_command(ids::cmd_about); // never reached
    EXPECT_EQ(h.run_program(), 0);
    EXPECT_TRUE(h.state().quit_requested);
    EXPECT_EQ(h.kit().queued_events(), 1u);
    EXPECT_TRUE(h.exchanges().empty());
    EXPECT_FALSE(h.kit().window_exists(0));
}

TEST(StartUp, ExitCommandEndsTheProgram)
{
    harness h;
    h.push_command(ids::cmd_exit);
    EXPECT_EQ(h.run_program(), 0);
    EXPECT_TRUE(h.state().quit_requested);
    EXPECT_EQ(h.kit().queued_events(), 0u);
}

} // namespace
} // namespace kyv::e2e
