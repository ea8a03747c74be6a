#pragma once
// The grid control on screen: a table that shows a grid_model and hands the
// user's edits back to it (a number cell refuses text that is not a number).
#include <QTableWidget>
#include <functional>

class QComboBox;
class QLineEdit;

#include "kit/grid_model.h"

namespace kyv::kit {

struct grid_geometry {
    int base_x = 6; // dialog base units of the font, pixels
    int base_y = 13;
    int row_label_width = 0; // dialog units
    int height = 0;          // pixels, as the dialog resource gives it; 0 the widget's own
    bool column_headers = false;
    bool row_labels = true;
    bool stretch_last_column = false; // the last column takes the room that the labels and the others leave
};

// The option on show in a drop-down cell: cut with an ellipsis where the box is too narrow for it.
QString drop_down_shown_text(const QComboBox* box);

class grid_view : public QTableWidget {
  public:
    grid_view(grid_model model, grid_geometry geometry, QWidget* parent);

    grid_model& model() { return model_; }
    const grid_model& model() const { return model_; }

    // Shows the model afresh: after a change of shape or of many cells.
    void refresh();
    void refresh_cell(int column, int row);
    // The cells of the rows that follow a row (see grid_model::follow_row).
    void refresh_followers(int column, int row);
    void refresh_labels();
    // Takes a text as typed by the user into a cell.
    void user_entry(int column, int row, const QString& text);
    // Called after a cell took a text the user entered.
    void on_entry(std::function<void()> sink) { entry_sink_ = std::move(sink); }
    // Hands an open cell editor's text to the model.
    void commit_editing();
    // The cell editor open now, null when none is.
    QLineEdit* open_editor() const;

    // Why the cell would not take the text typed, empty when it would.
    std::string refusal(int column, int row, const QString& text) const;
    // Tells the user why a text was refused: in the status bar of the window
    // that shows the grid, or beside the cell where there is none.
    void show_refusal(const std::string& reason, const QWidget* near);
    // The next editable cell from one, onwards or backwards in reading order
    // (along the row; Tab) or down the column (Enter), round the grid; invalid when there is none.
    enum class walk { along_rows, down_columns };
    QModelIndex next_editable(const QModelIndex& from, walk how, bool backwards = false) const;
    // The next editable cell from the current one without coming round: invalid
    // past the last (or before the first), where the focus leaves the grid.
    QModelIndex step(walk how, bool backwards) const;

  protected:
    void resizeEvent(QResizeEvent* event) override;
    void changeEvent(QEvent* event) override;
    QModelIndex moveCursor(CursorAction action, Qt::KeyboardModifiers modifiers) override;
    void closeEditor(QWidget* editor, QAbstractItemDelegate::EndEditHint hint) override;
    void keyPressEvent(QKeyEvent* event) override;
    bool focusNextPrevChild(bool next) override;
    void focusInEvent(QFocusEvent* event) override;

  private:
    // Gives the focus to the next (or previous) control of the window.
    void leave(bool backwards);
    // A grid in which nothing can be typed, ticked or picked is passed by Tab.
    void fit_focus_policy();
    void on_item_changed(QTableWidgetItem* item);
    void fit();
    void fit_row_labels();
    void fit_rows();
    // The last column fills what the labels and the other columns leave, where the grid widens with its form.
    void fit_last_column();
    bool stretched(int column) const;
    bool columns_overflow() const;

    grid_model model_;
    grid_geometry geometry_;
    bool syncing_ = false;
    int label_width_ = 0; // pixels, as the last fit set it
    std::string last_refusal_;
    std::function<void()> entry_sink_;
    QString labels_shown_; // the face, labels and column widths the headers were last built for

  public:
    // The reason last shown for a refused text, for those who cannot see the screen.
    const std::string& last_refusal() const { return last_refusal_; }
};

} // namespace kyv::kit
