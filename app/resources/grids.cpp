#include "app/resources/resource_data.h"
#include "app/resources/resource_ids.h"

// Dialog-extras texts: the grid definitions of each dialog and the drop-down
// items and check states of the column templates, in the kit's text format.
// Every line ends with a blank before its line feed; each text ends with two NULs.

namespace kyv::app::resources {

namespace {

using namespace std::string_view_literals;

constexpr std::string_view extras_data_form = "[Grids] \n"
                                              "  1002     2     3   102 \n"
                                              "    80 \n"
                                              "Mass rate \n"
                                              "Density \n"
                                              "Viscosity \n"
                                              "  1007     2     3   104 \n"
                                              "    80 \n"
                                              "Mass rate \n"
                                              "Density \n"
                                              "Viscosity \n"
                                              "  1010     2     3   106 \n"
                                              "    80 \n"
                                              "Packing factor \n"
                                              "Surface area \n"
                                              "Voidage \n"
                                              "  1012     2     1   107 \n"
                                              "    80 \n"
                                              "Calculation mode \n"
                                              "  1014     2     4   108 \n"
                                              "    80 \n"
                                              "Diam \n"
                                              "%flood \n"
                                              "PD / unit height \n"
                                              "Bed height \n"
                                              "  1015     2     4   109 \n"
                                              "    80 \n"
                                              "Vapour volume \n"
                                              "Liquid volume \n"
                                              "Vapour mass flux \n"
                                              "Liquid mass flux \n"
                                              "  1017     2     3   105 \n"
                                              "    80 \n"
                                              "Type \n"
                                              "Material \n"
                                              "Size \n"
                                              "  1022     2     2   112 \n"
                                              "    80 \n"
                                              "Total bed PD \n"
                                              "% Loading \n"
                                              "  1026     1     3   119 \n"
                                              "   150 \n"
                                              "PROJECT NAME \n"
                                              "EQUIPMENT DESIGNATION \n"
                                              "STUDY TITLE \n"
                                              "  1027     2     3   120 \n"
                                              "    80 \n"
                                              "Flow \n"
                                              "Capacity (Norton) \n"
                                              "Capacity (Strigle) \n"
                                              "\0\0"sv;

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

constexpr std::string_view extras_case_descriptions = "[Grids] \n"
                                                      "  1023     1     4   115 \n"
                                                      "    40 \n"
                                                      "Case 1 \n"
                                                      "Case 2 \n"
                                                      "Case 3 \n"
                                                      "Case 4 \n"
                                                      "\0\0"sv;

// Template 117: the check-box column starts clear.
constexpr std::string_view extras_check_template = "[Checks] \n"
                                                   "  1003     0 \n"
                                                   "\0\0"sv;

constexpr std::string_view extras_delete_cases = "[Grids] \n"
                                                 "  1024     1     4   117 \n"
                                                 "   100 \n"
                                                 "Case 1 \n"
                                                 "Case 2 \n"
                                                 "Case 3 \n"
                                                 "Case 4 \n"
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
