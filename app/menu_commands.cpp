#include "app/menu_commands.h"

#include "app/about.h"
#include "app/case_commands.h"
#include "app/data_form.h"
#include "app/file_commands.h"
#include "app/help.h"
#include "app/main_window.h"
#include "app/method_commands.h"
#include "app/packing_export.h"
#include "app/resources/resource_ids.h"
#include "charts/plot_command.h"
#include "engine/methods.h"
#include "engine/solve.h"
#include "kit/kit.h"

namespace kyv::app {

namespace {

// The command of the "&Method" popup that selects a method.
int command_of_method(rating_method method)
{
    switch (method) {
    case rating_method::gpdc:
        return ids::cmd_method_gpdc;
    case rating_method::billet_schultes:
        return ids::cmd_method_billet_schultes;
    case rating_method::kg_strigle:
        return ids::cmd_method_strigle;
    }
    return 0;
}

// The method that a command selects; none for a command of no method.
const method_row* method_of_command(int command_id)
{
    for (const method_row& m : method_table)
        if (command_of_method(m.method) == command_id) return &m;
    return nullptr;
}

// The case that a Plot item shows, 0 for any other command.
int plot_case_of_command(int command_id)
{
    for (int n = 1; n <= max_cases; ++n)
        if (ids::cmd_plot_case[n - 1] == command_id) return n;
    return 0;
}

} // namespace

void on_menu_command(app_state& s, kit::window_kit& k, int command_id, bool& quit_requested)
{
    if (const method_row* m = method_of_command(command_id)) {
        set_method_command(s, k, m->method);
        return;
    }
    if (const int case_no = plot_case_of_command(command_id); case_no != 0) {
        // A value typed since the last Solve has cleared its case's results.
        if (!s.results_valid) {
            k.status_bar_note(0, solve_before_plot_note);
            return;
        }
        charts::plot_case_command(s.core, s.charts, k, case_no);
        // The form stays open to typing while the chart is on show.
        take_form_edits(s, k);
        return;
    }
    switch (command_id) {
    case ids::cmd_case_data_from_file:
        read_case_data_command(s, k);
        break;
    case ids::cmd_save_results:
        save_results_command(s, k);
        break;
    case ids::cmd_save_input_data:
    case ids::cmd_toolbar_save:
        save_input_data_command(s, k);
        break;
    case ids::cmd_exit:
        on_close_request(s, k, quit_requested, nullptr);
        break;
    case ids::cmd_help:
    case ids::cmd_toolbar_help:
        open_help_file(k);
        break;
    case ids::cmd_add_new_case:
        add_new_case(s, k);
        break;
    case ids::cmd_delete_case:
        delete_cases(s, k);
        break;
    case ids::cmd_name_cases:
        name_cases(s, k);
        break;
    case ids::cmd_copy_existing_case:
        copy_existing_cases(s, k);
        break;
    case ids::cmd_export_packing_data:
        export_packing_data(s, k);
        break;
    case ids::cmd_update:
        update_cases(s, k);
        s.results_valid = false;
        break;
    case ids::cmd_solve:
        update_cases(s, k);
        solve_cases(s.core);
        s.results_valid = true;
        break;
    case ids::cmd_about:
        show_about(k);
        break;
    case chart_form_toggle:
        s.charts.chart_mass_flux = s.charts.chart_mass_flux == 0 ? 1 : 0;
        break;
    default:
        // The popups' own ids and any other id do nothing.
        break;
    }
}

} // namespace kyv::app
