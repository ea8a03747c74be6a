// The event queue, the blocking wait, and the events that windows and forms send.
#include <QApplication>
#include <QLineEdit>
#include <QTableWidget>
#include <QWidget>
#include <stdexcept>

#include "tests/kit/kit_fixture.h"

namespace kyv::kit::testing {
namespace {

using events_test = kit_test;

TEST_F(events_test, wait_returns_queued_events_in_order_with_their_fields)
{
    kit->push_event(event_command, {0, 40002});
    kit->push_event(event_push_button, {0, 1019});
    kit->push_event(event_close_request, {3, 0});
    window_message m;
    EXPECT_EQ(kit->wait_event(m), event_command);
    EXPECT_EQ(m.win, 0);
    EXPECT_EQ(m.value1, 40002);
    EXPECT_EQ(kit->wait_event(m), event_push_button);
    EXPECT_EQ(m.value1, 1019);
    EXPECT_EQ(kit->wait_event(m), event_close_request);
    EXPECT_EQ(m.win, 3);
    EXPECT_EQ(kit->queued_events(), 0u);
}

TEST_F(events_test, repeated_resizes_of_a_window_reach_the_program_once)
{
    kit->push_event(event_resize, {2, 0, 100, 100});
    kit->push_event(event_resize, {2, 0, 300, 200});
    kit->push_event(event_resize, {0, 0, 50, 50});
    kit->push_event(event_command, {0, 7});
    kit->push_event(event_resize, {0, 0, 60, 60});
    window_message m;
    ASSERT_EQ(kit->wait_event(m), event_resize);
    EXPECT_EQ(m.win, 2);
    EXPECT_EQ(m.value2, 300);
    ASSERT_EQ(kit->wait_event(m), event_resize);
    EXPECT_EQ(m.win, 0);
    EXPECT_EQ(kit->wait_event(m), event_command);
    EXPECT_EQ(kit->wait_event(m), event_resize);
    EXPECT_EQ(kit->queued_events(), 0u);
}

TEST_F(events_test, wait_with_nothing_to_wait_for_offscreen_fails_instead_of_hanging)
{
    window_message m;
    EXPECT_THROW(kit->wait_event(m), std::runtime_error);
}

TEST_F(events_test, idle_hook_may_supply_the_next_event)
{
    int calls = 0;
    kit->set_idle_hook([&](window_kit& k) {
        ++calls;
        if (calls > 1) return false;
        k.push_event(event_expose, {0, 0});
        return true;
    });
    window_message m;
    EXPECT_EQ(kit->wait_event(m), event_expose);
    EXPECT_THROW(kit->wait_event(m), std::runtime_error);
    EXPECT_EQ(calls, 2);
}

TEST_F(events_test, menu_item_and_toolbar_button_send_command_events)
{
    open_main_window();
    drain_events();
    kit->menu_trigger(rid::cmd_save);
    kit->menu_trigger(rid::cmd_go);
    window_message m;
    ASSERT_EQ(kit->wait_event(m), event_command);
    EXPECT_EQ(m.value1, rid::cmd_save);
    EXPECT_EQ(m.win, 0);
    ASSERT_EQ(kit->wait_event(m), event_command);
    EXPECT_EQ(m.value1, rid::cmd_go);
}

// A number typed into a cell whose editor is still open when a menu command or
// toolbar button is chosen is what the command reads; the program hears of the
// value the cell took first.
TEST_F(events_test, open_cell_editor_is_taken_before_a_command)
{
    open_main_window();
    drain_events();
    kit->dialog_select(rid::form);
    kit->grid_put_cell_double(rid::form_grid, 2, 1, 1.0);
    QTableWidget* grid = nullptr;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->isVisible() && w->windowTitle() == "Test window") grid = w->findChild<QTableWidget*>();
    ASSERT_NE(grid, nullptr);

