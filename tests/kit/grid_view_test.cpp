// What the user does in a grid on screen reaches the cells the program reads:
// typing into a cell, picking a drop-down option, ticking a check box.
#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QFontMetrics>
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

QLineEdit* open_editor(grid_view& g)
{
    return g.open_editor();
}

void press(QWidget* to, int key)
{
    QKeyEvent event(QEvent::KeyPress, key, Qt::NoModifier);
    QApplication::sendEvent(to, &event);
    QApplication::processEvents(); // the editor hands its text over from the event loop
}

// The grid on screen, its first number cell holding the value, its editor opened
// there as a click does and holding the text typed.
QLineEdit* typed_over(grid_view& g, double value, const char* typed)
{
    g.window()->show();
    g.model().put_number(2, 1, value, "");
    g.refresh_cell(2, 1);
    g.setCurrentCell(0, 1);
    g.editItem(g.item(0, 1));
    QLineEdit* editor = open_editor(g);
    if (editor != nullptr) editor->setText(typed);
    return editor;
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

// A redisplay puts every cell again: a cell whose text and state are as they
// were is left alone, so an editor open on it keeps what the user is typing;
// a cell whose text changed, typed or put, has the tip its new text needs.
TEST_F(grid_view_test, a_redisplay_leaves_an_open_editor_and_measures_new_texts)
{
    grid_view& g = grid_of(rid::form, rid::form_grid);
    QLineEdit* editor = typed_over(g, 3.5, "12");
    ASSERT_NE(editor, nullptr);
    editor->setCursorPosition(1);
    g.refresh(); // as the form shown again after another cell's value
    g.model().put_number(2, 1, 3.5, "");
    g.refresh_cell(2, 1);
    ASSERT_EQ(open_editor(g), editor);
    EXPECT_EQ(editor->text().toStdString(), "12");
    EXPECT_EQ(editor->cursorPosition(), 1);

    const QString wide(40, QLatin1Char('8'));
    g.user_entry(2, 2, wide.left(1) + QStringLiteral(".") + wide);
    EXPECT_FALSE(g.item(1, 1)->toolTip().isEmpty()) << "typed, too wide for the column";
    g.model().put_number(2, 2, 2.0, "");
    g.refresh_cell(2, 2);
    EXPECT_TRUE(g.item(1, 1)->toolTip().isEmpty()) << "put, narrow";
}

// Outside a window with a status bar (a modal dialog) the refused text stays in
// its open editor, marked, and the reason is kept for the tip beside the cell.
TEST_F(grid_view_test, enter_on_a_refused_text_keeps_the_editor_open_with_the_text_marked)
{
    grid_view& g = grid_of(rid::form, rid::form_grid);
    QLineEdit* editor = typed_over(g, 3.5, "inf");
    ASSERT_NE(editor, nullptr);
    press(editor, Qt::Key_Return);
    ASSERT_EQ(open_editor(g), editor);
    EXPECT_EQ(editor->selectedText(), "inf");
    EXPECT_EQ(g.last_refusal(), "Not a finite number: \"inf\"; the cell keeps 3.5");
    press(editor, Qt::Key_Tab);
    EXPECT_EQ(open_editor(g), editor);
    EXPECT_EQ(g.model().cell(2, 1).value, 3.5);

    editor->setText("4.5");
    press(editor, Qt::Key_Return);
    EXPECT_EQ(open_editor(g), nullptr);
    EXPECT_EQ(g.model().cell(2, 1).value, 4.5);
    EXPECT_EQ(g.currentRow(), 1) << "Enter moves down to the next cell that takes a value";
}

// A drop-down's opened list is wide enough for its longest option, and the
// option on show can be read whole from the tip.
TEST_F(grid_view_test, drop_down_list_shows_long_options_whole)
{
    grid_view& picker = grid_of(rid::picker, rid::picker_grid);
    const QString longest = QStringLiteral("Raschig rings 1/16in wall; metal; 100 mm (4 in)");
    picker.model().column(1).options = {"Pall rings; metal; 25 mm (1 in)", longest.toStdString()};
    picker.model().cell(1, 1).option = 2;
    picker.refresh_cell(1, 1);
    auto* box = qobject_cast<QComboBox*>(picker.cellWidget(0, 0));
    ASSERT_NE(box, nullptr);
    EXPECT_GT(QFontMetrics(box->font()).horizontalAdvance(longest), box->width())
        << "a column narrower than it";
    EXPECT_GE(box->view()->minimumWidth(), QFontMetrics(box->view()->font()).horizontalAdvance(longest));
    EXPECT_EQ(box->toolTip(), longest);
    box->setCurrentIndex(0);
    EXPECT_EQ(box->toolTip().toStdString(), "Pall rings; metal; 25 mm (1 in)");
}

} // namespace
} // namespace kyv::kit::testing
