#include "app/resources/resource_data.h"
#include "app/resources/resource_ids.h"
#include "charts/chart_data.h"
#include "engine/state.h"

namespace kyv::app::resources {

namespace {

using kit::alignment;
using kit::control_kind;
using kit::control_resource;
using kit::dialog_kind;
using kit::dialog_resource;

constexpr unsigned form_grid = kit::style_row_labels | kit::style_border;
constexpr unsigned modal_grid = kit::style_column_headers | kit::style_row_labels | kit::style_border;
constexpr unsigned form_button = kit::style_multi_line | kit::style_border | kit::style_raised;
constexpr unsigned modal_caption = kit::dialog_caption;
constexpr unsigned modal_caption_menu = kit::dialog_caption | kit::dialog_system_menu;

control_resource control(int id, control_kind kind, const char* text, int x, int y, int w, int h,
                         alignment align = alignment::left, unsigned style = kit::style_none)
{
    return {id, kind, text, x, y, w, h, align, style, 0, 0};
}

control_resource grid(int id, int x, int y, int w, int h, unsigned style)
{
    return control(id, control_kind::grid, "", x, y, w, h, alignment::left, style);
}

control_resource group(int id, const char* text, int x, int y, int w, int h)
{
    return control(id, control_kind::group_box, text, x, y, w, h);
}

control_resource button(int id, const char* text, int x, int y, int w, int h,
                        unsigned style = kit::style_none)
{
    return control(id, control_kind::push_button, text, x, y, w, h, alignment::centre, style);
}

control_resource default_button(int id, const char* text, int x, int y, int w, int h)
{
    return control(id, control_kind::default_push_button, text, x, y, w, h, alignment::centre);
}

dialog_resource dialog(int id, dialog_kind kind, unsigned style, const char* caption, int w, int h,
                       std::vector<control_resource> controls)
{
    dialog_resource d;
    d.id = id;
    d.kind = kind;
    d.style = style;
    d.caption = caption;
    d.width = w;
    d.height = h;
    d.controls = std::move(controls);
    return d;
}

// A dialog of one grid above an OK button (the default) and a Cancel button, 40 x 14 each.
dialog_resource grid_ok_cancel(int id, unsigned style, const char* caption, int w, int h,
                               control_resource the_grid, int ok_x, int cancel_x, int buttons_y)
{
    return dialog(id, dialog_kind::modal, style, caption, w, h,
                  {std::move(the_grid), default_button(ids::button_ok, "OK", ok_x, buttons_y, 40, 14),
                   button(ids::button_cancel, "Cancel", cancel_x, buttons_y, 40, 14)});
}

// A 191 x 93 dialog of one sunken text field above its default OK button.
dialog_resource text_and_ok(int id, unsigned style, const char* caption, int field, alignment align)
{
    return dialog(id, dialog_kind::modal, style, caption, 191, 93,
                  {default_button(ids::button_ok, "OK", 74, 76, 40, 14),
                   control(field, control_kind::static_text, "", 0, 0, 191, 72, align, kit::style_sunken)});
}

// Widths and heights that grow with the number of cases, in dialog units.
// The data form: a column per case in each case grid, beside its labels and units.
constexpr int form_case_width = 60;
constexpr int form_cases_width = max_cases * form_case_width;
constexpr int form_grid_width = 110 + form_cases_width;
constexpr int form_frame_width = form_grid_width + 5; // the group boxes and the warnings field
constexpr int form_side_x = form_grid_width + 14;     // the buttons and label right of the grids
// The pickers: a drop-down column per case, beside the row labels and the frame.
constexpr int packing_choice_width = 120;
constexpr int mode_choice_width = 76;
constexpr int packing_picker_grid_width = 30 + max_cases * packing_choice_width;
constexpr int mode_picker_grid_width = 44 + max_cases * mode_choice_width;
// The case dialogs: a 12-unit row per case below a 16-unit header.
constexpr int case_rows_height = 16 + max_cases * 12;

// Column templates: a column's kind, header, width, alignment and access. The
// controls lie side by side on a 1000 x 16 dialog that is never shown.
constexpr int template_height = 14;

control_resource column(int id, control_kind kind, const char* header, int width, alignment align,
                        bool read_only)
{
    return control(id, kind, header, 0, 0, width, template_height, align,
                   read_only ? kit::style_read_only : kit::style_none);
}

// The characters a fixed-length text member holds.
template <class Record, std::size_t N> constexpr int stored_length(fixed_text<N> Record::*)
{
    return static_cast<int>(N);
}

// A text column whose cells hold a stored text of that many characters.
control_resource text_column(int id, const char* header, int width, int stored_length)
{
    control_resource c = column(id, control_kind::edit, header, width, alignment::left, false);
    c.text_limit = stored_length;
    return c;
}

// A data-form column of one case.
control_resource case_column(int id, control_kind kind, const char* header, alignment align, bool read_only)
{
    return column(id, kind, header, form_case_width, align, read_only);
}

control_resource units_column(int id)
{
    return column(id, control_kind::edit, "Units", 40, alignment::centre, true);
}

// A drop-down column heads itself with the selected item of its [Menus] record.
control_resource drop_down_column(int id, int width, int list_height)
{
    control_resource c = column(id, control_kind::drop_down_list, "", width, alignment::left, false);
    c.style = kit::style_vertical_scroll;
    c.list_height = list_height;
    return c;
}

dialog_resource column_template(int id, std::vector<control_resource> columns)
{
    int x = 0;
    for (control_resource& c : columns) {
        c.x = x;
        x += c.width;
    }
    return dialog(id, dialog_kind::grid_template, kit::dialog_none, "", 1000, 16, std::move(columns));
}

// Data form: the controls in tab order.
dialog_resource data_form()
{
    using namespace ids;
    return dialog(
        dialog_data_form, dialog_kind::child, kit::dialog_none, "", form_side_x + 54, 535,
        {
            grid(grid_vapour, 12, 48, form_grid_width, 51,
                 kit::style_column_headers | kit::style_row_labels | kit::style_static_edge),
            group(group_vapour, "Vapour data input", 8, 40, form_frame_width, 59),
            grid(grid_liquid, 12, 112, form_grid_width, 38, kit::style_row_labels | kit::style_static_edge),
            group(group_liquid, "Liquid data input", 8, 100, form_frame_width, 52),
            group(group_packing, "Packing details  ( -1 = not set )", 8, 232, form_frame_width, 95),
            grid(grid_packing_numbers, 12, 284, form_grid_width, 40, form_grid),
            group(group_volume_rate, "Volume rate", 8, 156, form_frame_width, 68),
            grid(grid_calculation_mode, 12, 344, form_grid_width, 16, form_grid),
            grid(grid_basis, 12, 361, form_grid_width, 51, form_grid),
            group(group_basis, "Calculation basis ( -1 = not set,  -99 = flooded )", 8, 332, form_frame_width,
                  83),
            grid(grid_volume_rates, 12, 168, form_grid_width, 51, form_grid),
            grid(grid_packing_texts, 12, 244, form_grid_width, 40, form_grid),
            group(group_system_parameters, "System parameter values  ( -1 = not set)", 8, 460,
                  form_frame_width, 56),
            grid(grid_pressure_drop, 12, 428, form_grid_width, 27, form_grid),
            grid(grid_project, 10, 0, 234, 40, form_grid | kit::style_stretch_width),
            group(group_pressure_drop, "Pressure drop and  % Loading  ( -1 = not set,  -99 = flooded )", 8,
                  416, form_frame_width, 40),
            grid(grid_system_parameters, 12, 472, form_grid_width, 40, form_grid),
            control(field_warnings, control_kind::edit, "", 8, 516, form_frame_width, 14, alignment::left,
                    kit::style_read_only | kit::style_multi_line),
            button(button_select_mode, "Select  Mode", form_side_x + 4, 336, 45, 35, form_button),
            button(button_select_packing, "Select Packing", form_side_x + 2, 248, 45, 35, form_button),
            control(label_warnings, control_kind::static_text, "Warnings", form_side_x, 516, 45, 14,
                    alignment::centre, kit::style_sunken),
        });
}

std::vector<dialog_resource> modal_dialogs()
{
    using namespace ids;
    return {
        text_and_ok(dialog_about, modal_caption_menu, "About", field_about_text, alignment::centre),
        grid_ok_cancel(
            dialog_packing_picker, modal_caption, "Select packing type", packing_picker_grid_width + 10, 60,
            grid(grid_packing_picker, 0, 0, packing_picker_grid_width, 27, modal_grid), 138, 200, 36),
        grid_ok_cancel(dialog_mode_picker, modal_caption, "Select  calculation mode", mode_picker_grid_width,
                       82, grid(grid_mode_picker, 0, 0, mode_picker_grid_width, 27, modal_grid), 120, 176,
                       52),
        // Wide enough for a name of 20 characters.
        grid_ok_cancel(dialog_case_descriptions, modal_caption_menu, "Case descriptions", 210,
                       case_rows_height + 32, grid(grid_case_names, 0, 0, 204, case_rows_height, modal_grid),
                       107, 63, case_rows_height + 12),
        // Wide enough for a case's number and a name of 20 characters.
        grid_ok_cancel(dialog_delete_cases, modal_caption_menu, "Delete Cases", 196, case_rows_height + 33,
                       grid(grid_case_checks, 8, 4, 180, case_rows_height, modal_grid), 108, 48,
                       case_rows_height + 12),
        text_and_ok(dialog_warning_message, modal_caption, "Warning Message", field_warning_message,
                    alignment::left),
        dialog(dialog_manual_scaling, dialog_kind::modal, modal_caption, "Manual scaling", 152, 135,
               {grid(grid_manual_scaling, 0, 0, 145, 55, modal_grid), button(button_ok, "OK", 50, 64, 60, 25),
                button(button_cancel, "Cancel", 10, 100, 60, 25),
                button(button_automatic_scales, "Revert to automatic scales", 84, 100, 60, 25,
                       kit::style_multi_line)}),
        dialog(dialog_chart_titles, dialog_kind::modal, kit::dialog_none, "", 165, 99,
               {default_button(button_ok, "OK", 92, 80, 40, 14),
                button(button_cancel, "Cancel", 28, 80, 40, 14),
                grid(grid_chart_titles, 0, 0, 166, 67, modal_grid)}),
        dialog(dialog_plot_range, dialog_kind::modal, modal_caption, "X value : plot range", 160, 104,
               {grid(grid_plot_range, 0, 0, 145, 27, modal_grid), button(button_ok, "OK", 48, 40, 60, 25),
                button(button_automatic_scales, "Revert to full data set", 92, 76, 60, 25,
                       kit::style_multi_line),
                button(button_cancel_plot_range, "Cancel", 14, 76, 60, 25)}),
    };
}

std::vector<dialog_resource> column_templates()
{
    using namespace ids;
    using enum control_kind;
    const alignment centre = alignment::centre;
    const alignment right = alignment::right;
    const alignment left = alignment::left;

    control_resource options = case_column(column_second, edit, "Options", centre, true);
    options.height = 30;
    control_resource check = column(column_first, check_box, "?", 15, left, false);
    check.style = kit::style_text_left;

    return {
        column_template(template_vapour, {units_column(column_first),
                                          case_column(column_second, double_edit, "Case", right, false)}),
        column_template(template_liquid, {units_column(column_first),
                                          case_column(column_second, double_edit, "Case", right, false)}),
        column_template(template_packing_texts, {units_column(column_units_alt),
                                                 case_column(column_second, edit, "Label", centre, true)}),
        column_template(
            template_packing_numbers,
            {units_column(column_first), case_column(column_second, double_edit, "Case", right, true)}),
        column_template(template_calculation_mode, {units_column(column_units_alt), options}),
        column_template(template_basis, {units_column(column_first),
                                         case_column(column_second, double_edit, "Data", right, false)}),
        column_template(
            template_volume_rates,
            {units_column(column_second), case_column(column_first, double_edit, "Values", right, true)}),
        column_template(template_packing_picker, {drop_down_column(column_first, packing_choice_width, 75)}),
        column_template(template_pressure_drop, {units_column(column_second),
                                                 case_column(column_first, double_edit, "PD", right, true)}),
        column_template(template_mode_picker, {drop_down_column(column_first, mode_choice_width, 100)}),
        column_template(template_case_names, {text_column(column_first, "Case names", 160,
                                                          stored_length(&case_record::case_name))}),
        column_template(template_case_checks, {check}),
        column_template(template_project, {text_column(column_first, "Label", 400,
                                                       stored_length(&column_state::project_name))}),
        column_template(
            template_system_parameters,
            {units_column(column_first), case_column(column_second, double_edit, "Values", right, true)}),
        column_template(template_manual_scaling,
                        {column(column_first, real_edit, "Minimum", 45, centre, false),
                         column(column_second, real_edit, "Maximum", 45, centre, false)}),
        column_template(template_chart_titles, {text_column(column_second, "Label", 150,
                                                            static_cast<int>(charts::chart_text_length))}),
        column_template(template_plot_range,
                        {column(column_first, double_edit, "Minimum", 45, centre, false),
                         column(column_second, double_edit, "Maximum", 45, centre, false)}),
    };
}

} // namespace

std::vector<kit::dialog_resource> dialogs()
{
    std::vector<dialog_resource> all = modal_dialogs();
    all.push_back(data_form());
    for (dialog_resource& t : column_templates())
        all.push_back(std::move(t));
    return all;
}

} // namespace kyv::app::resources
