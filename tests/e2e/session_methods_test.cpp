// A user's sessions with the method commands: switching methods with packings
// that the new method cannot use, and methods that can use none.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/data_form.h"
#include "app/resources/method_menu.h"
#include "app/resources/resource_ids.h"
#include "tests/e2e/harness.h"

namespace kyv::e2e {
namespace {

namespace ids = app::ids;

// Packing 1 and 3 only for the correlation with its flood line, 2 for every
// method, 4 only for Billet & Schultes.
const std::string four_packings =
    "NAME = Plastic saddles\nMOC = plastic\nSIZE = 25 mm\nPACKING FACTOR = 76\n"
    "NAME = Pall rings\nMOC = metal\nSIZE = 25 mm\nPACKING FACTOR = 48\n"
    "SURFACE AREA = 223.5\nVOIDAGE = 0.954\nCS = 2.627\nCFL = 2.083\nCPO = 0.719\n"
    "NAME = Ceramic saddles\nMOC = ceramic\nSIZE = 25 mm\nPACKING FACTOR = 92\n"
    "NAME = Bialecki rings\nMOC = metal\nSIZE = 25 mm\nSURFACE AREA = 210\n"
    "VOIDAGE = 0.956\nCS = 2.521\nCFL = 1.856\nCPO = 0.692\nFINISH\n";
// Only a packing for the correlation with its flood line.
const std::string one_packing =
    "NAME = Plastic saddles\nMOC = plastic\nSIZE = 25 mm\nPACKING FACTOR = 76\nFINISH\n";

std::string reset_text(int case_no)
{
    return "Packing specified for Case " + std::to_string(case_no) +
           " not available for selected method\r\r" +
           "Packing selection reset to nominal\r\rReselect packing type as required";
}

class method_session : public ::testing::Test {
  protected:
    void start(harness& h, const std::vector<int>& packings)
    {
        ASSERT_EQ(h.start(), app::start_outcome::running);
        column_state& core = h.state().core;
        core.n_cases = static_cast<int>(packings.size());
        for (int i = 1; i <= core.n_cases; ++i) {
            core.case_at(i) = core.case_at(0);
            core.case_at(i).packing = packings[static_cast<std::size_t>(i - 1)];
        }
        app::show_cases(h.state(), h.kit()); // as the main loop would after a command
    }
    // Replies to dialog 121, keeping the text it showed.
    void expect_reset_dialogs(harness& h, int count)
    {
        for (int n = 0; n < count; ++n)
            h.answer([this](kit::window_kit& k, kit::modal_exchange& x) {
                if (x.dialog_id == ids::dialog_warning_message)
                    messages.push_back(k.dialog_get_string(ids::field_warning_message));
                return kit::button_ok;
            });
    }
    std::vector<int> packings(harness& h)
    {
        std::vector<int> out;
        for (int i = 1; i <= h.state().core.n_cases; ++i)
            out.push_back(h.state().core.case_at(i).packing);
        return out;
    }

    std::vector<std::string> messages;
};

TEST_F(method_session, UnusablePackingsAreResetWithOneDialogEach)
{
    harness h({{"packing_data.txt", four_packings}});
    start(h, {1, 2, 3});
    h.state().results_valid = 1;
    expect_reset_dialogs(h, 2);
    h.run_command(app::command_of_method(rating_method::billet_schultes));
    EXPECT_EQ(messages, (std::vector<std::string>{reset_text(1), reset_text(3)}));
    EXPECT_EQ(h.exchanges().size(), 2u);
    EXPECT_EQ(packings(h), (std::vector<int>{2, 2, 2}));
    EXPECT_EQ(h.state().core.method, rating_method::billet_schultes);
    EXPECT_EQ(h.kit().status_bar_part_text(0, 1), "Billet & Schultes");
    EXPECT_EQ(h.state().results_valid, 0);
    EXPECT_EQ(h.cell(ids::grid_packing_texts, 2, 1), "Pall rings");

    // The method already in use: no dialog, but Update runs and the results become invalid.
    h.run_command(ids::cmd_solve);
    ASSERT_EQ(h.state().results_valid, 1);
    h.clear_exchanges();
    h.state().core.case_at(1).total_pd = 5;
    h.run_command(app::command_of_method(rating_method::billet_schultes));
    EXPECT_TRUE(h.exchanges().empty());
    EXPECT_EQ(h.state().results_valid, 0);
    EXPECT_EQ(h.state().core.case_at(1).total_pd, -1.0);

    // Packing 4 is lost on the way to the Strigle form; packing 2 stays.
    h.state().core.case_at(3).packing = 4;
    messages.clear();
    expect_reset_dialogs(h, 1);
    h.run_command(app::command_of_method(rating_method::kg_strigle));
    EXPECT_EQ(messages, (std::vector<std::string>{reset_text(3)}));
    EXPECT_EQ(packings(h), (std::vector<int>{2, 2, 2}));
    EXPECT_EQ(h.kit().status_bar_part_text(0, 1), "GPDC(Strigle) + K&G");
}

TEST_F(method_session, AMethodWithoutUsablePackingsLeavesNone)
{
    harness h({{"packing_data.txt", one_packing}});
    start(h, {1, 1});
    expect_reset_dialogs(h, 2);
    h.run_command(app::command_of_method(rating_method::billet_schultes));
    EXPECT_EQ(messages, (std::vector<std::string>{reset_text(1), reset_text(2)}));
    EXPECT_EQ(packings(h), (std::vector<int>{0, 0}));

    // The packing picker then has nothing to offer and changes nothing.
    h.clear_exchanges();
    h.answer([](kit::window_kit& k, kit::modal_exchange&) {
        EXPECT_TRUE(k.grid_menu_options(ids::grid_packing_picker, 1).empty());
        return kit::button_ok;
    });
    h.push_button(ids::button_select_packing);
    h.run();
    EXPECT_EQ(packings(h), (std::vector<int>{0, 0}));

    // Back to the first method: packing 0 is not usable either, so packing 1 is given.
    messages.clear();
    expect_reset_dialogs(h, 2);
    h.run_command(app::command_of_method(rating_method::gpdc));
    EXPECT_EQ(packings(h), (std::vector<int>{1, 1}));
}

} // namespace
} // namespace kyv::e2e
