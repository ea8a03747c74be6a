#include "app/pickers.h"

#include <algorithm>

#include "app/resources/resource_data.h"
#include "app/resources/resource_ids.h"
#include "app/ui_helpers.h"
#include "engine/basis_rules.h"
#include "engine/method_words.h"
#include "engine/methods.h"
#include "engine/packing_fields.h"
#include "engine/update.h"
#include "kit/kit.h"

namespace kyv::app {

namespace {

// One drop-down column per case, every one from the template's only column.
void give_case_columns(kit::window_kit& k, int grid, int n_cases)
{
    const std::vector<int> template_columns(static_cast<std::size_t>(std::max(n_cases, 0)), 1);
    k.grid_columns(grid, n_cases, template_columns);
}

// The option to store for the case of a column: a case whose own value is not
// among the options was shown the first option and keeps its value unless the
// user picked one (0 = keep).
int option_to_store(kit::window_kit& k, int grid, int column, int own_option)
{
    if (own_option == 0 && !k.grid_menu_picked(grid, column, 1)) return 0;
    const auto selection = k.grid_get_menu(grid, column, 1);
    return selection.empty() ? 0 : selection.front();
}

// A column headed by its case's name, or as the Plot menu names the case where the name is blank.
void head_case_columns(const app_state& s, kit::window_kit& k, int grid)
{
    for (int c = 1; c <= s.core.n_cases; ++c) {
        const std::string name = s.core.case_at(c).case_name.trimmed();
        k.grid_label_column(grid, c, name.empty() ? resources::case_label(c) : name);
    }
}

void packing_picker(app_state& s, kit::window_kit& k)
{
    const int n_cases = s.core.n_cases;
    k.dialog_load(ids::dialog_packing_picker);
    give_case_columns(k, ids::grid_packing_picker, n_cases);
    head_case_columns(s, k, ids::grid_packing_picker);
    const packing_options options = build_packing_options(s.core);
    const int count = static_cast<int>(options.texts.size());
    std::vector<int> own(static_cast<std::size_t>(std::max(n_cases, 0)), 0);
    for (int c = 1; c <= n_cases; ++c) {
        // Each case opens on its own packing: one the method cannot use is listed after
        // the usable ones, marked so; a case without a packing shows none.
        const int packing = s.core.case_at(c).packing;
        std::vector<std::string> texts = options.texts;
        int shown = options.option_of(packing);
        if (shown == 0 && s.core.packing(packing) != nullptr) {
            texts.push_back(packing_designation(*s.core.packing(packing)) + " (not usable with " +
                            method_name(s.core.method).trimmed() + ")");
            shown = count + 1;
        }
        own[c - 1] = shown;
        k.grid_put_menu(ids::grid_packing_picker, c, texts, std::vector<int>{shown});
    }
    if (k.dialog_show(kit::show_modal) == kit::button_cancel) {
        release_modal_dialog(k);
        return;
    }
    for (int c = 1; c <= n_cases; ++c) {
        // The entry of a packing the method cannot use keeps that packing.
        const int n = option_to_store(k, ids::grid_packing_picker, c, own[c - 1]);
        if (n < 1 || n > count) continue;
        case_record& rec = s.core.case_at(c);
        const int packing = options.packing_of[static_cast<std::size_t>(n - 1)];
        if (packing == rec.packing) continue;
        rec.packing = packing;
        clear_stale_results(rec);
        apply_basis_rule(rec);
    }
    s.results_valid = false;
    release_modal_dialog(k);
}

void mode_picker(app_state& s, kit::window_kit& k)
{
    const int n_cases = s.core.n_cases;
    k.dialog_load(ids::dialog_mode_picker);
    give_case_columns(k, ids::grid_mode_picker, n_cases);
    head_case_columns(s, k, ids::grid_mode_picker);
    std::vector<std::string> texts;
    for (const basis_rule& rule : basis_rule_table)
        texts.push_back(basis_name(rule.basis).str());
    // The options are the bases in the order of their numbers.
    auto own_option = [&](int c) {
        const int basis = s.core.case_at(c).basis;
        return rule_of_basis(basis) != nullptr ? basis : 0;
    };
    for (int c = 1; c <= n_cases; ++c)
        k.grid_put_menu(ids::grid_mode_picker, c, texts,
                        std::vector<int>{own_option(c) != 0 ? own_option(c) : 1});
    if (k.dialog_show(kit::show_modal) == kit::button_cancel) {
        release_modal_dialog(k);
        return;
    }
    for (int c = 1; c <= n_cases; ++c) {
        const int n = option_to_store(k, ids::grid_mode_picker, c, own_option(c));
        case_record& rec = s.core.case_at(c);
        if (rule_of_basis(n) == nullptr || n == rec.basis) continue;
        rec.basis = n;
        clear_stale_results(rec);
        apply_basis_rule(rec);
    }
    s.results_valid = false;
    release_modal_dialog(k);
}

} // namespace

int packing_options::option_of(int packing) const
{
    const auto it = std::find(packing_of.begin(), packing_of.end(), packing);
    return it == packing_of.end() ? 0 : static_cast<int>(it - packing_of.begin()) + 1;
}

packing_options build_packing_options(const column_state& core)
{
    packing_options options;
    for (int p = 1; p <= core.n_packings; ++p) {
        const packing_record& rec = *core.packing(p);
        if (!packing_usable(&rec, core.method)) continue;
        options.texts.push_back(packing_designation(rec));
        options.packing_of.push_back(p);
    }
    return options;
}

void apply_basis_rule(case_record& c)
{
    const basis_rule* rule = rule_of_basis(c.basis);
    if (rule == nullptr) return;
    mark_open_quantities(c);
    double& set = c.*rule->set_value;
    if (!(set > 0.0)) set = rule->picked_default;
}

void on_dialog_button(app_state& s, kit::window_kit& k, int control_id)
{
    if (control_id == ids::button_select_packing) packing_picker(s, k);
    if (control_id == ids::button_select_mode) mode_picker(s, k);
}

} // namespace kyv::app
