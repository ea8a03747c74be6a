#include <algorithm>
#include <string>
#include <vector>

#include "app/resources/form_rows.h"
#include "app/resources/resource_data.h"
#include "app/resources/resource_ids.h"

// Dialog-extras texts: the grid definitions of each dialog and the drop-down
// items and check states of the column templates, in the kit's text format.
// Every line ends with a blank before its line feed; each text ends with two NULs.

namespace kyv::app::resources {

namespace {

using namespace std::string_view_literals;

// A number right-aligned in the fixed columns of a record.
std::string field(int value)
{
    std::string text = std::to_string(value);
    return std::string(text.size() < 6 ? 6 - text.size() : 0, ' ') + text;
}

// A grid's record: its id, column definitions, rows and template, then its row labels' width.
std::string grid_record(int id, int columns, int rows, int template_id, int label_width)
{
    return field(id) + field(columns) + field(rows) + field(template_id) + " \n" + field(label_width) + " \n";
}

// The data form's grid records, in the order of their ids, from the form's rows.
std::string data_form_extras()
{
    std::vector<const form_grid*> grids;
    for (const form_grid& g : form_grids)
        grids.push_back(&g);
    std::ranges::sort(grids, {}, &form_grid::id);
    std::string text = "[Grids] \n";
    for (const form_grid* g : grids) {
        const int columns = g->case_columns ? 2 : 1;
        text += grid_record(g->id, columns, static_cast<int>(g->rows.size()), g->template_id, g->label_width);
        for (const form_row& r : g->rows)
            text += std::string(r.label) + " \n";
    }
    return text + std::string("\0\0", 2);
}

// A dialog of one grid with a row per case, "Case 1" to "Case <max_cases>".
std::string case_rows_extras(int grid, int template_id, int label_width)
{
    std::string text = "[Grids] \n" + grid_record(grid, 1, max_cases, template_id, label_width);
    for (int n = 1; n <= max_cases; ++n)
        text += case_label(n) + " \n";
    return text + std::string("\0\0", 2);
}

// Templates 110 and 113: one drop-down column whose only item, "Case", is selected.
constexpr std::string_view extras_drop_down_template = "[Menus] \n"
                                                       "  1003     1     1 \n"
                                                       "Case \n"
                                                       "\0\0"sv;

constexpr std::string_view extras_packing_picker = "[Fonts] \n"
                                                   "  1018     8 MS Sans Serif, 400     0 \n"
                                                   "[Grids] \n"
                                                   "  1018     1     1   110 \n"
                                                   "    40 \n"
                                                   "Packing \n"
                                                   "\0\0"sv;

constexpr std::string_view extras_mode_picker = "[Grids] \n"
                                                "  1021     1     1   113 \n"
                                                "    40 \n"
                                                "Mode \n"
                                                "\0\0"sv;

// Template 117: the check-box column starts clear.
constexpr std::string_view extras_check_template = "[Checks] \n"
                                                   "  1003     0 \n"
                                                   "\0\0"sv;

constexpr std::string_view extras_manual_scaling = "[Grids] \n"
                                                   "  1035     2     3   123 \n"
                                                   "    60 \n"
                                                   "X axis \n"
                                                   "Left Y axis \n"
                                                   "Right Y axis \n"
                                                   "\0\0"sv;

constexpr std::string_view extras_chart_titles = "[Grids] \n"
                                                 "  1016     1     4   125 \n"
                                                 "    60 \n"
                                                 "Chart \n"
                                                 "'X' axis \n"
                                                 "LH 'Y' axis \n"
                                                 "RH 'Y' axis \n"
                                                 "\0\0"sv;

constexpr std::string_view extras_plot_range = "[Grids] \n"
                                               "  1038     2     1   127 \n"
                                               "    60 \n"
                                               "X axis \n"
                                               "\0\0"sv;

// The numeric column templates carry an empty [Ranges] and an empty [Formats] section.
constexpr std::string_view extras_numeric_template = "[Ranges] \n"
                                                     "[Formats] \n"
                                                     "\0\0"sv;

} // namespace

std::vector<kit::dialog_extras_resource> dialog_extras_texts()
{
    using namespace ids;
    static const std::string extras_data_form = data_form_extras();
    static const std::string extras_case_descriptions =
        case_rows_extras(grid_case_names, template_case_names, 40);
    static const std::string extras_delete_cases =
        case_rows_extras(grid_case_checks, template_case_checks, 160); // a number and a name of 20 characters
    return {
        {template_vapour, extras_numeric_template},
        {dialog_data_form, extras_data_form},
        {template_liquid, extras_numeric_template},
        {template_packing_numbers, extras_numeric_template},
        {template_basis, extras_numeric_template},
        {template_volume_rates, extras_numeric_template},
        {template_packing_picker, extras_drop_down_template},
        {dialog_packing_picker, extras_packing_picker},
        {template_pressure_drop, extras_numeric_template},
        {template_mode_picker, extras_drop_down_template},
        {dialog_mode_picker, extras_mode_picker},
        {dialog_case_descriptions, extras_case_descriptions},
        {template_case_checks, extras_check_template},
        {dialog_delete_cases, extras_delete_cases},
        {template_system_parameters, extras_numeric_template},
        {dialog_manual_scaling, extras_manual_scaling},
        {template_manual_scaling, extras_numeric_template},
        {dialog_chart_titles, extras_chart_titles},
        {dialog_plot_range, extras_plot_range},
        {template_plot_range, extras_numeric_template},
    };
}

} // namespace kyv::app::resources
