// Dialogs loaded by id and the grids of the current dialog.
#include <QClipboard>
#include <QComboBox>
#include <QCoreApplication>
#include <QDialog>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <algorithm>

#include "fortran_text/padded_text.h"
#include "kit/grid_view.h"
#include "kit/kit_impl.h"
#include "kit/qt_text.h"

namespace kyv::kit {

// Returns the current dialog, looked up by id on each call. The result is null when no dialog of
// that id is loaded, which includes the time after the current one is unloaded and current_dialog
// drops to 0.
dialog_instance* window_kit::impl::dialog() const
{
    return dialog(current_dialog);
}

// Looks the id up in the map that owns each loaded instance. The pointer it hands out does not own
// the instance and dangles once destroy_dialog erases that entry.
dialog_instance* window_kit::impl::dialog(int id) const
{
    const auto it = dialogs.find(id);
    return it == dialogs.end() ? nullptr : it->second.get();
}

// Looks only in the current dialog. The result is null when no dialog is current or that dialog
// has no grid of this id.
grid_view* window_kit::impl::grid(int id) const
{
    dialog_instance* d = dialog();
    return d ? d->grid(id) : nullptr;
}

// Checks only that the grid exists: "there" is true, so counted fails only on a null grid. Column
// and row 0 keep them out of the recorded message.
grid_view* window_kit::impl::grid_with(int id, const char* operation)
{
    return counted(grid(id), true, id, 0, 0, operation);
}

grid_view* window_kit::impl::grid_with(int id, int column, const char* operation)
{
    grid_view* g = grid(id);
    // The column is checked against the model's column range. A miss is counted like a missing
    // grid, and the grid is not returned.
    return counted(g, g != nullptr && g->model().valid_column(column), id, column, 0, operation);
}

grid_view* window_kit::impl::grid_with(int id, int column, int row, const char* operation)
{
    grid_view* g = grid(id);
    // The arguments go column first, as everywhere in this file. A cell outside the model's
    // columns or rows makes the call return null.
    return counted(g, g != nullptr && g->model().valid(column, row), id, column, row, operation);
}

grid_view* window_kit::impl::counted(grid_view* g, bool there, int id, int column, int row,
                                     const char* operation)
{
    // Returns the grid only when it exists and the column or cell was in range. Otherwise it
    // counts one miss and returns null, so every caller does nothing for that cell.
    if (g != nullptr && there) return g;
    // The post-increment means only a miss counted while the count was still zero gets described.
    // Later misses raise the count but keep the first message.
    if (missing_cells++ == 0) {
        std::string where = std::string(operation) + ": grid " + std::to_string(id);
        // Column and row 0 mean "not given" by the shorter grid_with calls, so they stay out of
        // the text. For example, "put text" on grid 5, column 3, in dialog 2 that lacks the grid
        // gives "put text: grid 5 column 3 of dialog 2, which has no such grid".
        if (column != 0) where += " column " + std::to_string(column);
        if (row != 0) where += " row " + std::to_string(row);
        where += " of dialog " + std::to_string(current_dialog);
        if (g == nullptr)
            where += ", which has no such grid";
        else
            where += ", whose grid has " + std::to_string(g->model().columns()) + " columns and " +
                     std::to_string(g->model().rows()) + " rows";
        first_missing_cell = where;
    }
    return nullptr;
}

void window_kit::impl::destroy_dialog(int id)
{
    dialog_instance* d = dialog(id);
    if (!d) return;
    // The form is detached from its host window before the erase destroys its widget. Without this
    // the window would keep showing a deleted client.
    if (kit_window* host = window(d->host_window); host && host->client_form() == d->widget())
        host->set_client(nullptr);
    dialogs.erase(id);
    // After the current dialog is destroyed no dialog is current, so current-dialog calls find
    // nothing until one is loaded or selected.
    if (current_dialog == id) current_dialog = 0;
}

void window_kit::impl::on_dialog_button(int dialog_id, int control)
{
    dialog_instance* d = dialog(dialog_id);
    // A button event for a dialog that has since been unloaded is ignored. The callbacks capture
    // the id, not the instance.
    if (!d) return;
    // Committing first puts a cell still being edited into the model before the program reacts to
    // the button.
    d->commit_editing();
    // A dialog shown as a QDialog never pushes a button event. Only the dialog that is the running
    // modal one is ended, with the control id as its result.
    if (QDialog* q = d->dialog()) {
        // A modal dialog's buttons end it; its exchange returns the button.
        if (modal_dialog == dialog_id) q->done(control);
        return;
    }
    // A host window id of 0 or less is reported as window 0.
    push(event_push_button, window_message{d->host_window > 0 ? d->host_window : 0, control});
}

void window_kit::impl::on_cell_entry(int dialog_id, int grid)
{
    // A modal dialog's cells are read when it ends; a form in a window is read
    // by the program, which hears of each value the user commits there.
    dialog_instance* d = dialog(dialog_id);
    // Only forms that are not QDialogs and have a host window id of 0 or more report committed
    // cells. Hosting is set by dialog_load, and -1 means not hosted.
    if (!d || d->dialog() || d->host_window < 0) return;
    push(event_cell_entered, window_message{d->host_window, grid});
}

// ---- dialogs ------------------------------------------------------------------

bool window_kit::dialog_load(int id)
{
    // An id with no resource, or no resources at all, returns false and leaves any loaded instance
    // of that id untouched.
    const dialog_resource* res = d_->resources ? d_->resources->dialog(id) : nullptr;
    if (!res) return false;
    int host = -1;
    // Keeps the host window of the instance being replaced, so that a reload lands in the same
    // window.
    if (dialog_instance* old = d_->dialog(id)) host = old->host_window;
    // This also detaches the old form from its window and may reset current_dialog; the new
    // instance is made current just below.
    d_->destroy_dialog(id);
    // The button and cell callbacks capture the kit and the id rather than the instance. They
    // therefore reach whatever instance is loaded under that id when they fire.
    d_->dialogs[id] = std::make_unique<dialog_instance>(
        *d_->resources, *res, [this, id](int control) { d_->on_dialog_button(id, control); });
    d_->dialogs[id]->on_cell_entry([this, id](int grid) { d_->on_cell_entry(id, grid); });
    d_->current_dialog = id;
    // A form loaded afresh takes the place of the one it replaces.
    if (kit_window* w = d_->window(host)) {
        d_->dialogs[id]->host_window = host;
        // When the earlier host window still exists, the new form is installed there as its
        // client.
        w->set_client(d_->dialogs[id]->widget());
    }
    return true;
}

void window_kit::dialog_commit_editing()
{
    // Does nothing when no dialog is current.
    if (dialog_instance* d = d_->dialog()) d->commit_editing();
}

bool window_kit::dialog_select(int id)
{
    // Selecting an id that is not loaded fails and leaves the current dialog as it was.
    if (!d_->dialog(id)) return false;
    d_->current_dialog = id;
    return true;
}

void window_kit::dialog_unload()
{
    // With no current dialog, destroy_dialog finds nothing and returns.
    d_->destroy_dialog(d_->current_dialog);
}

int window_kit::current_dialog() const
{
    return d_->current_dialog;
}

bool window_kit::dialog_loaded(int id) const
{
    return d_->dialog(id) != nullptr;
}

int window_kit::dialog_show(int type)
{
    dialog_instance* d = d_->dialog();
    if (!d) return 0;
    // A non-modal show returns 0 at once. Later button clicks come back as event_push_button
    // events rather than a return value.
    if (type != show_modal) {
        d->widget()->show();
        return 0;
    }
    modal_exchange ex;
    ex.kind = exchange_kind::dialog;
    ex.dialog_id = d->id();
    ex.title = d->caption();
    // The modal exchange's result is passed back unchanged. It is 0 when no dialog is current.
    return d_->exchange(ex);
}

void window_kit::dialog_title(std::string_view text)
{
    if (dialog_instance* d = d_->dialog()) d->set_caption(std::string(text));
}

std::string window_kit::dialog_caption() const
{
    dialog_instance* d = d_->dialog();
    return d ? d->caption() : std::string();
}

void window_kit::dialog_put_string(int field, std::string_view text)
{
    if (dialog_instance* d = d_->dialog()) d->put_string(field, std::string(text));
}

std::string window_kit::dialog_get_string(int field) const
{
    dialog_instance* d = d_->dialog();
    return d ? d->get_string(field) : std::string();
}

bool window_kit::dialog_grab_png(int id, const std::string& path)
{
    dialog_instance* d = d_->dialog(id);
    if (!d || !d->widget()) return false;
    // Lets queued events run first, so pending layout and repaint requests are handled before the
    // widget is grabbed. It returns false when the dialog is not loaded or the save fails.
    QCoreApplication::processEvents();
    return d->widget()->grab().save(QString::fromStdString(path), "PNG");
}

void window_kit::dialog_click(int control)
{
    // Takes the same path as a real click, including the commit of any open cell editor.
    d_->on_dialog_button(d_->current_dialog, control);
}

// ---- grids ----------------------------------------------------------------------

namespace {

template <class F> void with_cell(grid_view* g, int column, int row, F&& f)
{
    // A null grid, which is what grid_with returns on a miss, skips both the change and the
    // refresh. Only the cell touched is redrawn.
    if (g) {
        f(g->model());
        g->refresh_cell(column, row);
    }
}

} // namespace

void window_kit::grid_columns(int grid, int count, std::span<const int> template_columns)
{
    grid_view* g = d_->grid_with(grid, "arrange columns");
    if (!g) return;
    std::vector<int> arrangement;
    // The template list gives column i its template, and its last entry repeats for the columns
    // beyond it. For example, count 4 with templates {2, 5} gives {2, 5, 5, 5}. An empty list
    // makes every column template 1, and a count of 0 or less gives no columns.
    for (int i = 0; i < count; ++i)
        arrangement.push_back(template_columns.empty()
                                  ? 1
                                  : template_columns[std::min<std::size_t>(static_cast<std::size_t>(i),
                                                                           template_columns.size() - 1)]);
    // The same arrangement again (every redisplay of a form asks for it) keeps the grid as it is.
    bool same = g->model().columns() == count;
    // Columns are numbered from 1 while the arrangement is indexed from 0.
    for (int c = 1; same && c <= count; ++c)
        same = g->model().column(c).template_column == arrangement[static_cast<std::size_t>(c - 1)];
    if (same) return;
    // This runs only when the count or a template differs, followed by a full refresh.
    g->model().set_columns(arrangement);
    g->refresh();
}

void window_kit::grid_rows(int grid, int count)
{
    if (grid_view* g = d_->grid_with(grid, "set rows")) {
        // The row count goes straight to the model, and the whole grid is redrawn.
        g->model().set_rows(count);
        g->refresh();
    }
}

int window_kit::missing_cell_count() const
{
    // Counts every grid, column or cell miss since the first one, whose text first_missing_cell
    // keeps.
    return d_->missing_cells;
}

std::string window_kit::first_missing_cell() const
{
    return d_->first_missing_cell;
}

int window_kit::grid_column_count(int grid) const
{
    // Uses grid rather than grid_with, so asking about a missing grid returns 0 without counting a
    // miss.
    grid_view* g = d_->grid(grid);
    return g ? g->model().columns() : 0;
}

int window_kit::grid_row_count(int grid) const
{
    grid_view* g = d_->grid(grid);
    return g ? g->model().rows() : 0;
}

void window_kit::grid_label_column(int grid, int column, std::string_view text)
{
    grid_view* g = d_->grid_with(grid, column, "label column");
    if (!g) return;
    // Trailing padding of the fixed-length text is dropped before storing.
    g->model().column(column).label = std::string(trim_trailing(text));
    g->refresh_labels(); // builds the headers only when a label changed
}

void window_kit::grid_label_row(int grid, int row, std::string_view text)
{
    // Row labels skip the range check and the miss count. The row goes to set_row_label as given.
    grid_view* g = d_->grid(grid);
    if (!g) return;
    g->model().set_row_label(row, text);
    g->refresh_labels();
}

std::string window_kit::grid_column_label(int grid, int column) const
{
    grid_view* g = d_->grid_with(grid, column, "column label");
    return g ? g->model().column(column).label : std::string();
}

std::string window_kit::grid_row_label(int grid, int row) const
{
    grid_view* g = d_->grid(grid);
    return g ? g->model().row_label(row) : std::string();
}

void window_kit::grid_state_cell(int grid, int column, int row, int state)
{
    with_cell(d_->grid_with(grid, column, row, "set state"), column, row,
              [&](grid_model& m) { m.cell(column, row).state = state == 2 ? 2 : 1; });
}

void window_kit::grid_follow_row(int grid, int row, int leader)
{
    grid_view* g = d_->grid_with(grid, 1, row, "follow row");
    // Both rows are checked through column 1 and each miss is counted under its own operation
    // name. Nothing changes unless both exist.
    if (!g || !d_->grid_with(grid, 1, leader, "lead row")) return;
    g->model().follow_row(row, leader);
    g->refresh();
}

int window_kit::grid_cell_state(int grid, int column, int row) const
{
    grid_view* g = d_->grid_with(grid, column, row, "state");
    // A miss returns 0, a value that set state never stores.
    return g ? g->model().cell(column, row).state : 0;
}

void window_kit::grid_put_strings(int grid, int column, std::span<const std::string> texts)
{
    // Texts go to rows 1 through n, each checked separately. Texts beyond the grid's rows are each
    // counted as a miss.
    for (std::size_t i = 0; i < texts.size(); ++i)
        grid_put_cell_string(grid, column, static_cast<int>(i) + 1, texts[i]);
}

void window_kit::grid_put_cell_string(int grid, int column, int row, std::string_view text)
{
    with_cell(d_->grid_with(grid, column, row, "put text"), column, row,
              [&](grid_model& m) { m.put_string(column, row, text); });
}

std::string window_kit::grid_get_cell_string(int grid, int column, int row, int length) const
{
    grid_view* g = d_->grid_with(grid, column, row, "get text");
    // With a positive length the result is always run through fixed_width, even for a miss, so the
    // caller gets text of that length.
    if (!g) return length > 0 ? fixed_width("", length) : std::string();
    const std::string& text = g->model().cell(column, row).text;
    return length > 0 ? fixed_width(text, static_cast<std::size_t>(length)) : text;
}

void window_kit::grid_put_cell_double(int grid, int column, int row, double value,
                                      std::string_view descriptor)
{
    with_cell(d_->grid_with(grid, column, row, "put number"), column, row,
              [&](grid_model& m) { m.put_number(column, row, value, descriptor); });
}

double window_kit::grid_get_cell_double(int grid, int column, int row) const
{
    grid_view* g = d_->grid_with(grid, column, row, "get number");
    // A miss reads as 0.0.
    return g ? g->model().cell(column, row).value : 0.0;
}

void window_kit::grid_put_cell_real(int grid, int column, int row, float value, std::string_view descriptor)
{
    // The float is widened and stored like a double, with the same descriptor.
    grid_put_cell_double(grid, column, row, static_cast<double>(value), descriptor);
}

float window_kit::grid_get_cell_real(int grid, int column, int row) const
{
    return static_cast<float>(grid_get_cell_double(grid, column, row));
}

void window_kit::grid_put_cell_check_box(int grid, int column, int row, int state)
{
    with_cell(d_->grid_with(grid, column, row, "put check box"), column, row,
              [&](grid_model& m) { m.cell(column, row).checked = state ? 1 : 0; });
}

int window_kit::grid_get_cell_check_box(int grid, int column, int row) const
{
    grid_view* g = d_->grid_with(grid, column, row, "get check box");
    return g ? g->model().cell(column, row).checked : 0;
}

std::vector<int> window_kit::grid_get_check_boxes(int grid, int column, int rows) const
{
    std::vector<int> states;
    // Rows 1 through rows. Each missing row adds 0 and counts a miss.
    for (int r = 1; r <= rows; ++r)
        states.push_back(grid_get_cell_check_box(grid, column, r));
    return states;
}

void window_kit::grid_put_menu(int grid, int column, std::span<const std::string> options,
                               std::span<const int> selected)
{
    grid_view* g = d_->grid_with(grid, column, "put menu");
    if (!g) return;
    // The option list belongs to the column, shared by all its rows, and is replaced as a whole.
    std::vector<std::string>& list = g->model().column(column).options;
    list.clear();
    for (const std::string& o : options)
        list.emplace_back(trim_trailing(o));
    // The selections are stored before the redraw, so each row is drawn once with both the new
    // list and its new choice.
    grid_put_options(grid, column, selected);
    // Every row of the column is redrawn, not only those given a selection, because all of them
    // show the changed list.
    for (int r = 1; r <= g->model().rows(); ++r)
        g->refresh_cell(column, r);
}

void window_kit::grid_put_options(int grid, int column, std::span<const int> selected)
{
    for (std::size_t i = 0; i < selected.size(); ++i) {
        const int r = static_cast<int>(i) + 1;
        with_cell(d_->grid_with(grid, column, r, "put options"), column, r, [&](grid_model& m) {
            // selected[i] goes to row i + 1. A choice set by the program leaves picked false; only
            // grid_pick_option sets it.
            m.cell(column, r).option = selected[static_cast<std::size_t>(r - 1)];
            m.cell(column, r).picked = false;
        });
    }
}

std::vector<int> window_kit::grid_get_menu(int grid, int column, int rows) const
{
    std::vector<int> selected;
    for (int r = 1; r <= rows; ++r) {
        grid_view* g = d_->grid_with(grid, column, r, "get menu");
        // A missing row gives option 0.
        selected.push_back(g ? g->model().cell(column, r).option : 0);
    }
    return selected;
}

void window_kit::grid_pick_option(int grid, int column, int row, int option)
{
    grid_view* g = d_->grid_with(grid, column, row, "pick option");
    // Acts like a user choice, so cells not in state 1 ignore it without counting a miss. The
    // choice is marked picked.
    if (!g || g->model().cell(column, row).state != 1) return;
    with_cell(g, column, row, [&](grid_model& m) {
        m.cell(column, row).option = option;
        m.cell(column, row).picked = true;
    });
}

bool window_kit::grid_menu_picked(int grid, int column, int row) const
{
    grid_view* g = d_->grid_with(grid, column, row, "menu picked");
    return g && g->model().cell(column, row).picked;
}

std::vector<std::string> window_kit::grid_menu_options(int grid, int column) const
{
    grid_view* g = d_->grid_with(grid, column, "menu options");
    return g ? g->model().column(column).options : std::vector<std::string>();
}

void window_kit::grid_type_cell(int grid, int column, int row, std::string_view text)
{
    grid_view* g = d_->grid_with(grid, column, row, "type");
    // The text goes through the grid's user_entry, the path of a user's typing, and only for cells
    // in state 1. Bytes are taken as Latin-1.
    if (g && g->model().cell(column, row).state == 1)
        g->user_entry(column, row, QString::fromLatin1(text.data(), static_cast<qsizetype>(text.size())));
}

std::string window_kit::grid_cell_text(int grid, int column, int row) const
{
    grid_view* g = d_->grid_with(grid, column, row, "cell text");
    if (!g) return {};
    // Qt indexes rows and columns from 0, the kit from 1. A drop-down cell reports the text its
    // box shows.
    if (const auto* box = qobject_cast<const QComboBox*>(g->cellWidget(row - 1, column - 1))) {
        // The box's shown text is taken after layout.
        g->doItemsLayout(); // the box as wide as its column, also in a dialog not on screen
        return drop_down_shown_text(box).toStdString();
    }
    const QTableWidgetItem* it = g->item(row - 1, column - 1);
    // A cell with no table item falls back to the model's text.
    return it ? it->text().toStdString() : g->model().cell(column, row).text;
}

int window_kit::grid_column_shown_width(int grid, int column) const
{
    grid_view* g = d_->grid_with(grid, column, "column width");
    if (!g) return 0;
    // Clips the column's span to the viewport. For example, left -20, width 100 and viewport 60
    // give min(80, 60) - max(-20, 0) = 60. A column scrolled wholly out of view gives 0.
    const int left = g->columnViewportPosition(column - 1);
    const int right = left + g->columnWidth(column - 1);
    return std::max(0, std::min(right, g->viewport()->width()) - std::max(left, 0));
}

std::string window_kit::grid_cell_tip(int grid, int column, int row) const
{
    grid_view* g = d_->grid_with(grid, column, row, "cell tip");
    if (const auto* box = g ? qobject_cast<const QComboBox*>(g->cellWidget(row - 1, column - 1)) : nullptr) {
        g->doItemsLayout();
        // A drop-down's tip is reported only when the shown text differs from the current text;
        // otherwise it is empty.
        return drop_down_shown_text(box) == box->currentText() ? std::string() : std_text(box->toolTip());
    }
    const QTableWidgetItem* it = g ? g->item(row - 1, column - 1) : nullptr;
    // A miss gives an empty tip, since g is null-checked here rather than returned early.
    return it ? std_text(it->toolTip()) : std::string();
}

bool window_kit::grid_cell_typed(int grid, int column, int row) const
{
    grid_view* g = d_->grid_with(grid, column, row, "typed");
    return g && g->model().cell(column, row).typed;
}

namespace {

void send_key(QWidget* to, int key, const QString& text = {},
              Qt::KeyboardModifiers modifiers = Qt::NoModifier)
{
    // Sends a press and a release directly to the widget, as a real keystroke would arrive.
    QKeyEvent press(QEvent::KeyPress, key, modifiers, text);
    QCoreApplication::sendEvent(to, &press);
    QKeyEvent release(QEvent::KeyRelease, key, modifiers, text);
    QCoreApplication::sendEvent(to, &release);
    // Enter hands the editor's text over from the event loop.
    QCoreApplication::processEvents();
}

void press(QWidget* to, window_kit::grid_key key)
{
    // Back-tab is sent as Key_Backtab with Shift held. A key value not listed sends nothing.
    switch (key) {
    case window_kit::key_tab:
        send_key(to, Qt::Key_Tab, QStringLiteral("\t"));
        break;
    case window_kit::key_back_tab:
        send_key(to, Qt::Key_Backtab, {}, Qt::ShiftModifier);
        break;
    case window_kit::key_ctrl_tab:
        send_key(to, Qt::Key_Tab, {}, Qt::ControlModifier);
        break;
    case window_kit::key_space:
        send_key(to, Qt::Key_Space, QStringLiteral(" "));
        break;
    case window_kit::key_enter:
        send_key(to, Qt::Key_Return, QStringLiteral("\r"));
        break;
    }
}

} // namespace

namespace {

// Each key (a text of one character, '\b' backspace, '\x7f' delete) goes to the
// cell, then to the editor that the first one opens.
bool key_in(grid_view* g, int column, int row, const std::vector<QString>& keys)
{
    if (!g) return false;
    // Column and row both 0 mean the grid's current cell, so neither the range check nor the move
    // happens.
    const bool here = column == 0 && row == 0;
    if (!here && !g->model().valid(column, row)) return false;
    if (!here && (g->currentRow() != row - 1 || g->currentColumn() != column - 1)) {
        // Commits any open editor before the move, so its text lands in the cell it was opened on.
        g->commit_editing();
        g->setCurrentCell(row - 1, column - 1);
    }
    for (const QString& key : keys) {
        // The editor is looked up again for each key: the first key, sent to the grid, is what
        // opens it.
        QWidget* to = g->open_editor();
        if (!to) to = g;
        if (key == QLatin1String("\b"))
            send_key(to, Qt::Key_Backspace);
        else if (key == QLatin1String("\x7f"))
            send_key(to, Qt::Key_Delete);
        else
            send_key(to, 0, key);
        if (!g->open_editor()) return false; // nothing opened: the cell takes no typing
    }
    // An empty key list moves the current cell and returns true.
    return true;
}

} // namespace

bool window_kit::grid_key_in(int grid, int column, int row, std::string_view text)
{
    std::vector<QString> keys;
    // Each byte becomes one key as a Latin-1 character.
    for (char ch : text)
        keys.emplace_back(QLatin1Char(ch));
    // For column and row 0 the grid is looked up without a range check or miss count.
    return key_in(column == 0 && row == 0 ? d_->grid(grid) : d_->grid_with(grid, column, row, "key in"),
                  column, row, keys);
}

bool window_kit::grid_key_in_utf8(int grid, int column, int row, std::string_view text)
{
    std::vector<QString> keys;
    // Decodes the UTF-8 text and sends one key per code point.
    for (const char32_t ch : QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())).toUcs4())
        keys.push_back(QString::fromUcs4(&ch, 1));
    return key_in(column == 0 && row == 0 ? d_->grid(grid) : d_->grid_with(grid, column, row, "key in"),
                  column, row, keys);
}