    for (const auto& [command, typed] : {std::pair{rid::cmd_go, "42.5"}, std::pair{rid::cmd_open, "7"}}) {
        SCOPED_TRACE(typed);
        grid->activateWindow();
        grid->setFocus();
        grid->setCurrentCell(0, 1); // as the click that starts editing
        grid->editItem(grid->item(0, 1));
        QLineEdit* editor = nullptr; // the one open now, not one closed before
        for (QLineEdit* e : grid->viewport()->findChildren<QLineEdit*>())
            if (e->isVisible()) editor = e;
        ASSERT_NE(editor, nullptr);
        editor->setText(typed);
        kit->menu_trigger(command);
        window_message m;
        ASSERT_EQ(kit->wait_event(m), event_cell_entered);
        EXPECT_EQ(m.value1, rid::form_grid);
        ASSERT_EQ(kit->wait_event(m), event_command);
        EXPECT_EQ(m.value1, command);
        EXPECT_EQ(kit->grid_get_cell_double(rid::form_grid, 2, 1), std::stod(typed));
        drain_events();
    }
}

// A value that a cell of the window's form takes is told to the program at
// once; a refused one and a value the program puts are not.
TEST_F(events_test, a_value_entered_in_a_form_cell_sends_an_event)
{
    open_main_window();
    drain_events();
    kit->dialog_select(rid::form);
    kit->grid_put_cell_double(rid::form_grid, 2, 1, 1.0);
    kit->grid_type_cell(rid::form_grid, 2, 1, "2,5");
    EXPECT_EQ(kit->queued_events(), 0u);
    kit->grid_type_cell(rid::form_grid, 2, 2, "2.5");
    window_message m;
    ASSERT_EQ(kit->queued_events(), 1u);
    ASSERT_EQ(kit->wait_event(m), event_cell_entered);
    EXPECT_EQ(m.win, 0);
    EXPECT_EQ(m.value1, rid::form_grid);
    kit->grid_put_cell_double(rid::form_grid, 2, 2, 3.5);
    EXPECT_EQ(kit->queued_events(), 0u);
}

TEST_F(events_test, form_push_button_sends_push_button_event)
{
    open_main_window();
    kit->dialog_select(rid::form);
    kit->dialog_click(rid::form_button);
    window_message m;
    ASSERT_EQ(kit->wait_event(m), event_push_button);
    EXPECT_EQ(m.value1, rid::form_button);
    EXPECT_EQ(m.win, 0);
}

TEST_F(events_test, close_box_asks_the_program_and_the_window_stays)
{
    open_main_window();
    const int child = open_chart_window();
    ASSERT_GT(child, 0);
    drain_events();
    window_message m;

    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->isVisible() && w->windowTitle() == "Chart") w->close();
    ASSERT_EQ(kit->wait_event(m), event_close_request);
    EXPECT_EQ(m.win, child);
    EXPECT_TRUE(kit->window_exists(child));

    kit->window_close_child(child);
    EXPECT_FALSE(kit->window_exists(child));
    EXPECT_TRUE(kit->window_exists(0));
}

TEST_F(events_test, child_window_menu_commands_carry_its_handle)
{
    open_main_window();
    const int child = open_chart_window();
    drain_events();
    kit->menu_trigger(rid::cmd_child_exit, child);
    window_message m;
    int type = kit->wait_event(m);
    while (type != event_command)
        type = kit->wait_event(m);
    EXPECT_EQ(m.win, child);
    EXPECT_EQ(m.value1, rid::cmd_child_exit);
}

TEST_F(events_test, close_down_then_a_fresh_main_window)
{
    open_main_window();
    kit->status_bar_text(0, 1, "before");
    kit->close_down();
    EXPECT_FALSE(kit->window_exists(0));
    EXPECT_FALSE(kit->dialog_loaded(rid::form));

    window_settings settings;
    settings.menu_id = rid::menu;
    settings.dialog_id = rid::form;
    settings.title = "AGAIN";
    kit->window_open(settings);
    EXPECT_TRUE(kit->window_exists(0));
    EXPECT_EQ(kit->window_title(0), "AGAIN");
    EXPECT_TRUE(kit->dialog_loaded(rid::form));
    EXPECT_EQ(kit->grid_row_count(rid::form_grid), 3);
}

} // namespace
} // namespace kyv::kit::testing
