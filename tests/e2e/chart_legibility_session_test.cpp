// A chart per method for a case with a 20-character name, on screen at the
// chart window's default size and printed to PDF through the Print command,
// written to the build folder as PNG for reviewers to look at; the packing
// picker and the chart title name packings whole; a case that cannot be
// drawn says so.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <spawn.h>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

#include "app/resources/resource_ids.h"
#include "charts/chart_drawing.h"
#include "tests/e2e/harness.h"
#include "tests/support/output_folder.h"

namespace kyv::e2e {
namespace {

namespace ids = app::ids;
namespace fs = std::filesystem;

const fs::path build_folder = kyv::testing::output_folder();
constexpr const char* long_name = "Absorber top section";

// The PDF's first page as a PNG beside it: pdftoppm where the machine has it
// (started without a shell, so that no folder name is read as a command);
// otherwise the kit replays the chart into an image of the page's shape.
bool pdf_to_png(const fs::path& pdf, const fs::path& png_stem, kit::window_kit& k, int handle)
{
    const std::string pdf_name = pdf.string();
    const std::string stem = png_stem.string();
    std::vector<char*> argv;
    for (const char* a : {"pdftoppm", "-png", "-r", "60", "-singlefile", pdf_name.c_str(), stem.c_str()})
        argv.push_back(const_cast<char*>(a));
    argv.push_back(nullptr);
    pid_t pid = 0;
    int status = 0;
    if (posix_spawnp(&pid, "pdftoppm", nullptr, nullptr, argv.data(), environ) == 0 &&
        waitpid(pid, &status, 0) == pid && WIFEXITED(status) && WEXITSTATUS(status) == 0)
        return true;
    return k.graphics_png(handle, stem + ".png", 1123, 794); // A4 landscape at 96 dpi
}

class legible_chart : public ::testing::Test {
  protected:
    void SetUp() override
    {
        ASSERT_EQ(h.start(), app::start_outcome::running);
        h.answer([](kit::window_kit& k, kit::modal_exchange& ex) {
            EXPECT_EQ(ex.dialog_id, ids::dialog_case_descriptions);
            k.grid_put_cell_string(ids::grid_case_names, 1, 1, long_name);
            return kit::button_ok;
        });
        h.run_command(ids::cmd_name_cases);
        ASSERT_EQ(h.state().core.case_at(1).case_name.str(), long_name);
    }
    // Solves under the method and runs the chart of case 1 with `inside` once it is on view.
    void plot(int method_command, const std::function<void(kit::window_kit&, int)>& inside)
    {
        h.run_command(method_command);
        h.run_command(ids::cmd_solve);
        h.when_idle([this, inside](kit::window_kit& k) { inside(k, k.current_window()); });
        h.run_command(ids::cmd_plot_case_1);
    }
    harness h;
};

TEST_F(legible_chart, EachMethodOnScreenAndPrintedWithTheWholeCaseNameAndPackingName)
{
    struct row {
        int method_command;
        const char* name;
    };
    for (const row& r :
         {row{ids::cmd_method_gpdc, "gpdc"}, row{ids::cmd_method_billet_schultes, "billet_schultes"},
          row{ids::cmd_method_strigle, "kg_strigle"}}) {
        SCOPED_TRACE(r.name);
        std::string proposed;
        h.answer([&](kit::window_kit&, kit::modal_exchange& ex) {
            EXPECT_EQ(ex.kind, kit::exchange_kind::print_dialog);
            proposed = ex.file_name;
            return 1; // prints to the file proposed
        });
        plot(r.method_command, [&](kit::window_kit& k, int handle) {
            const std::string title = h.state().charts.data.chart_title.trimmed();
            EXPECT_NE(title.find(": Pall rings; metal; 50 mm (2 in) ["), std::string::npos) << title;
            const kit::display_list& list = k.graphics(handle);
            bool whole_name = false;
            for (const kit::primitive& p : list.items)
                whole_name =
                    whole_name || (p.kind == kit::primitive_kind::text && p.text == long_name && p.wrap);
            EXPECT_TRUE(whole_name) << "the case legend carries the whole name";
            EXPECT_EQ(k.status_bar_part_text(handle, 2), "") << "the case point is drawn";
            EXPECT_TRUE(k.window_grab_png(
                handle, (build_folder / ("chart_legible_" + std::string(r.name) + ".png")).string()));
            k.menu_trigger(ids::chart_cmd_print, handle);
            h.when_idle([&, handle](kit::window_kit& k2) {
                EXPECT_EQ(proposed, (h.dir() / "print.pdf").string()) << "in the working folder";
                ASSERT_TRUE(h.has_file("print.pdf"));
                const fs::path pdf = build_folder / ("chart_legible_" + std::string(r.name) + "_print.pdf");
                fs::copy_file(h.dir() / "print.pdf", pdf, fs::copy_options::overwrite_existing);
                EXPECT_TRUE(pdf_to_png(
                    pdf, build_folder / ("chart_legible_" + std::string(r.name) + "_print"), k2, handle));
                h.remove_file("print.pdf");
                h.push_command(ids::chart_cmd_exit, handle);
            });
        });
        EXPECT_EQ(h.state().charts.n_chart_windows, 0);
    }
}

TEST_F(legible_chart, ACaseWithoutAPointSaysSoInTheStatusBar)
{
    // A case rejected by a range check keeps -1 in its fluxes and has no point.
    h.run_command(ids::cmd_solve);
    case_record& c = h.state().core.case_at(1);
    ASSERT_GT(c.vapour_mass_flux, 0.0);
    c.vapour_mass_flux = value_not_set;
    c.liquid_mass_flux = value_not_set;
    h.when_idle([this](kit::window_kit& k) {
        const int handle = k.current_window();
        EXPECT_EQ(k.status_bar_part_text(handle, 2), charts::case_not_rated_note);
        EXPECT_TRUE(k.window_grab_png(handle, (build_folder / "chart_case_not_rated.png").string()));
        h.push_command(ids::chart_cmd_exit, handle);
    });
    h.run_command(ids::cmd_plot_case_1);
}

TEST_F(legible_chart, PackingPickerOffersWholeDesignations)
{
    std::vector<std::string> offered;
    h.answer([&](kit::window_kit& k, kit::modal_exchange&) {
        offered = k.grid_menu_options(ids::grid_packing_picker, 1);
        return kit::button_cancel;
    });
    h.push_button(ids::button_select_packing);
    h.run();
    const column_state& core = h.state().core;
    std::vector<std::string> expected;
    for (int p = 1; p <= core.n_packings; ++p)
        if (core.packing(p)->usable_by(core.method))
            expected.push_back(core.packing(p)->description.trimmed() + "; " +
                               core.packing(p)->material.trimmed() + "; " + core.packing(p)->size.trimmed());
    EXPECT_EQ(offered, expected);
    // The shipped table has designations that agree in their first 30 characters.
    bool alike = false;
    for (std::size_t i = 0; i < offered.size(); ++i)
        for (std::size_t j = i + 1; j < offered.size(); ++j)
            alike = alike || offered[i].substr(0, 30) == offered[j].substr(0, 30);
    EXPECT_TRUE(alike);
    EXPECT_NE(std::find(offered.begin(), offered.end(), "Intalox saddles; ceramic; 50 mm (2 in)"),
              offered.end());
}

} // namespace
} // namespace kyv::e2e
