// Menus by id (items and whole popups), toolbar, status-bar parts and menu status texts.
#include <QApplication>
#include <QWidget>
#include <array>

#include "tests/kit/kit_fixture.h"

namespace kyv::kit::testing {
namespace {

class menus_test : public kit_test {
  protected:
    void SetUp() override
    {
        kit_test::SetUp();
        open_main_window();
        drain_events();
    }
};

TEST_F(menus_test, items_and_popups_are_found_by_id_with_their_texts)
{
    EXPECT_TRUE(kit->menu_has_item(rid::popup_file));
    EXPECT_TRUE(kit->menu_has_item(rid::popup_plot));
    EXPECT_EQ(kit->menu_item_text(rid::popup_plot), "P&lot");
    EXPECT_EQ(kit->menu_item_text(rid::cmd_plot_2), "Case 2");
    EXPECT_FALSE(kit->menu_has_item(rid::cmd_help)); // a toolbar button only
}

TEST_F(menus_test, disabled_item_is_greyed_and_sends_nothing)
{
    kit->menu_set_state(rid::cmd_plot_1, false);
    EXPECT_FALSE(kit->menu_item_enabled(rid::cmd_plot_1));
    EXPECT_TRUE(kit->menu_item_enabled(rid::cmd_plot_2));
    kit->menu_trigger(rid::cmd_plot_1);
    EXPECT_EQ(kit->queued_events(), 0u);

    kit->menu_set_state(rid::cmd_plot_1, true);
    kit->menu_trigger(rid::cmd_plot_1);
    window_message m;
    ASSERT_EQ(kit->wait_event(m), event_command);
    EXPECT_EQ(m.value1, rid::cmd_plot_1);
}

TEST_F(menus_test, disabled_popup_keeps_its_enabled_items_out_of_reach)
{
    kit->menu_set_state(rid::popup_plot, false);
    EXPECT_FALSE(kit->menu_item_enabled(rid::popup_plot));
    EXPECT_TRUE(kit->menu_item_enabled(rid::cmd_plot_2));
    kit->menu_trigger(rid::cmd_plot_2);
    EXPECT_EQ(kit->queued_events(), 0u);

    kit->menu_set_state(rid::popup_plot, true);
    kit->menu_trigger(rid::cmd_plot_2);
    EXPECT_EQ(kit->queued_events(), 1u);
}

TEST_F(menus_test, highlighted_item_shows_its_status_text_across_the_status_bar)
{
    kit->status_bar_text(0, 1, "GPDC(Eckert) + Flood line");
    kit->menu_highlight(rid::cmd_save);
    EXPECT_EQ(kit->status_bar_message(0), "Save the data");
    kit->menu_highlight(rid::cmd_go); // no status text: the parts show again
    EXPECT_EQ(kit->status_bar_message(0), "");
    EXPECT_EQ(kit->status_bar_part_text(0, 1), "GPDC(Eckert) + Flood line");
}

TEST_F(menus_test, toolbar_buttons_with_separator_and_tooltips)
{
    EXPECT_EQ(kit->toolbar_buttons(), (std::vector<int>{rid::cmd_open, rid::cmd_help}));
    EXPECT_EQ(kit->toolbar_tooltip(rid::cmd_open), "Open");
    EXPECT_EQ(kit->toolbar_tooltip(rid::cmd_help), "Help");
}

TEST_F(menus_test, status_bar_parts_share_the_width_on_the_ten_thousand_scale)
{
    kit->status_bar_text(0, 2, "input_data.txt" + std::string(242, ' '));
    EXPECT_EQ(kit->status_bar_part_text(0, 2), "input_data.txt");
    EXPECT_EQ(kit->status_bar_part_text(0, 3), ""); // no third part

    const std::array<int, 3> chart{4000, 4000, -1};
    kit->status_bar_parts(0, chart);
    const std::vector<int> px = kit->status_bar_part_pixels(0);
    ASSERT_EQ(px.size(), 3u);
    int width = 0;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->isVisible() && w->windowTitle() == "Test window") width = w->width();
    ASSERT_GT(width, 0);
    EXPECT_EQ(px[0], 4000 * width / 10000);
    EXPECT_EQ(px[1], px[0]);
    EXPECT_EQ(px[2], -1); // the rest
}

TEST_F(menus_test, window_title_drops_trailing_blanks)
{
    EXPECT_EQ(kit->window_title(0), "Test window");
}

} // namespace
} // namespace kyv::kit::testing
