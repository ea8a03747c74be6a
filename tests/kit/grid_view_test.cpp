// What the user does in a grid on screen reaches the cells the program reads:
// typing into a cell, picking a drop-down option, ticking a check box.
#include <QApplication>
#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QTableWidget>
#include <array>
#include <string>

#include "kit/dialog_instance.h"
#include "kit/grid_view.h"
#include "tests/kit/kit_fixture.h"

namespace kyv::kit::testing {
namespace {

class grid_view_test : public ::testing::Test {
  protected:
    grid_view& grid_of(int dialog_id, int grid_id)
    {
        dialogs.push_back(std::make_unique<dialog_instance>(test_resources(),
                                                            *test_resources().dialog(dialog_id), [](int) {}));
        return *dialogs.back()->grid(grid_id);
    }
    window_kit kit; // the application object
    std::vector<std::unique_ptr<dialog_instance>> dialogs;
};

TEST_F(grid_view_test, typing_a_number_updates_the_value_and_other_text_is_undone)
{
    grid_view& g = grid_of(rid::form, rid::form_grid);
    g.model().put_number(2, 1, 12346.0, "(G12.4E2)");
    g.refresh_cell(2, 1);
    QTableWidgetItem* cell = g.item(0, 1);
    ASSERT_NE(cell, nullptr);
    EXPECT_EQ(cell->text(), "0.1235E+05");

    cell->setText("abc"); // as the cell editor hands the text over
    EXPECT_EQ(cell->text(), "0.1235E+05");
    EXPECT_EQ(g.model().cell(2, 1).value, 12346.0);

    cell->setText("42.5");
    EXPECT_EQ(g.model().cell(2, 1).value, 42.5);
    EXPECT_EQ(g.model().cell(2, 1).text, "42.5");
}

TEST_F(grid_view_test, read_only_cells_cannot_be_edited_on_screen)
{
    grid_view& g = grid_of(rid::form, rid::form_grid);
    EXPECT_FALSE(g.item(0, 0)->flags() & Qt::ItemIsEditable); // the units column
    EXPECT_TRUE(g.item(0, 1)->flags() & Qt::ItemIsEditable);
    g.model().cell(2, 1).state = 2;
    g.refresh_cell(2, 1);
    EXPECT_FALSE(g.item(0, 1)->flags() & Qt::ItemIsEditable);
}

TEST_F(grid_view_test, picking_a_drop_down_option_and_ticking_a_box_reach_the_model)
{
    grid_view& picker = grid_of(rid::picker, rid::picker_grid);
    picker.model().column(1).options = {"A", "B", "C"};
    picker.model().cell(1, 1).option = 1;
    picker.refresh_cell(1, 1);
    auto* box = qobject_cast<QComboBox*>(picker.cellWidget(0, 0));
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->count(), 3);
    EXPECT_FALSE(picker.model().cell(1, 1).picked);
    box->setCurrentIndex(2);
    EXPECT_EQ(picker.model().cell(1, 1).option, 3);
    EXPECT_TRUE(picker.model().cell(1, 1).picked);

    // The option already on show, chosen again from the opened list, counts as picked.
    picker.model().cell(1, 1).option = 1;
    picker.model().cell(1, 1).picked = false;
    picker.refresh_cell(1, 1);
    emit box->activated(0);
    EXPECT_EQ(picker.model().cell(1, 1).option, 1);
    EXPECT_TRUE(picker.model().cell(1, 1).picked);

    grid_view& ticks = grid_of(rid::ticks, rid::ticks_grid);
    ASSERT_NE(ticks.item(2, 0), nullptr);
    ticks.item(2, 0)->setCheckState(Qt::Checked);
    EXPECT_EQ(ticks.model().cell(1, 3).checked, 1);
    EXPECT_EQ(ticks.model().cell(1, 1).checked, 0);
}

// The cell editor open now; one closed before may linger until it is deleted.
QLineEdit* open_editor(grid_view& g)
{
    for (QLineEdit* e : g.viewport()->findChildren<QLineEdit*>())
        if (e->isVisible()) return e;
    return nullptr;
}

// A value typed and confirmed with Enter, cell after cell, as a user fills a column.
TEST_F(grid_view_test, cell_after_cell_typed_on_screen_each_reaches_the_model)
{
    grid_view& g = grid_of(rid::form, rid::form_grid);
    g.window()->show();
    const std::array<const char*, 3> typed{"12.5", "1000", "0.25"};
    for (int row = 1; row <= 3; ++row) {
        SCOPED_TRACE(row);
        g.setCurrentCell(row - 1, 1); // the click on the cell
        g.editItem(g.item(row - 1, 1));
        QLineEdit* editor = open_editor(g);
        ASSERT_NE(editor, nullptr);
        editor->setText(typed[static_cast<std::size_t>(row - 1)]);
        QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
        QApplication::sendEvent(editor, &enter);
        QApplication::processEvents(); // the editor hands its text over from the event loop
        EXPECT_EQ(open_editor(g), nullptr);
        EXPECT_EQ(g.model().cell(2, row).value, std::stod(typed[static_cast<std::size_t>(row - 1)]));
    }
}

} // namespace
} // namespace kyv::kit::testing
