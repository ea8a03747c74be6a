#pragma once
// Identifiers of the program's resources and of the controls that the code
// addresses. Every other file names them through these constants.

#include <iterator>

#include "charts/chart_ids.h"
#include "engine/records.h"

namespace kyv::app::ids {

// The chart windows' own resources, named here as well so that the resource
// tables use one set of names.
using namespace charts::ids;

// Menus, toolbar, string block.
inline constexpr int menu_main = 30001;            // also its popup-id list and menu status texts
inline constexpr int toolbar_main = 30101;         // toolbar definition and its image strip
inline constexpr int string_block_tooltips = 2501; // strings 40000..40015
inline constexpr const char* icon_program = "ICON1";
inline constexpr int manifest = 1;

// Commands of menu 30001 and of the toolbar.
inline constexpr int cmd_file_popup = 40001;
inline constexpr int cmd_case_data_from_file = 40002; // also the toolbar's "Open"
inline constexpr int cmd_toolbar_save = 40003;        // toolbar only; as "&Save input data to file"
inline constexpr int cmd_save_results = 40004;
inline constexpr int cmd_save_input_data = 40005;
inline constexpr int cmd_exit = 40006;
inline constexpr int cmd_help = 40007;
inline constexpr int cmd_toolbar_help = 40008; // toolbar only; as "&Help"
inline constexpr int cmd_plot_popup = 40009;
inline constexpr int cmd_method_popup = 40010;
inline constexpr int cmd_method_gpdc = 40011;
inline constexpr int cmd_method_billet_schultes = 40012;
inline constexpr int cmd_cases_popup = 40013;
inline constexpr int cmd_add_new_case = 40014;
inline constexpr int cmd_delete_case = 40015;
inline constexpr int cmd_name_cases = 40016;
inline constexpr int cmd_copy_existing_case = 40017;
inline constexpr int cmd_export_packing_data = 40018;
inline constexpr int cmd_method_strigle = 40019;
inline constexpr int cmd_plot_case_1 = 40020;
inline constexpr int cmd_plot_case_2 = 40021;
inline constexpr int cmd_update = 40022;
inline constexpr int cmd_solve = 40023;
inline constexpr int cmd_plot_case_3 = 40024;
inline constexpr int cmd_plot_case_4 = 40025;
inline constexpr int cmd_about = 40026;
// Plot items of cases 1..max_cases, in case order (the ids of cases 3 and 4 do not follow on).
inline constexpr int cmd_plot_case[] = {cmd_plot_case_1, cmd_plot_case_2, cmd_plot_case_3, cmd_plot_case_4};
static_assert(
    std::ssize(cmd_plot_case) == max_cases,
    "max_cases changed: give every case a Plot item id in cmd_plot_case (app/resources/resource_ids.h)");

// Dialogs.
inline constexpr int dialog_about = 101;
inline constexpr int dialog_data_form = 103;
inline constexpr int dialog_packing_picker = 111;
inline constexpr int dialog_mode_picker = 114;
inline constexpr int dialog_case_descriptions = 116;
inline constexpr int dialog_delete_cases = 118; // also Copy existing case, with its caption changed
inline constexpr int dialog_warning_message = 121;
inline constexpr int dialog_first = 101;
inline constexpr int dialog_last = 127;

// Column templates (dialogs never shown).
inline constexpr int template_vapour = 102;
inline constexpr int template_liquid = 104;
inline constexpr int template_packing_texts = 105;
inline constexpr int template_packing_numbers = 106;
inline constexpr int template_calculation_mode = 107;
inline constexpr int template_basis = 108;
inline constexpr int template_volume_rates = 109;
inline constexpr int template_packing_picker = 110;
inline constexpr int template_pressure_drop = 112;
inline constexpr int template_mode_picker = 113;
inline constexpr int template_case_names = 115;
inline constexpr int template_case_checks = 117;
inline constexpr int template_project = 119;
inline constexpr int template_system_parameters = 120;

// Controls that every dialog shares.
inline constexpr int button_ok = 1;
inline constexpr int button_cancel = 2;

// Data form, dialog 103.
inline constexpr int grid_vapour = 1002;
inline constexpr int grid_liquid = 1007;
inline constexpr int grid_packing_numbers = 1010;
inline constexpr int grid_calculation_mode = 1012;
inline constexpr int grid_basis = 1014;
inline constexpr int grid_volume_rates = 1015;
inline constexpr int grid_packing_texts = 1017;
inline constexpr int grid_pressure_drop = 1022;
inline constexpr int grid_project = 1026;
inline constexpr int grid_system_parameters = 1027;
inline constexpr int group_vapour = 1005;
inline constexpr int group_liquid = 1006;
inline constexpr int group_volume_rate = 1011;
inline constexpr int group_packing = 1009;
inline constexpr int group_basis = 1013;
inline constexpr int group_pressure_drop = 1021;
inline constexpr int group_system_parameters = 1018;
inline constexpr int button_select_packing = 1019;
inline constexpr int button_select_mode = 1020;
inline constexpr int field_warnings = 1028;
inline constexpr int label_warnings = 1008;

// Other dialogs.
inline constexpr int field_about_text = 1001;      // dialog 101
inline constexpr int grid_packing_picker = 1018;   // dialog 111
inline constexpr int grid_mode_picker = 1021;      // dialog 114
inline constexpr int grid_case_names = 1023;       // dialog 116
inline constexpr int grid_case_checks = 1024;      // dialog 118
inline constexpr int field_warning_message = 1025; // dialog 121

// Columns of the template dialogs (column definitions 1 and 2 of a grid).
inline constexpr int column_first = 1003;
inline constexpr int column_second = 1004;
inline constexpr int column_units_alt = 1013; // the units column of templates 105 and 107

} // namespace kyv::app::ids
