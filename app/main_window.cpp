#include "app/main_window.h"

#include <array>
#include <string>

#include "app/resources/resource_ids.h"
#include "charts/chart_windows.h"
#include "engine/methods.h"
#include "kit/kit.h"

namespace kyv::app {

namespace {

// Status-bar parts of the main window on the 0..9999 scale: the method name, then the input file name.
constexpr std::array<int, 2> main_status_widths{5000, -1};

} // namespace

void open_main_window(app_state& s, kit::window_kit& k, std::string_view title)
{
    kit::window_settings settings;
    settings.flags =
        kit::style_system_menu | kit::style_min_button | kit::style_max_button | kit::style_status_bar;
    settings.menu_id = ids::menu_main;
    settings.toolbar_ids = {ids::toolbar_main, 0, 0, 0};
    settings.dialog_id = ids::dialog_data_form;
    settings.title = std::string(title);
    k.window_open(settings);
    k.status_bar_parts(0, main_status_widths);
    k.status_bar_text(0, 1, method_name(s.core.method).str());
    k.status_bar_text(0, 2, s.shown_file_name.str());
}

void disable_plot_menu(kit::window_kit& k)
{
    k.menu_set_state(ids::cmd_plot_popup, false);
    for (int item : ids::cmd_plot_case)
        k.menu_set_state(item, false);
}

void apply_plot_menu_rule(app_state& s, kit::window_kit& k)
{
    disable_plot_menu(k);
    if (!s.results_valid) return;

    const int n_cases = s.core.n_cases < max_cases ? s.core.n_cases : max_cases;
    const method_row* method = row_of(s.core.method);
    if (method == nullptr) return;
    // A method without the capacity-parameter chart plots in the mass-flux form only.
    if (!method->charts.capacity_form && s.charts.chart_mass_flux != 1) return;
    k.menu_set_state(ids::cmd_plot_popup, true);
    for (int i = 1; i <= n_cases; ++i)
        k.menu_set_state(ids::cmd_plot_case[i - 1],
                         !method->charts.below_flood_only || s.core.case_at(i).percent_flood < 100.0);
}

void on_close_request(app_state& s, kit::window_kit& k, bool& quit, const kit::window_message* message)
{
    if (message == nullptr || message->win == 0) {
        quit = true;
        return;
    }
    charts::close_chart_window(s.charts, k, message->win);
}

} // namespace kyv::app
