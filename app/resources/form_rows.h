#pragma once
// The rows of the data form's grids, once: the grid resources take their
// labels and shapes from here, the form shows and reads its cells by them,
// and the tests hold the resources and the form to them.
#include <array>
#include <span>
#include <string_view>

#include "app/resources/resource_ids.h"
#include "engine/basis_rules.h"
#include "engine/records.h"
#include "engine/state.h"
#include "engine/units.h"

namespace kyv::app {

// Edit descriptors of the first rows of some grids; every other number takes the grid's default form.
inline constexpr std::string_view g12_4 = "(G12.4E2)";
inline constexpr std::string_view g12_5 = "(G12.5E2)";
inline constexpr std::string_view g12_3 = "(G12.3E2)";

// What the cells of a row hold.
enum class row_source {
    case_number,    // a number of the case
    packing_number, // a number of the case's packing
    packing_text,   // a text of the case's packing
    basis_name,     // the name of the case's calculation basis
    capacity_root,  // the square root of the case's number (the capacity parameter), -1 below 0
    project_text,   // a project text, in the project grid's single column
};

constexpr bool is_text(row_source s)
{
    switch (s) {
    case row_source::packing_text:
    case row_source::basis_name:
    case row_source::project_text:
        return true;
    case row_source::case_number:
    case row_source::packing_number:
    case row_source::capacity_root:
        return false;
    }
    return false;
}

// Who gives the cells their values.
enum class row_access {
    shown,       // the program alone: read-only, never read back
    input,       // the user: read back by Update
    basis_input, // the user where the case's basis sets this quantity; elsewhere a result, read-only
};

struct form_row {
    std::string_view label;
    row_source source = row_source::case_number;
    int unit = 0; // the units column's text (unit_index); 0 in the project grid, which has none
    double case_record::*number = nullptr;
    double packing_record::*packing_number = nullptr;
    fixed_text<25> packing_record::*packing_text = nullptr;
    fixed_text<150> column_state::*project_text = nullptr;
    double per_stored = 1.0; // the form shows the stored value times this (kg/hr and mm against kg/s and m)
    std::string_view format = {}; // edit descriptor; empty: the grid's default number form
    row_access access = row_access::shown;
};

struct form_grid {
    int id;
    int template_id;
    int label_width; // of the row labels, dialog units
    std::span<const form_row> rows;
    // A units column and then one column per case; otherwise one column of project texts.
    bool case_columns = true;
};

namespace form_rows_detail {

using enum row_source;
using enum row_access;

inline constexpr std::array project{
    form_row{.label = "PROJECT NAME",
             .source = project_text,
             .project_text = &column_state::project_name,
             .access = input},
    form_row{.label = "EQUIPMENT DESIGNATION",
             .source = project_text,
             .project_text = &column_state::equipment_designation,
             .access = input},
    form_row{.label = "STUDY TITLE",
             .source = project_text,
             .project_text = &column_state::study_title,
             .access = input},
};
inline constexpr std::array vapour{
    form_row{.label = "Mass rate",
             .unit = unit_kg_hr,
             .number = &case_record::vapour_mass_rate,
             .per_stored = seconds_per_hour,
             .format = g12_4,
             .access = input},
    form_row{.label = "Density", .unit = unit_kg_m3, .number = &case_record::vapour_density, .access = input},
    form_row{
        .label = "Viscosity", .unit = unit_cp, .number = &case_record::vapour_viscosity, .access = input},
};
inline constexpr std::array liquid{
    form_row{.label = "Mass rate",
             .unit = unit_kg_hr,
             .number = &case_record::liquid_mass_rate,
             .per_stored = seconds_per_hour,
             .format = g12_5,
             .access = input},
    form_row{.label = "Density", .unit = unit_kg_m3, .number = &case_record::liquid_density, .access = input},
    form_row{
        .label = "Viscosity", .unit = unit_cp, .number = &case_record::liquid_viscosity, .access = input},
};
inline constexpr std::array packing_texts{
    form_row{.label = "Type",
             .source = packing_text,
             .unit = unit_none,
             .packing_text = &packing_record::description},
    form_row{.label = "Material",
             .source = packing_text,
             .unit = unit_none,
             .packing_text = &packing_record::material},
    form_row{
        .label = "Size", .source = packing_text, .unit = unit_none, .packing_text = &packing_record::size},
};
inline constexpr std::array packing_numbers{
    form_row{.label = "Packing factor",
             .source = packing_number,
             .unit = unit_none,
             .packing_number = &packing_record::packing_factor,
             .format = g12_4},
    form_row{.label = "Surface area",
             .source = packing_number,
             .unit = unit_m2_m3,
             .packing_number = &packing_record::surface_area},
    form_row{.label = "Voidage",
             .source = packing_number,
             .unit = unit_fract,
             .packing_number = &packing_record::voidage},
};
inline constexpr std::array calculation_mode{
    form_row{.label = "Calculation mode", .source = basis_name, .unit = unit_none},
};
// Rows 1-3 are the three quantities of the basis rules: the one the case's basis sets is its input.
inline constexpr std::array basis{
    form_row{.label = "Diam",
             .unit = unit_mm,
             .number = &case_record::diameter,
             .per_stored = mm_per_m,
             .format = g12_4,
             .access = basis_input},
    form_row{.label = "%flood",
             .unit = unit_percent,
             .number = &case_record::percent_flood,
             .access = basis_input},
    form_row{.label = "PD / unit height",
             .unit = unit_mbar_m,
             .number = &case_record::pd_per_m,
             .access = basis_input},
    form_row{.label = "Bed height", .unit = unit_m, .number = &case_record::bed_height, .access = input},
};
// The volume rates are stored by the form as it shows them.
inline constexpr std::array volume_rates{
    form_row{.label = "Vapour volume",
             .unit = unit_m3_hr,
             .number = &case_record::vapour_volume_rate,
             .format = g12_4},
    form_row{.label = "Liquid volume", .unit = unit_m3_hr, .number = &case_record::liquid_volume_rate},
    form_row{.label = "Vapour mass flux", .unit = unit_kg_s_m2, .number = &case_record::vapour_mass_flux},
    form_row{.label = "Liquid mass flux", .unit = unit_kg_s_m2, .number = &case_record::liquid_mass_flux},
};
inline constexpr std::array pressure_drop{
    form_row{.label = "Total bed PD", .unit = unit_mbar, .number = &case_record::total_pd, .format = g12_3},
    form_row{.label = "% Loading", .unit = unit_percent, .number = &case_record::percent_loading},
};
inline constexpr std::array system_parameters{
    form_row{.label = "Flow", .unit = unit_none, .number = &case_record::flow_parameter, .format = g12_3},
    form_row{.label = "Capacity (Norton)", .unit = unit_none, .number = &case_record::capacity_n},
    form_row{.label = "Capacity (Strigle)",
             .source = capacity_root,
             .unit = unit_none,
             .number = &case_record::capacity_n},
};

} // namespace form_rows_detail

// The project grid, then the case grids in the order the form sets them up.
inline constexpr std::array<form_grid, 10> form_grids{{
    {ids::grid_project, ids::template_project, 150, form_rows_detail::project, false},
    {ids::grid_vapour, ids::template_vapour, 80, form_rows_detail::vapour},
    {ids::grid_liquid, ids::template_liquid, 80, form_rows_detail::liquid},
    {ids::grid_packing_texts, ids::template_packing_texts, 80, form_rows_detail::packing_texts},
    {ids::grid_packing_numbers, ids::template_packing_numbers, 80, form_rows_detail::packing_numbers},
    {ids::grid_calculation_mode, ids::template_calculation_mode, 80, form_rows_detail::calculation_mode},
    {ids::grid_basis, ids::template_basis, 80, form_rows_detail::basis},
    {ids::grid_volume_rates, ids::template_volume_rates, 80, form_rows_detail::volume_rates},
    {ids::grid_pressure_drop, ids::template_pressure_drop, 80, form_rows_detail::pressure_drop},
    {ids::grid_system_parameters, ids::template_system_parameters, 80, form_rows_detail::system_parameters},
}};

// The grid's row numbers count from 1.
constexpr int row_number(const form_grid& g, const form_row& r)
{
    return 1 + static_cast<int>(&r - g.rows.data());
}

// The basis whose quantity a basis row holds (the basis for which the row is the input); 0 for any other row.
constexpr int basis_of_row(const form_row& r)
{
    if (r.access != row_access::basis_input) return 0;
    for (const basis_rule& rule : basis_rule_table)
        if (rule.set_value == r.number) return rule.basis;
    return 0;
}

// What a row needs to be shown and read: the field its source names, the
// project texts only in the project grid and user input only into numbers of
// the case or project texts; each basis rule's quantity in one basis row.
consteval bool form_rows_sound()
{
    for (const form_grid& g : form_grids)
        for (const form_row& r : g.rows) {
            if ((r.source == row_source::project_text) == g.case_columns) return false;
            if (g.case_columns != (r.unit != 0)) return false;
            switch (r.source) {
            case row_source::case_number:
            case row_source::capacity_root:
                if (r.number == nullptr) return false;
                break;
            case row_source::packing_number:
                if (r.packing_number == nullptr) return false;
                break;
            case row_source::packing_text:
                if (r.packing_text == nullptr) return false;
                break;
            case row_source::project_text:
                if (r.project_text == nullptr) return false;
                break;
            case row_source::basis_name:
                break;
            }
            if (r.access != row_access::shown && r.source != row_source::case_number &&
                r.source != row_source::project_text)
                return false;
            if (r.access == row_access::basis_input && (basis_of_row(r) == 0 || g.id != ids::grid_basis))
                return false;
            if (r.per_stored != 1.0 && r.source != row_source::case_number) return false;
        }
    for (const basis_rule& rule : basis_rule_table) {
        int rows = 0;
        for (const form_grid& g : form_grids)
            for (const form_row& r : g.rows)
                rows += basis_of_row(r) == rule.basis ? 1 : 0;
        if (rows != 1) return false;
    }
    return true;
}
static_assert(form_rows_sound());

// The table's entry of a grid; nullptr when the table has none.
constexpr const form_grid* form_grid_of(int id)
{
    for (const form_grid& g : form_grids)
        if (g.id == id) return &g;
    return nullptr;
}

} // namespace kyv::app
