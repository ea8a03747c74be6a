/*
 * Checks the data form on the main window. show_cases writes the state's project texts and cases
 * into the form's grids; update_cases reads the typed cells back into the state in stored units,
 * clears results, warns of out-of-range values and shows the form afresh. Most tests set `s.core`,
 * call show_cases, type into cells with `grid_type_cell`, call update_cases, then compare the
 * state, cell texts and the message boxes recorded in `seen`. Each expected range warning is a
 * modal box, so a test queues one OK per warning; the fixture fails on an unexpected box or a
 * leftover answer.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <utility>
#include <vector>

#include "app/data_form.h"
#include "app/resources/form_rows.h"
#include "command_fixture.h"

namespace kyv::app {
namespace {

using testing::command_fixture;
using testing::ok;

// The form on the kit's main window, with three packings in the table.
class data_form : public command_fixture {
  protected:
    // Fills packing slots 1 to 7 with factor 10n and area 100+n, so a shown packing gives away its
    // slot: slot 7 shows 70.00 and 107.
    data_form()
    {
        s.core.n_packings = 7;
        for (int n = 1; n <= 7; ++n) {
            packing_record& p = s.core.packing_slot(n);
            p.description = "Pall rings " + std::to_string(n);
            p.material = "Metal";
            p.size = std::to_string(n) + " in";
            p.packing_factor = 10.0 * n;
            p.surface_area = 100.0 + n;
            p.voidage = 0.9;
        }
    }
    ~data_form() override
    {
        // Showing and reading the form address only cells that its grids have.
        EXPECT_EQ(kit.missing_cell_count(), 0) << kit.first_missing_cell();
    }

    // Returns the text on show, which may be rounded, not the value the cell holds.
    std::string cell(int grid, int column, int row) { return kit.grid_cell_text(grid, column, row); }
    std::vector<std::string> column(int grid, int column, int rows)
    {
        std::vector<std::string> out;
        for (int r = 1; r <= rows; ++r)
            out.push_back(cell(grid, column, r));
        return out;
    }
    // Requires every recorded exchange to be an OK information box with the warning title. From
    // each text it drops the trailing CR + "Program continuing" and the first line. For example,
    // "Case 1 : Absorber", CR, "Bed height outside expected range", CR, "Program continuing"
    // yields "Bed height outside expected range".
    std::vector<std::string> warning_texts() const
    {
        std::vector<std::string> out;
        for (const auto& x : seen) {
            EXPECT_EQ(x.box.title, "Warning : Possible data error");
            EXPECT_EQ(x.box.icon, icon_information);
            EXPECT_EQ(x.box.buttons, buttons_ok);
            const std::string suffix = std::string(1, CR) + "Program continuing";
            EXPECT_TRUE(x.box.text.ends_with(suffix)) << x.box.text;
            const std::string text = x.box.text.substr(0, x.box.text.size() - suffix.size());
            // The first line names the case.
            const std::size_t cut = text.find(CR);
            EXPECT_NE(cut, std::string::npos) << text;
            out.push_back(cut == std::string::npos ? text : text.substr(cut + 1));
        }
        return out;
    }

    // The case line that opens each warning box.
    std::vector<std::string> warning_cases() const
    {
        std::vector<std::string> out;
        for (const auto& x : seen)
            out.push_back(x.box.text.substr(0, x.box.text.find(CR)));
        return out;
    }
};

// The template case shows as "New Case" with start-up values. Its volume rates are derived: 1000
// kg/hr at 1 kg/m3 gives 1000 m3/hr, and 30000 kg/hr at 1000 kg/m3 gives 30 m3/hr. It shows
// packing slot 7, and its basis is the diameter, shown as "Diam. set".
TEST_F(data_form, TemplateCaseAsStartUpShowsIt)
{
    show_cases(s, kit);
    EXPECT_EQ(kit.current_dialog(), ids::dialog_data_form);
    EXPECT_EQ(column(ids::grid_project, 1, 3),
              (std::vector<std::string>{"General Project", "Column", "Design Rating"}));

    EXPECT_EQ(kit.grid_column_label(ids::grid_vapour, 2), "New Case");
    EXPECT_EQ(column(ids::grid_vapour, 1, 3), (std::vector<std::string>{"kg/hr", "kg/m3", "cP"}));
    EXPECT_EQ(column(ids::grid_vapour, 2, 3), (std::vector<std::string>{"1000.", "1", "0.01"}));
    EXPECT_EQ(column(ids::grid_liquid, 2, 3), (std::vector<std::string>{"30000.", "1000", "1"}));
    EXPECT_EQ(column(ids::grid_packing_texts, 1, 3), (std::vector<std::string>{"-", "-", "-"}));
    EXPECT_EQ(column(ids::grid_packing_texts, 2, 3),
              (std::vector<std::string>{"Pall rings 7", "Metal", "7 in"}));
    EXPECT_EQ(column(ids::grid_packing_numbers, 1, 3), (std::vector<std::string>{"-", "m2/m3", "fract"}));
    EXPECT_EQ(column(ids::grid_packing_numbers, 2, 3), (std::vector<std::string>{"70.00", "107", "0.9"}));
    EXPECT_EQ(cell(ids::grid_calculation_mode, 2, 1), "Diam. set");
    EXPECT_EQ(column(ids::grid_basis, 1, 4), (std::vector<std::string>{"mm", "%", "mbar/m", "m"}));
    EXPECT_EQ(column(ids::grid_basis, 2, 4), (std::vector<std::string>{"1000.", "-1", "-1", "1"}));
    EXPECT_EQ(column(ids::grid_volume_rates, 1, 4),
              (std::vector<std::string>{"m3/hr", "m3/hr", "kg/s/m2", "kg/s/m2"}));
    EXPECT_EQ(column(ids::grid_volume_rates, 2, 4), (std::vector<std::string>{"1000.", "30", "0", "0"}));
    EXPECT_EQ(column(ids::grid_pressure_drop, 1, 2), (std::vector<std::string>{"mbar", "%"}));
    EXPECT_EQ(column(ids::grid_pressure_drop, 2, 2), (std::vector<std::string>{"-1.00", "0"}));
    EXPECT_EQ(column(ids::grid_system_parameters, 1, 3), (std::vector<std::string>{"-", "-", "-"}));
    // Flow parameter 30 x sqrt(1/1000) = 0.9487; a capacity of -1 shows -1 in both rows.
    EXPECT_EQ(column(ids::grid_system_parameters, 2, 3), (std::vector<std::string>{"0.949", "-1", "-1"}));
    EXPECT_EQ(kit.dialog_get_string(ids::field_warnings), "");
    // The volume rates are stored on the way, m3/hr.
    EXPECT_DOUBLE_EQ(s.core.case_at(1).vapour_volume_rate, 1000.0);
    EXPECT_DOUBLE_EQ(s.core.case_at(1).liquid_volume_rate, 30.0);
}

// The row labels as the user reads them, each grid's in order: a reference apart from the form's table.
TEST_F(data_form, RowLabelsAsTheUserReadsThem)
{
    // Lists the ten grids in reading order. The size check makes a grid added to form_grids
    // without a list here fail.
    const std::vector<std::pair<int, std::vector<std::string>>> labels = {
        {ids::grid_project, {"PROJECT NAME", "EQUIPMENT DESIGNATION", "STUDY TITLE"}},
        {ids::grid_vapour, {"Mass rate", "Density", "Viscosity"}},
        {ids::grid_liquid, {"Mass rate", "Density", "Viscosity"}},
        {ids::grid_packing_texts, {"Type", "Material", "Size"}},
        {ids::grid_packing_numbers, {"Packing factor", "Surface area", "Voidage"}},
        {ids::grid_calculation_mode, {"Calculation mode"}},
        {ids::grid_basis, {"Diam", "%flood", "PD / unit height", "Bed height"}},
        {ids::grid_volume_rates, {"Vapour volume", "Liquid volume", "Vapour mass flux", "Liquid mass flux"}},
        {ids::grid_pressure_drop, {"Total bed PD", "% Loading"}},
        {ids::grid_system_parameters, {"Flow", "Capacity (Norton)", "Capacity (Strigle)"}},
    };
    show_cases(s, kit);
    ASSERT_EQ(labels.size(), form_grids.size());
    for (const auto& [grid, want] : labels) {
        std::vector<std::string> shown;
        for (int r = 1; r <= kit.grid_row_count(grid); ++r)
            shown.push_back(kit.grid_row_label(grid, r));
        EXPECT_EQ(shown, want) << "grid " << grid;
    }
}

// Large rates switch to exponent form: 30000 kg/hr shows "0.3000E+05" and 123456 shows
// "0.12346E+06". The unset diameter shows "-1.000" and 12.345 shows "12.3". A flow parameter of
// 0.012345 shows "0.123E-01".
TEST_F(data_form, FirstRowsThroughTheirEditDescriptors)
{
    case_record& c = s.core.case_at(1);
    c.vapour_mass_rate = 30000.0 / 3600.0;
    c.liquid_mass_rate = 123456.0 / 3600.0;
    c.diameter = diameter_not_set;
    c.total_pd = 12.345;
    c.flow_parameter = 0.012345;
    c.capacity_n = 0.04;
    show_cases(s, kit);
    EXPECT_EQ(cell(ids::grid_vapour, 2, 1), "0.3000E+05");
    EXPECT_EQ(cell(ids::grid_liquid, 2, 1), "0.12346E+06");
    EXPECT_EQ(cell(ids::grid_basis, 2, 1), "-1.000");
    EXPECT_EQ(cell(ids::grid_pressure_drop, 2, 1), "12.3");
    EXPECT_EQ(cell(ids::grid_system_parameters, 2, 1), "0.123E-01");
    EXPECT_EQ(cell(ids::grid_system_parameters, 2, 3), "0.2");
    // The cell keeps the exact value behind its rounded text.
    EXPECT_EQ(kit.grid_get_cell_double(ids::grid_liquid, 2, 1), c.liquid_mass_rate * 3600.0);
}

TEST_F(data_form, ColumnsFollowTheNumberOfCases)
{
    // The counts shrink from 4 to 0 and grow again to 2, so columns are shown both removed and
    // added. Grids with case columns get one unit column plus one per case; the others keep one
    // column.
    for (const int n : {4, 0, 2}) {
        SCOPED_TRACE(n);
        testing::make_cases(s.core, n);
        for (int i = 1; i <= n; ++i)
            s.core.case_at(i).calc_warning = true;
        s.core.method = rating_method::billet_schultes;
        show_cases(s, kit);
        for (const form_grid& g : form_grids)
            EXPECT_EQ(kit.grid_column_count(g.id), g.case_columns ? n + 1 : 1) << "grid " << g.id;
        for (int i = 1; i <= n; ++i)
            EXPECT_EQ(kit.grid_column_label(ids::grid_vapour, i + 1),
                      std::string("Case ") + char('A' + i - 1));
        EXPECT_EQ(cell(ids::grid_vapour, 1, 1), "kg/hr");
        // With no cases, nothing is listed in the warnings field, even under Billet-Schultes.
        if (n == 0) {
            EXPECT_EQ(kit.dialog_get_string(ids::field_warnings), "");
        }
    }
}

TEST_F(data_form, BasisCellStates)
{
    testing::make_cases(s.core, 4);
    // Bases 1 to 3 name the diameter, %flood and PD/m rows; 0 names none.
    const int bases[] = {1, 2, 3, 0};
    for (int i = 1; i <= 4; ++i)
        s.core.case_at(i).basis = bases[i - 1];
    // Case 4's basis names no row: its states stay as they were.
    show_cases(s, kit);
    // Marks case 4's basis cells read-only after the first show. The second show then proves that
    // basis 0 leaves them as they were.
    for (int row = 1; row <= 3; ++row)
        kit.grid_state_cell(ids::grid_basis, 5, row, kit::cell_read_only);
    show_cases(s, kit);
    // For bases 1 to 3, only the row the basis names is editable in that case's column.
    for (int i = 1; i <= 3; ++i)
        for (int row = 1; row <= 3; ++row)
            EXPECT_EQ(kit.grid_cell_state(ids::grid_basis, i + 1, row),
                      row == bases[i - 1] ? kit::cell_editable : kit::cell_read_only)
                << "case " << i << " row " << row;
    for (int row = 1; row <= 3; ++row)
        EXPECT_EQ(kit.grid_cell_state(ids::grid_basis, 5, row), kit::cell_read_only);
    EXPECT_EQ(column(ids::grid_calculation_mode, 2, 1), (std::vector<std::string>{"Diam. set"}));
    EXPECT_EQ(cell(ids::grid_calculation_mode, 3, 1), "% flood set");
    EXPECT_EQ(cell(ids::grid_calculation_mode, 4, 1), "DP/m set");
}

TEST_F(data_form, WarningsFieldListsBilletSchultesCases)
{
    struct row {
        int method;
        std::vector<int> warned;
        std::string text;
    };
    const std::string prefix = "Calculation error in case(s) : ";
    // Under method 2, the field lists each flagged case number followed by " ;". With none flagged
    // it is empty. Methods 3 and 1 leave it empty even with cases flagged.
    const row rows[] = {
        {2, {2, 4}, prefix + " 2 ; 4 ;"},
        {2, {1, 2, 3, 4}, prefix + " 1 ; 2 ; 3 ; 4 ;"},
        {2, {3}, prefix + " 3 ;"},
        {2, {}, ""},
        {3, {2, 4}, ""},
        {1, {1}, ""},
    };
    testing::make_cases(s.core, 4);
    for (const auto& r : rows) {
        s.core.method = static_cast<rating_method>(r.method);
        for (int i = 1; i <= 4; ++i)
            s.core.case_at(i).calc_warning = false;
        for (const int i : r.warned)
            s.core.case_at(i).calc_warning = true;
        show_cases(s, kit);
        EXPECT_EQ(kit.dialog_get_string(ids::field_warnings), r.text);
    }
    // All four entries fit the 50-character field: 48 characters with the last blank.
    EXPECT_EQ((prefix + " 1 ; 2 ; 3 ; 4 ; ").size(), 48u);
}

TEST_F(data_form, PackingCellsWholeAndCaseWithoutPacking)
{
    testing::make_cases(s.core, 2);
    // The cell shows 25 characters of the longer description, and the narrow cell carries the same
    // 25 characters as its tip.
    s.core.packing_slot(3).description = "Super-Intalox-Saddles-Ceramic";
    s.core.case_at(1).packing = 3;
    s.core.case_at(2).packing = 0;
    show_cases(s, kit);
    // The whole stored text; the cell too narrow for it has it as its tip.
    EXPECT_EQ(cell(ids::grid_packing_texts, 2, 1), "Super-Intalox-Saddles-Cer");
    // The tips are read with the form dialog selected.
    kit.dialog_select(ids::dialog_data_form);
    EXPECT_EQ(kit.grid_cell_tip(ids::grid_packing_texts, 2, 1), "Super-Intalox-Saddles-Cer");
    EXPECT_EQ(kit.grid_cell_tip(ids::grid_packing_texts, 3, 1), "") << "\"undefined\" fits";
    EXPECT_EQ(column(ids::grid_packing_texts, 3, 3),
              (std::vector<std::string>{"undefined", "undefined", "undefined"}));
    // A case with packing 0 shows "undefined" texts and the not-set marker in each number row.
    EXPECT_EQ(column(ids::grid_packing_numbers, 3, 3), (std::vector<std::string>{"-1.000", "-1", "-1"}));
}

TEST_F(data_form, UpdateReadsTheFormInStoredUnits)
{
    testing::make_cases(s.core, 2);
    case_record& c1 = s.core.case_at(1);
    c1.vapour_mass_rate = 1234.5678 / 3600.0;
    c1.area = 0.8;
    c1.calc_warning = true;
    c1.capacity_n = 0.5;
    c1.vapour_mass_flux = 3.0;
    c1.percent_loading = 60.0;
    show_cases(s, kit);

    kit.grid_type_cell(ids::grid_liquid, 2, 1, "36000");
    kit.grid_type_cell(ids::grid_liquid, 2, 2, "900");
    kit.grid_type_cell(ids::grid_basis, 2, 1, "1500");
    kit.grid_type_cell(ids::grid_basis, 2, 4, "3.5");
    // The refused entry leaves the cell at 1 and prints no warning.
    kit.grid_type_cell(ids::grid_vapour, 3, 2, "not a number"); // refused: the cell keeps 1
    kit.grid_type_cell(ids::grid_project, 1, 1, "Refinery revamp");
    update_cases(s, kit);

    EXPECT_EQ(s.core.project_name.str(), fixed_text<150>("Refinery revamp").str());
    // The rate on show is 1235. but the value read back is the one put.
    EXPECT_DOUBLE_EQ(c1.vapour_mass_rate * 3600.0, 1234.5678);
    // 36000 kg/hr is stored as 10 kg/s, and 1500 mm as 1.5 m.
    EXPECT_EQ(c1.liquid_mass_rate, 36000.0 / 3600.0);
    EXPECT_EQ(c1.liquid_density, 900.0);
    EXPECT_EQ(c1.diameter, 1.5);
    EXPECT_EQ(c1.bed_height, 3.5);
    EXPECT_EQ(s.core.case_at(2).vapour_density, 1.0);
    // Case 1 keeps the template's diameter basis, so the %flood and PD/m rows are read as not set.
    EXPECT_EQ(c1.percent_flood, value_not_set);
    EXPECT_EQ(c1.pd_per_m, value_not_set);
    // Update resets every result to value_not_set, but area and calc_warning keep their values.
    for (const double r :
         {c1.total_pd, c1.percent_loading, c1.capacity_n, c1.vapour_mass_flux, c1.liquid_mass_flux})
        EXPECT_EQ(r, value_not_set);
    EXPECT_EQ(c1.area, 0.8);
    EXPECT_TRUE(c1.calc_warning);
    // The flow parameter is recomputed from the new rates, with vapour density 1 and liquid
    // density 900.
    EXPECT_EQ(c1.flow_parameter, (c1.liquid_mass_rate / c1.vapour_mass_rate) * std::sqrt(1.0 / 900.0));
    // The form was shown afresh.
    EXPECT_EQ(cell(ids::grid_pressure_drop, 2, 1), "-1.00");
    EXPECT_EQ(cell(ids::grid_vapour, 2, 1), "1235.");
    EXPECT_EQ(cell(ids::grid_liquid, 2, 1), "36000.");
    // No box comes up: 900 lies within 500..2000 and 3.5 within 0.1..15.
    EXPECT_TRUE(seen.empty());
}

// Each input row of the form, typed into alone, reaches its own field and no
// other. The rows' fields and units are written out here, not taken from the
// form's table that the code reads by.
TEST_F(data_form, EveryInputRowReadsIntoItsField)
{
    // `shown_per_stored` converts the stored value to the shown one: 3600 for kg/s to kg/hr, 1000
    // for m to mm.
    struct number_row {
        int grid;
        int row;
        int basis; // the basis under which the row is an input; 0: any
        double case_record::*field;
        double shown_per_stored; // kg/hr per kg/s, mm per m
    };
    const number_row numbers[] = {
        {ids::grid_vapour, 1, 0, &case_record::vapour_mass_rate, 3600.0},
        {ids::grid_vapour, 2, 0, &case_record::vapour_density, 1.0},
        {ids::grid_vapour, 3, 0, &case_record::vapour_viscosity, 1.0},
        {ids::grid_liquid, 1, 0, &case_record::liquid_mass_rate, 3600.0},
        {ids::grid_liquid, 2, 0, &case_record::liquid_density, 1.0},
        {ids::grid_liquid, 3, 0, &case_record::liquid_viscosity, 1.0},
        {ids::grid_basis, 1, basis_diameter, &case_record::diameter, 1000.0},
        {ids::grid_basis, 2, basis_percent_flood, &case_record::percent_flood, 1.0},
        {ids::grid_basis, 3, basis_pd_per_m, &case_record::pd_per_m, 1.0},
        {ids::grid_basis, 4, 0, &case_record::bed_height, 1.0},
    };
    const std::pair<int, fixed_text<150> column_state::*> texts[] = {
        {1, &column_state::project_name},
        {2, &column_state::equipment_designation},
        {3, &column_state::study_title},
    };
    // The lists name every row that the form reads back.
    std::size_t read_back_rows = 0;
    // Counts every row the form reads back, so a new input row without an entry in these lists
    // fails.
    for (const form_grid& g : form_grids)
        for (const form_row& row : g.rows)
            read_back_rows += row.access != row_access::shown;
    EXPECT_EQ(read_back_rows, std::size(numbers) + std::size(texts));

    // Types 7.25 into the one cell and updates; what the state held before.
    const auto type_alone = [&](int grid, int column, int row, int basis) {
        // Start-up values each time, so each row is typed into a fresh state.
        set_start_defaults(s.core);
        if (basis != 0) s.core.case_at(1).basis = basis;
        show_cases(s, kit);
        column_state before = s.core;
        kit.grid_type_cell(grid, column, row, "7.25");
        answers.push_back(ok()); // a range warning, where the value is out of range
        update_cases(s, kit);
        // Drops the queued OK when no warning came, so the fixture finds no leftover answer.
        answers.clear();
        return before;
    };
    // The other inputs keep their values; a basis row of another basis holds a result.
    const auto expect_others_kept = [&](const column_state& before, const void* typed) {
        for (const number_row& n : numbers)
            if (&n != typed && (n.basis == 0 || n.basis == before.case_at(1).basis)) {
                EXPECT_DOUBLE_EQ(s.core.case_at(1).*n.field, before.case_at(1).*n.field)
                    << n.grid << " row " << n.row;
            }
        for (const auto& [row, field] : texts)
            if (&field != typed) {
                EXPECT_EQ(s.core.*field, before.*field) << "project row " << row;
            }
    };
    for (const number_row& n : numbers) {
        SCOPED_TRACE(std::to_string(n.grid) + " row " + std::to_string(n.row));
        const column_state before = type_alone(n.grid, 2, n.row, n.basis);
        // 7.25 kg/hr is stored as 7.25/3600 kg/s, and 7.25 mm as 0.00725 m.
        EXPECT_EQ(s.core.case_at(1).*n.field, 7.25 / n.shown_per_stored);
        expect_others_kept(before, &n);
    }
    for (const auto& [row, field] : texts) {
        SCOPED_TRACE("project row " + std::to_string(row));
        const column_state before = type_alone(ids::grid_project, 1, row, 0);
        EXPECT_EQ((s.core.*field).trimmed(), "7.25");
        expect_others_kept(before, &field);
    }
    seen.clear();
}

TEST_F(data_form, UpdateReadsOnlyTheInputOfTheBasis)
{
    testing::make_cases(s.core, 4);
    // Basis 7 names no row.
    const int bases[] = {1, 2, 3, 7};
    for (int i = 1; i <= 4; ++i) {
        case_record& c = s.core.case_at(i);
        c.basis = bases[i - 1];
        c.diameter = 2.0;
        c.percent_flood = 80.0;
        c.pd_per_m = 4.0;
    }
    show_cases(s, kit);
    // Types the same three values into all four case columns; each case reads only its basis row.
    for (int col = 2; col <= 5; ++col) {
        kit.grid_type_cell(ids::grid_basis, col, 1, "1200");
        kit.grid_type_cell(ids::grid_basis, col, 2, "0");
        kit.grid_type_cell(ids::grid_basis, col, 3, "-5");
    }
    update_cases(s, kit);
    struct expected {
        double diameter, percent_flood, pd_per_m;
    };
    // A zero or negative input is stored as entered; a basis outside 1..3 keeps all three.
    const expected want[] = {
        {1.2, -1, -1}, {diameter_not_set, 0, -1}, {diameter_not_set, -1, -5}, {2, 80, 4}};
    for (int i = 1; i <= 4; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(s.core.case_at(i).diameter, want[i - 1].diameter);
        EXPECT_EQ(s.core.case_at(i).percent_flood, want[i - 1].percent_flood);
        EXPECT_EQ(s.core.case_at(i).pd_per_m, want[i - 1].pd_per_m);
    }
    // After the reshow, case 2's diameter and PD/m show their not-set markers.
    EXPECT_EQ(cell(ids::grid_basis, 3, 1), "-1.000");
    EXPECT_EQ(cell(ids::grid_basis, 3, 3), "-1");
}

TEST_F(data_form, RangeWarningsAtTheBoundsAndBeyond)
{
    struct row {
        int grid, cell_row;
        const char* value;
        const char* warning; // nullptr: none
    };
    // The bounds themselves pass: density 0.1..20 and 500..2000, viscosity 0.002..0.1 and 0.1..30,
    // bed height 0.1..15. Values just beyond them warn.
    const row rows[] = {
        {ids::grid_vapour, 2, "0.1", nullptr},
        {ids::grid_vapour, 2, "20", nullptr},
        {ids::grid_vapour, 2, "0.099", "Vapour phase density outside expected range"},
        {ids::grid_vapour, 2, "20.01", "Vapour phase density outside expected range"},
        {ids::grid_liquid, 2, "500", nullptr},
        {ids::grid_liquid, 2, "2000", nullptr},
        {ids::grid_liquid, 2, "499", "Liquid phase density outside expected range"},
        {ids::grid_liquid, 3, "0.1", nullptr},
        {ids::grid_liquid, 3, "30", nullptr},
        {ids::grid_liquid, 3, "31", "Liquid phase viscosity outside expected range"},
        {ids::grid_vapour, 3, "0.002", nullptr},
        {ids::grid_vapour, 3, "0.1", nullptr},
        {ids::grid_vapour, 3, "0.0019", "Vapour phase viscosity outside expected range"},
        {ids::grid_basis, 4, "0.1", nullptr},
        {ids::grid_basis, 4, "15", nullptr},
        {ids::grid_basis, 4, "15.5", "Bed height outside expected range"},
        {ids::grid_basis, 4, "0", "Bed height outside expected range"},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(std::to_string(r.grid) + " row " + std::to_string(r.cell_row) + " = " + r.value);
        set_start_defaults(s.core);
        seen.clear();
        show_cases(s, kit);
        kit.grid_type_cell(r.grid, 2, r.cell_row, r.value);
        // An OK is queued only for an expected warning; any other box fails at the responder.
        if (r.warning) answers.push_back(ok());
        update_cases(s, kit);
        EXPECT_EQ(warning_texts(),
                  r.warning ? std::vector<std::string>{r.warning} : std::vector<std::string>{});
        // The value entered is kept all the same.
        EXPECT_EQ(kit.grid_get_cell_double(r.grid, 2, r.cell_row), std::stod(r.value));
    }
    // The last row's bed height of 0 was stored despite its warning.
    EXPECT_EQ(s.core.case_at(1).bed_height, 0.0);
}

// The form takes no NaN, but a case file may bring one: Update warns of it.
TEST_F(data_form, RangeWarningsForAValueThatIsNotANumber)
{
    set_start_defaults(s.core);
    // The NaN comes straight into the state, as a case file could bring it, and the range check
    // reports it.
    s.core.case_at(1).liquid_viscosity = std::numeric_limits<double>::quiet_NaN();
    seen.clear();
    show_cases(s, kit);
    answers.push_back(ok());
    update_cases(s, kit);
    EXPECT_EQ(warning_texts(), std::vector<std::string>{"Liquid phase viscosity outside expected range"});
}

TEST_F(data_form, RangeWarningsCaseByCaseInCheckOrder)
{
    testing::make_cases(s.core, 2);
    s.core.case_at(1).case_name = "Absorber";
    s.core.case_at(2).case_name = "Stripper";
    show_cases(s, kit);
    for (int col = 2; col <= 3; ++col) {
        kit.grid_type_cell(ids::grid_vapour, col, 3, "0.5");
        kit.grid_type_cell(ids::grid_basis, col, 4, "20");
        kit.grid_type_cell(ids::grid_liquid, col, 2, "3000");
    }
    // Six answers: three warnings for each of the two cases.
    for (int i = 0; i < 6; ++i)
        answers.push_back(ok());
    update_cases(s, kit);
    // Warnings follow the check order (liquid density, vapour viscosity, bed height) and not the
    // order typed. Each case's warnings come before the next case's.
    const std::vector<std::string> one_case{"Liquid phase density outside expected range",
                                            "Vapour phase viscosity outside expected range",
                                            "Bed height outside expected range"};
    std::vector<std::string> both = one_case;
    both.insert(both.end(), one_case.begin(), one_case.end());
    EXPECT_EQ(warning_texts(), both);
    const std::string first = "Case 1 : Absorber";
    const std::string second = "Case 2 : Stripper";
    EXPECT_EQ(warning_cases(), (std::vector<std::string>{first, first, first, second, second, second}));
}

TEST_F(data_form, UpdateWithoutCasesReadsOnlyTheProjectTexts)
{
    // With no cases, only the project grid is read; case 1's slot is left untouched.
    s.core.n_cases = 0;
    show_cases(s, kit);
    kit.grid_type_cell(ids::grid_project, 1, 3, "Flooding study");
    const case_record before = s.core.case_at(1);
    update_cases(s, kit);
    EXPECT_EQ(s.core.study_title.trimmed(), "Flooding study");
    EXPECT_EQ(s.core.case_at(1), before);
    EXPECT_EQ(kit.grid_column_count(ids::grid_basis), 1);
}

TEST_F(data_form, ZeroDensityShowsWithoutStoppingTheForm)
{
    s.core.case_at(1).vapour_density = 0.0;
    // Answers the range warning for vapour density 0, which is below 0.1.
    answers.push_back(ok());
    show_cases(s, kit);
    kit.grid_type_cell(ids::grid_vapour, 2, 2, "0");
    update_cases(s, kit);
    // No finite volume rate: the rate is not set and its cell shows the marker, not "inf".
    EXPECT_EQ(s.core.case_at(1).vapour_volume_rate, value_not_set);
    // The zero density leaves the flow parameter at 0.
    EXPECT_EQ(s.core.case_at(1).flow_parameter, 0.0);
    EXPECT_EQ(cell(ids::grid_volume_rates, 2, 1), "-1.000");
}

} // namespace
} // namespace kyv::app
