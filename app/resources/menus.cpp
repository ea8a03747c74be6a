#include <string>

#include "app/resources/resource_data.h"
#include "app/resources/resource_ids.h"

namespace kyv::app::resources {

namespace {

using kit::menu_item;
using kit::menu_item_kind;

menu_item command(int id, std::string text)
{
    return {menu_item_kind::command, id, std::move(text), "", {}};
}

// A popup has no command id in the menu itself: the popup-id list gives it one.
menu_item popup(const char* text, std::vector<menu_item> items)
{
    return {menu_item_kind::popup, 0, text, "", std::move(items)};
}

// "Case 1" to "Case <max_cases>", each under the Plot id of its case.
std::vector<menu_item> plot_case_items()
{
    std::vector<menu_item> items;
    for (int n = 1; n <= max_cases; ++n)
        items.push_back(command(ids::cmd_plot_case[n - 1], case_label(n)));
    return items;
}

} // namespace

std::string case_label(int n)
{
    return "Case " + std::to_string(n);
}

std::vector<kit::menu_resource> menus()
{
    using namespace ids;
    kit::menu_resource main_menu{
        menu_main,
        {
            popup("&File", {command(cmd_case_data_from_file, "&Case data from file"),
                            command(cmd_save_input_data, "&Save input data to file"),
                            command(cmd_save_results, "Save &Results"),
                            command(cmd_export_packing_data, "&Export packing data")}),
            popup("&Method", {command(cmd_method_gpdc, "GPDC /  Flood Curve"),
                              command(cmd_method_strigle, "GPDC (Strigle) / Kister&&Gill Flood"),
                              command(cmd_method_billet_schultes, "Billet && Schultes")}),
            popup("&Cases",
                  {command(cmd_name_cases, "Name Cases"),
                   command(cmd_copy_existing_case, "Copy existing case"),
                   command(cmd_add_new_case, "Add new case"), command(cmd_delete_case, "Delete case")}),
            command(cmd_update, "&Update"),
            command(cmd_solve, "&Solve"),
            popup("P&lot", plot_case_items()),
            command(cmd_help, "&Help"),
            command(cmd_about, "&About"),
            command(cmd_exit, "E&xit"),
        }};
    kit::menu_resource chart_menu{menu_chart,
                                  {command(chart_cmd_scales, "Scales"), command(chart_cmd_titles, "Titles"),
                                   command(chart_cmd_print, "Print"), command(chart_cmd_exit, "Exit")}};
    return {std::move(main_menu), std::move(chart_menu)};
}

// Records {id, path of 1-based positions, 0}, then a 0 id.
std::vector<kit::popup_id_list_resource> popup_id_lists()
{
    using namespace ids;
    return {
        {menu_main,
         {cmd_file_popup, 1, 0, cmd_method_popup, 2, 0, cmd_cases_popup, 3, 0, cmd_plot_popup, 6, 0, 0}},
        {menu_chart, {0}},
    };
}

} // namespace kyv::app::resources