bool window_kit::grid_paste(int grid, int column, int row, std::string_view text)
{
    grid_view* g = column == 0 && row == 0 ? d_->grid(grid) : d_->grid_with(grid, column, row, "paste");
    if (!g || (!(column == 0 && row == 0) && !g->model().valid(column, row))) return false;
    if (column != 0 || row != 0) {
        g->commit_editing();
        g->setCurrentCell(row - 1, column - 1);
    }
    // Opens an editor on the current cell when none is open. The method returns false when the
    // cell opens none.
    if (!g->open_editor()) g->edit(g->currentIndex());
    QLineEdit* editor = g->open_editor();
    if (!editor) return false;
    // The paste goes through the system clipboard and a Ctrl+V in the editor, replacing whatever
    // the clipboard held.
    QGuiApplication::clipboard()->setText(
        QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())));
    send_key(editor, Qt::Key_V, {}, Qt::ControlModifier);
    return true;
}

void window_kit::grid_press(int grid, grid_key key)
{
    grid_view* g = d_->grid(grid);
    if (!g) return;
    // The key goes to the open editor when there is one, otherwise to the grid.
    QWidget* to = g->open_editor();
    press(to ? to : g, key);
}

void window_kit::focus_press(grid_key key)
{
    dialog_instance* d = d_->dialog();
    QWidget* root = d ? d->widget() : nullptr;
    if (!root) return;
    // The dialog's window is activated before asking for its focus widget. Without a focus widget
    // the key goes to the dialog's own widget.
    root->window()->activateWindow();
    QWidget* to = root->window()->focusWidget();
    press(to ? to : root, key);
}

