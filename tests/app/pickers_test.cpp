#include <gtest/gtest.h>

#include "app/pickers.h"
#include "command_fixture.h"
#include "engine/update.h"

namespace kyv::app {
namespace {

TEST(PickerBasisRule, ComputedValueBecomesTheInputOrDefaults)
{
    struct row {
        const char* what;
        int basis;
        double diameter, percent_flood, pd_per_m;             // before
        double new_diameter, new_percent_flood, new_pd_per_m; // after
    };
    const row rows[] = {
        {"diameter kept", 1, 1.2, 65.0, 3.0, 1.2, -1.0, -1.0},
        {"diameter to compute becomes 1 m", 1, -0.001, 65.0, 3.0, 1.0, -1.0, -1.0},
        {"computed flood kept", 2, 1.2, 65.0, 3.0, -0.001, 65.0, -1.0},
        {"flood not set becomes 70", 2, 1.2, -1.0, 3.0, -0.001, 70.0, -1.0},
        {"flood of zero becomes 70", 2, 1.2, 0.0, 3.0, -0.001, 70.0, -1.0},
        {"computed pressure drop kept", 3, 1.2, 65.0, 3.0, -0.001, -1.0, 3.0},
        {"flooded pressure drop becomes 1", 3, 1.2, 65.0, -99.0, -0.001, -1.0, 1.0},
        {"basis outside 1..3 untouched", 0, 1.2, 65.0, -99.0, 1.2, 65.0, -99.0},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.what);
        case_record c;
        c.basis = r.basis;
        c.diameter = r.diameter;
        c.percent_flood = r.percent_flood;
        c.pd_per_m = r.pd_per_m;
        apply_basis_rule(c);
        EXPECT_DOUBLE_EQ(c.diameter, r.new_diameter);
        EXPECT_DOUBLE_EQ(c.percent_flood, r.new_percent_flood);
        EXPECT_DOUBLE_EQ(c.pd_per_m, r.new_pd_per_m);
    }
}

TEST(PickerBasisRule, ClearingKeepsCapacityAndVolumes)
{
    case_record c;
    c.percent_loading = 50;
    c.total_pd = 4;
    c.vapour_mass_flux = 2;
    c.liquid_mass_flux = 3;
    c.capacity_n = 0.01;
    c.flow_parameter = 0.1;
    c.area = 0.7;
    c.vapour_volume_rate = 100;
    case_record expected = c;
    expected.percent_loading = expected.total_pd = expected.vapour_mass_flux = expected.liquid_mass_flux =
        -1.0;
    clear_stale_results(c);
    EXPECT_EQ(c, expected);
}

TEST(PickerOptions, UsablePackingsInOrderWithWholeDesignations)
{
    column_state core;
    core.n_packings = 4;
    const char flags[4][3] = {{'Y', 'N', 'Y'}, {'N', 'Y', 'N'}, {'Y', 'Y', 'Y'}, {'Y', 'Y', 'N'}};
    for (int p = 0; p < 4; ++p) {
        core.packings[p].usable = {flags[p][0], flags[p][1], flags[p][2]};
        core.packings[p].description = "Raschig rings 1/16in wall";
        core.packings[p].material = "metal";
        core.packings[p].size = std::to_string(25 * (p + 1)) + " mm (" + std::to_string(p + 1) + " in)";
    }
    core.packings[2].description = "Intalox Metal Tower Packing"; // cut to 25 by the record
    core.packings[4].usable = {'Y', 'Y', 'Y'};                    // beyond n_packings
    core.method = rating_method::billet_schultes;
    const packing_options options = build_packing_options(core);
    EXPECT_EQ(options.packing_of, (std::vector<int>{2, 3, 4}));
    // Options 1 and 3 agree in their first 30 characters: only the whole texts tell them apart.
    EXPECT_EQ(options.texts, (std::vector<std::string>{"Raschig rings 1/16in wall; metal; 50 mm (2 in)",
                                                       "Intalox Metal Tower Packi; metal; 75 mm (3 in)",
                                                       "Raschig rings 1/16in wall; metal; 100 mm (4 in)"}));
    EXPECT_EQ(options.option_of(3), 2);
    EXPECT_EQ(options.option_of(1), 0);
    EXPECT_EQ(options.option_of(0), 0);
    core.method = rating_method::kg_strigle;
    EXPECT_EQ(build_packing_options(core).packing_of, (std::vector<int>{1, 3}));
}

class Pickers : public testing::command_fixture {
  protected:
    Pickers()
    {
        s.core.n_packings = 4;
        const char flags[4][3] = {{'Y', 'N', 'Y'}, {'N', 'Y', 'N'}, {'Y', 'Y', 'Y'}, {'N', 'Y', 'N'}};
        for (int p = 0; p < 4; ++p) {
            s.core.packings[p].usable = {flags[p][0], flags[p][1], flags[p][2]};
            s.core.packings[p].description = "Type " + std::to_string(p + 1);
            s.core.packings[p].material = "Metal";
            s.core.packings[p].size = "1 in";
        }
        s.core.method = rating_method::billet_schultes; // options: packings 2, 3, 4
        testing::make_cases(s.core, 3);
        s.core.case_at(1).packing = 3; // option 2
        s.core.case_at(2).packing = 1; // not usable by the method
        s.core.case_at(3).packing = 0; // none
        for (int c = 1; c <= 3; ++c) {
            s.core.case_at(c).diameter = 1.5;
            s.core.case_at(c).percent_loading = 40;
        }
        s.results_valid = true;
    }
    // Answers the picker after the user chose option n for the cases given as {case, n}.
    testing::answer choose(int grid, std::vector<std::pair<int, int>> picks, int button = 1)
    {
        return testing::press(button, [grid, picks](kit::window_kit& k) {
            for (auto [c, n] : picks)
                k.grid_pick_option(grid, c, 1, n);
        });
    }
};

// Each column is headed by its case and opens on the case's own packing: one
// the method cannot use is listed after the usable ones, marked so, and a case
// without a packing shows none.
TEST_F(Pickers, PackingPickerOpensOnEachCasesOwnPacking)
{
    s.core.case_at(3).case_name = "";
    answers = {testing::press(2, [](kit::window_kit& k) {
        EXPECT_EQ(k.dialog_caption(), "Select packing type");
        ASSERT_EQ(k.grid_column_count(ids::grid_packing_picker), 3);
        const std::vector<std::string> usable{"Type 2; Metal; 1 in", "Type 3; Metal; 1 in",
                                              "Type 4; Metal; 1 in"};
        std::vector<std::string> with_own = usable;
        with_own.push_back("Type 1; Metal; 1 in (not usable with Billet & Schultes)");
        EXPECT_EQ(k.grid_menu_options(ids::grid_packing_picker, 1), usable);
        EXPECT_EQ(k.grid_menu_options(ids::grid_packing_picker, 2), with_own);
        EXPECT_EQ(k.grid_menu_options(ids::grid_packing_picker, 3), usable);
        EXPECT_EQ(k.grid_get_menu(ids::grid_packing_picker, 1, 1), std::vector<int>{2});
        EXPECT_EQ(k.grid_get_menu(ids::grid_packing_picker, 2, 1), std::vector<int>{4});
        EXPECT_EQ(k.grid_get_menu(ids::grid_packing_picker, 3, 1), std::vector<int>{0});
        EXPECT_EQ(k.grid_column_label(ids::grid_packing_picker, 1), "Case A");
        EXPECT_EQ(k.grid_column_label(ids::grid_packing_picker, 2), "Case B");
        EXPECT_EQ(k.grid_column_label(ids::grid_packing_picker, 3), "Case 3");
    })};
    const auto before = s.core.case_table;
    on_dialog_button(s, kit, ids::button_select_packing);
    EXPECT_EQ(dialogs_shown(), std::vector<int>{ids::dialog_packing_picker});
    EXPECT_EQ(s.core.case_table, before); // cancelled
    EXPECT_TRUE(s.results_valid);
}

TEST_F(Pickers, PickingTheEntryOfAnUnusablePackingKeepsIt)
{
    answers = {choose(ids::grid_packing_picker, {{2, 4}})};
    const case_record case2 = s.core.case_at(2);
    on_dialog_button(s, kit, ids::button_select_packing);
    EXPECT_EQ(s.core.case_at(2), case2);
}

TEST_F(Pickers, PackingPickerStoresWhatTheUserChanged)
{
    // Case 1 moves to packing 4; case 2 is left on its own (unusable) packing and
    // keeps it; case 3 (none) is given packing 3.
    answers = {choose(ids::grid_packing_picker, {{1, 3}, {3, 2}})};
    const case_record case2 = s.core.case_at(2);
    on_dialog_button(s, kit, ids::button_select_packing);
    EXPECT_EQ(s.core.case_at(1).packing, 4);
    EXPECT_EQ(s.core.case_at(1).percent_loading, -1.0);
    EXPECT_EQ(s.core.case_at(1).diameter, 1.5);
    EXPECT_EQ(s.core.case_at(1).percent_flood, -1.0);
    EXPECT_EQ(s.core.case_at(2), case2);
    EXPECT_EQ(s.core.case_at(3).packing, 3);
    EXPECT_FALSE(s.results_valid);
}

TEST_F(Pickers, PackingPickerTakesTheFirstOptionWhenTheUserPicksIt)
{
    // Case 2's packing is not usable; picking the first option explicitly stores
    // it, while case 3 (none, showing no option) is left alone.
    answers = {choose(ids::grid_packing_picker, {{2, 1}})};
    on_dialog_button(s, kit, ids::button_select_packing);
    EXPECT_EQ(s.core.case_at(2).packing, 2);
    EXPECT_EQ(s.core.case_at(3).packing, 0);
}

TEST_F(Pickers, PackingPickerConfirmedWithoutChangeOnlyClearsResultsValid)
{
    answers = {testing::ok()};
    const auto before = s.core.case_table;
    on_dialog_button(s, kit, ids::button_select_packing);
    EXPECT_EQ(s.core.case_table, before);
    EXPECT_FALSE(s.results_valid);
}

TEST_F(Pickers, ModePickerAppliesTheBasisRule)
{
    s.core.case_at(1).percent_flood = 65; // computed by the last Solve
    s.core.case_at(2).percent_flood = -1;
    s.core.case_at(3).pd_per_m = -99; // flooded
    answers = {testing::press(1, [](kit::window_kit& k) {
        EXPECT_EQ(k.dialog_caption(), "Select  calculation mode");
        ASSERT_EQ(k.grid_column_count(ids::grid_mode_picker), 3);
        EXPECT_EQ(k.grid_menu_options(ids::grid_mode_picker, 1),
                  (std::vector<std::string>{"Diam. set", "% flood set", "DP/m set"}));
        EXPECT_EQ(k.grid_get_menu(ids::grid_mode_picker, 1, 1), std::vector<int>{1});
        EXPECT_EQ(k.grid_column_label(ids::grid_mode_picker, 2), "Case B");
        k.grid_pick_option(ids::grid_mode_picker, 1, 1, 2);
        k.grid_pick_option(ids::grid_mode_picker, 2, 1, 2);
        k.grid_pick_option(ids::grid_mode_picker, 3, 1, 3);
    })};
    const double capacity = s.core.case_at(1).capacity_n;
    on_dialog_button(s, kit, ids::button_select_mode);
    EXPECT_EQ(s.core.case_at(1).basis, 2);
    EXPECT_EQ(s.core.case_at(1).percent_flood, 65.0);
    EXPECT_EQ(s.core.case_at(1).diameter, -0.001);
    EXPECT_EQ(s.core.case_at(1).capacity_n, capacity);
    EXPECT_EQ(s.core.case_at(2).percent_flood, 70.0);
    EXPECT_EQ(s.core.case_at(3).basis, 3);
    EXPECT_EQ(s.core.case_at(3).pd_per_m, 1.0);
    EXPECT_EQ(s.core.case_at(3).percent_loading, -1.0);
    EXPECT_FALSE(s.results_valid);
}

TEST_F(Pickers, NoCasesShowsNoColumnsAndOkClearsResultsValid)
{
    s.core.n_cases = 0;
    for (int button : {ids::button_select_packing, ids::button_select_mode}) {
        s.results_valid = true;
        answers = {testing::press(1, [](kit::window_kit& k) {
            const int grid = k.current_dialog() == ids::dialog_packing_picker ? ids::grid_packing_picker
                                                                              : ids::grid_mode_picker;
            EXPECT_EQ(k.grid_column_count(grid), 0);
        })};
        on_dialog_button(s, kit, button);
        EXPECT_FALSE(s.results_valid);
    }
    on_dialog_button(s, kit, ids::button_ok); // any other button: nothing shown, nothing changed
    EXPECT_EQ(seen.size(), 2u);
}

} // namespace
} // namespace kyv::app
