#include "app/data_form.h"

#include <array>
#include <cmath>
#include <string>
#include <vector>

#include "app/file_messages.h"
#include "app/resources/form_rows.h"
#include "app/resources/resource_ids.h"
#include "app/ui_helpers.h"
#include "engine/basis_rules.h"
#include "engine/methods.h"
#include "engine/solve.h"
#include "engine/units.h"
#include "engine/update.h"
#include "fortran_text/padded_text.h"
#include "kit/kit.h"

namespace kyv::app {

namespace {

constexpr const char* warnings_prefix = "Calculation error in case(s) : ";
constexpr std::size_t warnings_width = 50;

// A stored value as the form shows it, and back. No multiplication or division
// where there is no unit to change: under denormals-are-zero it would turn a tiny value to 0.
double to_shown(double stored, double per_stored)
{
    return per_stored == 1.0 ? stored : stored * per_stored;
}
double to_stored(double shown, double per_stored)
{
    return per_stored == 1.0 ? shown : shown / per_stored;
}

// Plausible ranges of the properties, bounds included; a value outside is warned about and kept.
struct range_check {
    double case_record::*field;
    double low;
    double high;
    const char* text;
};

constexpr std::array<range_check, 5> range_checks{{
    {&case_record::vapour_density, 0.1, 20.0, "Vapour phase density outside expected range"},
    {&case_record::liquid_density, 500.0, 2000.0, "Liquid phase density outside expected range"},
    {&case_record::liquid_viscosity, 0.1, 30.0, "Liquid phase viscosity outside expected range"},
    {&case_record::vapour_viscosity, 0.002, 0.1, "Vapour phase viscosity outside expected range"},
    {&case_record::bed_height, 0.1, 15.0, "Bed height outside expected range"},
}};

void set_up_columns(const app_state& s, kit::window_kit& k)
{
    // Column definition 1 is the template's units column, 2 its case column.
    std::vector<int> definitions(static_cast<std::size_t>(s.core.n_cases) + 1, 2);
    definitions[0] = 1;
    for (const form_grid& g : form_grids)
        if (g.case_columns) k.grid_columns(g.id, static_cast<int>(definitions.size()), definitions);
    for (const form_grid& g : form_grids) {
        if (!g.case_columns) continue;
        std::vector<std::string> texts;
        for (const form_row& r : g.rows)
            texts.push_back(unit_name(r.unit).trimmed());
        k.grid_put_strings(g.id, 1, texts);
    }
}

// The whole stored text: a cell too narrow for it shows the start and the whole as its tip.
std::string packing_text(const fixed_text<25>& text)
{
    return text.str();
}

double shown_number(const form_row& row, const case_record& r, const packing_record& p)
{
    switch (row.source) {
    case row_source::case_number:
        // A unit change can overflow what a stored value holds: no cell shows inf.
        return finite_or_not_set(to_shown(r.*row.number, row.per_stored));
    case row_source::packing_number:
        return p.*row.packing_number;
    case row_source::capacity_root:
        return capacity_root(r.*row.number);
    case row_source::packing_text:
    case row_source::basis_name:
    case row_source::project_text:
        break;
    }
    return value_not_set;
}

std::string shown_text(const form_row& row, const case_record& r, const packing_record& p)
{
    switch (row.source) {
    case row_source::packing_text:
        return packing_text(p.*row.packing_text);
    case row_source::basis_name:
        return basis_name(r.basis).str();
    case row_source::case_number:
    case row_source::packing_number:
    case row_source::capacity_root:
    case row_source::project_text:
        break;
    }
    return {};
}

void show_case(app_state& s, kit::window_kit& k, int c)
{
    case_record& r = s.core.case_at(c);
    const int col = c + 1;
    // A case without a packing shows the values every packing starts from.
    const packing_record* found = s.core.packing(r.packing);
    const packing_record& p = found != nullptr ? *found : packing_template;

    compute_volume_rates(r);

    k.grid_label_column(ids::grid_vapour, col, r.case_name.str());
    for (const form_grid& g : form_grids) {
        if (!g.case_columns) continue;
        for (const form_row& row : g.rows) {
            if (is_text(row.source))
                k.grid_put_cell_string(g.id, col, row_number(g, row), shown_text(row, r, p));
            else
                k.grid_put_cell_double(g.id, col, row_number(g, row), shown_number(row, r, p), row.format);
            // The basis's own row takes the input, the other two show results; a basis outside 1..3 changes
            // no state.
            if (const int basis = basis_of_row(row); basis != 0 && rule_of_basis(r.basis) != nullptr)
                k.grid_state_cell(g.id, col, row_number(g, row),
                                  basis == r.basis ? kit::cell_editable : kit::cell_read_only);
        }
    }
}

// The warnings field: the Billet & Schultes cases whose rating gave a warning.
fixed_text<warnings_width> warnings_text(const app_state& s)
{
    fixed_text<warnings_width> text;
    const method_row* method = row_of(s.core.method);
    if (method == nullptr || !method->case_warnings) return text;
    std::string list;
    bool any = false;
    for (int c = 1; c <= s.core.n_cases; ++c) {
        if (!s.core.case_at(c).calc_warning) continue;
        any = true;
        // Each entry follows the list without its trailing blank: "  2 ; 4 ; ".
        list = std::string(trim_trailing(list)) + " " + kit::window_kit::integer_to_string(c, "(I1)") + " ; ";
    }
    if (any) text = warnings_prefix + list;
    return text;
}

// Whether Update reads the row of a case: an input, or the basis row of the case's own basis.
bool read_back(const form_row& row, const case_record& r)
{
    switch (row.access) {
    case row_access::shown:
        return false;
    case row_access::input:
        return true;
    case row_access::basis_input:
        return basis_of_row(row) == r.basis;
    }
    return false;
}

bool same_value(double a, double b)
{
    return a == b || (std::isnan(a) && std::isnan(b));
}

enum class reading { every_cell, changed_cells };

// Reads the case's input cells into its record: every one, as Update does, or
// only those the user typed a new value into, so that an untouched value stays
// exactly as stored. Returns whether a field was read.
bool read_case(app_state& s, kit::window_kit& k, int c, reading how)
{
    case_record& r = s.core.case_at(c);
    const int col = c + 1;
    bool read = false;
    for (const form_grid& g : form_grids) {
        if (!g.case_columns) continue;
        for (const form_row& row : g.rows) {
            if (!read_back(row, r)) continue;
            const int at = row_number(g, row);
            const double shown = k.grid_get_cell_double(g.id, col, at);
            if (how == reading::changed_cells && (!k.grid_cell_typed(g.id, col, at) ||
                                                  same_value(shown, to_shown(r.*row.number, row.per_stored))))
                continue;
            r.*row.number = to_stored(shown, row.per_stored);
            read = true;
        }
    }
    return read;
}

// The project texts from the form: every one, or those the user typed into.
void read_project_texts(app_state& s, kit::window_kit& k, reading how)
{
    const form_grid& g = *form_grid_of(ids::grid_project);
    for (const form_row& row : g.rows) {
        fixed_text<150>& text = s.core.*row.project_text;
        if (how == reading::every_cell || k.grid_cell_typed(g.id, 1, row_number(g, row)))
            text = k.grid_get_cell_string(g.id, 1, row_number(g, row), static_cast<int>(text.size()));
    }
}

// With several cases the box says which one it is about, as the rating's boxes do.
void warn_out_of_range(const column_state& core, int case_no, kit::window_kit& k)
{
    const case_record& r = core.case_at(case_no);
    for (const range_check& check : range_checks) {
        const double v = r.*check.field;
        // A value that is not a number (a case file may hold "NaN") is in no range.
        if (!(v >= check.low && v <= check.high))
            show_message(k, join_lines({case_line(core, case_no), check.text, program_continuing_line}),
                         range_warning_title);
    }
}

} // namespace

void show_cases(app_state& s, kit::window_kit& k)
{
    k.dialog_select(ids::dialog_data_form);
    const form_grid& project = *form_grid_of(ids::grid_project);
    for (const form_row& row : project.rows)
        k.grid_put_cell_string(project.id, 1, row_number(project, row), (s.core.*row.project_text).str());
    set_up_columns(s, k);
    for (int c = 1; c <= s.core.n_cases; ++c)
        show_case(s, k, c);
    k.dialog_put_string(ids::field_warnings, warnings_text(s).str());
    // Whatever set the method (a command or a case file), the status bar names the one Solve will use.
    k.status_bar_text(0, 1, method_name(s.core.method).str());
}

void update_cases(app_state& s, kit::window_kit& k)
{
    read_project_texts(s, k, reading::every_cell);
    for (int c = 1; c <= s.core.n_cases; ++c) {
        read_case(s, k, c, reading::every_cell);
        warn_out_of_range(s.core, c, k);
        prepare_case_for_solve(s.core.case_at(c));
    }
    show_cases(s, k);
}

bool take_form_edits(app_state& s, kit::window_kit& k)
{
    k.dialog_select(ids::dialog_data_form);
    k.dialog_commit_editing();
    return take_committed_values(s, k);
}

void take_entered_value(app_state& s, kit::window_kit& k)
{
    // The editor that Tab opened on the next cell stays open: only what was committed is taken.
    if (take_committed_values(s, k)) show_cases(s, k);
}

bool take_committed_values(app_state& s, kit::window_kit& k)
{
    k.dialog_select(ids::dialog_data_form);
    read_project_texts(s, k, reading::changed_cells);
    bool changed = false;
    for (int c = 1; c <= s.core.n_cases; ++c) {
        if (!read_case(s, k, c, reading::changed_cells)) continue;
        // As Update: what the rating left open is marked again, and its results go.
        prepare_case_for_solve(s.core.case_at(c));
        changed = true;
    }
    if (changed) s.results_valid = false;
    return changed;
}

void compute_flow_parameters(column_state& core)
{
    for (int c = 1; c <= core.n_cases; ++c)
        core.case_at(c).flow_parameter = flow_parameter_of(core.case_at(c));
}

} // namespace kyv::app