int window_kit::focus_control() const
{
    dialog_instance* d = d_->dialog();
    if (!d || !d->widget()) return 0;
    const QWidget* f = d->widget()->window()->focusWidget();
    // Controls are tried in resource order. The first whose widget is the focus widget or contains
    // it wins, and 0 means nothing focused or no control holds the focus.
    for (const control_resource& c : d->resource().controls)
        if (const QWidget* w = d->control(c.id); w && f && (w == f || w->isAncestorOf(f))) return c.id;
    return 0;
}

window_kit::grid_focus window_kit::grid_focus_of(int grid) const
{
    grid_focus f;
    const grid_view* g = d_->grid(grid);
    if (!g) return f;
    // Qt reports no current cell as -1. Column and row are then left as default; otherwise they
    // are made 1-based.
    if (g->currentRow() >= 0 && g->currentColumn() >= 0) {
        f.column = g->currentColumn() + 1;
        f.row = g->currentRow() + 1;
    }
    // While an editor is open, its full text and selected text are reported.
    if (const QLineEdit* e = g->open_editor()) {
        f.editing = true;
        f.text = e->text().toStdString();
        f.selected = e->selectedText().toStdString();
    }
    // The refusal comes from the grid whatever the editing state.
    f.refusal = g->last_refusal();
    return f;
}

} // namespace kyv::kit
