#include "app/case_commands.h"

#include <numeric>
#include <string>
#include <vector>

#include "app/file_messages.h"
#include "app/main_window.h"
#include "app/resources/resource_ids.h"
#include "app/ui_helpers.h"
#include "kit/kit.h"

namespace kyv::app {

namespace {

void refuse_new_case(kit::window_kit& k)
{
    show_message(k, join_lines({max_cases_line, delete_case_first_line}), max_cases_title);
}

// Dialog 118 with one check-box row per case, labelled with its number and
// whole name: cases of one name still tell apart. Returns the button that closed it.
int show_case_checks(app_state& s, kit::window_kit& k, const char* caption)
{
    k.dialog_load(ids::dialog_delete_cases);
    k.grid_rows(ids::grid_case_checks, s.core.n_cases);
    for (int i = 1; i <= s.core.n_cases; ++i)
        k.grid_label_row(ids::grid_case_checks, i,
                         std::to_string(i) + ": " + s.core.case_at(i).case_name.trimmed());
    if (caption != nullptr) k.dialog_title(caption);
    return k.dialog_show(kit::show_modal);
}

// The check states of the dialog's rows, one per case, then the dialog released.
std::vector<int> take_case_checks(const app_state& s, kit::window_kit& k)
{
    std::vector<int> checks;
    if (s.core.n_cases > 0) checks = k.grid_get_check_boxes(ids::grid_case_checks, 1, s.core.n_cases);
    release_modal_dialog(k);
    checks.resize(static_cast<std::size_t>(s.core.n_cases), 0);
    for (int& c : checks)
        c = c != 0 ? 1 : 0;
    return checks;
}

// The new main window stands where the user left the old one, its form scrolled as it was.
void reopen_main_window(app_state& s, kit::window_kit& k)
{
    const kit::window_placement placement = k.window_get_placement(0);
    k.close_down();
    open_main_window(s, k, reopened_main_window_title);
    k.window_set_placement(0, placement);
}

} // namespace

void add_new_case(app_state& s, kit::window_kit& k)
{
    disable_plot_menu(k);
    if (s.core.n_cases >= max_cases) {
        refuse_new_case(k);
        return;
    }
    s.core.n_cases += 1;
    s.core.case_at(s.core.n_cases) = s.core.case_at(0);
}

void compact_cases(column_state& core, const std::vector<int>& checks)
{
    int kept = 0;
    for (int i = 1; i <= core.n_cases; ++i)
        if (checks[static_cast<std::size_t>(i - 1)] == 0) core.case_at(++kept) = core.case_at(i);
    core.n_cases = kept;
    for (int j = kept + 1; j <= max_cases; ++j)
        core.case_at(j) = core.case_at(0);
}

void delete_cases(app_state& s, kit::window_kit& k)
{
    disable_plot_menu(k);
    const int button = show_case_checks(s, k, nullptr);
    const auto checks = take_case_checks(s, k);
    if (button == kit::button_cancel) return;
    const int checked = std::accumulate(checks.begin(), checks.end(), 0);
    if (checks.empty() || checked == 0) return;
    if (checked == s.core.n_cases) {
        // The records keep their contents; the form simply shows no case.
        s.core.n_cases = 0;
        return;
    }
    compact_cases(s.core, checks);
    reopen_main_window(s, k);
}

void name_cases(app_state& s, kit::window_kit& k)
{
    disable_plot_menu(k);
    k.dialog_load(ids::dialog_case_descriptions);
    k.grid_rows(ids::grid_case_names, s.core.n_cases);
    for (int i = 1; i <= s.core.n_cases; ++i)
        k.grid_put_cell_string(ids::grid_case_names, 1, i, s.core.case_at(i).case_name.str());
    const int button = k.dialog_show(kit::show_modal);
    std::vector<std::string> names;
    for (int i = 1; i <= s.core.n_cases; ++i)
        names.push_back(k.grid_get_cell_string(ids::grid_case_names, 1, i, 20));
    release_modal_dialog(k);
    if (button == kit::button_cancel) return;
    for (int i = 1; i <= s.core.n_cases; ++i)
        s.core.case_at(i).case_name = names[static_cast<std::size_t>(i - 1)];
    s.results_valid = false;
}

void copy_existing_cases(app_state& s, kit::window_kit& k)
{
    disable_plot_menu(k);
    const int button = show_case_checks(s, k, "Copy existing case");
    const auto checks = take_case_checks(s, k);
    if (button == kit::button_cancel) return;
    if (s.core.n_cases >= max_cases) {
        refuse_new_case(k);
        return;
    }
    const int checked = std::accumulate(checks.begin(), checks.end(), 0);
    if (checked + s.core.n_cases > max_cases) {
        show_message(k, join_lines({too_many_cases_line, reduce_cases_line}), max_cases_title);
        return;
    }
    const int n_before = s.core.n_cases;
    for (int i = 1; i <= n_before; ++i) {
        if (checks[static_cast<std::size_t>(i - 1)] == 0) continue;
        s.core.n_cases += 1;
        s.core.case_at(s.core.n_cases) = s.core.case_at(i);
    }
    s.results_valid = false;
}

} // namespace kyv::app
