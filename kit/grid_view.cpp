#include "kit/grid_view.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QFontInfo>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMainWindow>
#include <QStatusBar>
#include <QStyle>
#include <QStyleOptionComboBox>
#include <QStylePainter>
#include <QStyledItemDelegate>
#include <QToolTip>
#include <algorithm>

#include "fortran_text/padded_text.h"
#include "kit/qt_text.h"

namespace kyv::kit {

namespace {

const QColor read_only_ground(240, 240, 240);
// The text and column width for which a cell's tip was last measured.
constexpr int measured_text_role = Qt::UserRole + 1;
constexpr int measured_width_role = Qt::UserRole + 2;

// The opened list of a drop-down is as wide as its longest option, so that
// every option reads whole even where the column is narrower.
void fit_options_list(QComboBox* box)
{
    const QFontMetrics fm(box->view()->font());
    int widest = 0;
    for (int i = 0; i < box->count(); ++i)
        widest = std::max(widest, fm.horizontalAdvance(box->itemText(i)));
    const int margins = 2 * box->view()->frameWidth() + 4 * fm.averageCharWidth() +
                        box->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, box);
    box->view()->setMinimumWidth(widest + margins);
    box->setToolTip(box->currentText());
}

// A drop-down of a cell: an option wider than the box is cut with an ellipsis
// at its end, so that a cut text shows as cut; the tip has it whole.
class cell_drop_down : public QComboBox {
  public:
    using QComboBox::QComboBox;

  protected:
    void paintEvent(QPaintEvent*) override
    {
        QStylePainter painter(this);
        QStyleOptionComboBox option;
        initStyleOption(&option);
        painter.drawComplexControl(QStyle::CC_ComboBox, option);
        option.currentText = drop_down_shown_text(this);
        painter.drawControl(QStyle::CE_ComboBoxLabel, option);
    }
};

// Where the first character stands that a text of the files cannot hold (one
// beyond Latin-1, or a control character), -1 when every one fits.
qsizetype first_unstorable(const QString& text)
{
    for (qsizetype i = 0; i < text.size(); ++i)
        if (const char16_t u = text[i].unicode();
            u > 0xFF || is_control_character(static_cast<unsigned char>(u)))
            return i;
    return -1;
}

// The cell editor: a text cell takes no more characters than its column
// allows, and Enter or Tab do not leave a cell whose text it would refuse;
// the editor stays open with the refused part marked and the reason shown.
class cell_delegate : public QStyledItemDelegate {
  public:
    explicit cell_delegate(grid_view* grid) : QStyledItemDelegate(grid), grid_(grid) {}

    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option,
                          const QModelIndex& index) const override
    {
        QWidget* editor = QStyledItemDelegate::createEditor(parent, option, index);
        const int column = index.column() + 1;
        if (auto* line = qobject_cast<QLineEdit*>(editor); line && grid_->model().valid_column(column)) {
            const int limit = grid_->model().column(column).tmpl.text_limit;
            if (limit > 0) line->setMaxLength(limit);
        }
        return editor;
    }

  protected:
    bool eventFilter(QObject* object, QEvent* event) override
    {
        auto* line = qobject_cast<QLineEdit*>(object);
        if (line && event->type() == QEvent::KeyPress) {
            const int key = static_cast<QKeyEvent*>(event)->key();
            const bool leaves =
                key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_Tab || key == Qt::Key_Backtab;
            const QModelIndex at = grid_->currentIndex();
            if (leaves && at.isValid()) {
                const std::string why = grid_->refusal(at.column() + 1, at.row() + 1, line->text());
                if (!why.empty()) {
                    const qsizetype at_char = first_unstorable(line->text());
                    if (at_char >= 0)
                        line->setSelection(static_cast<int>(at_char),
                                           line->text()[at_char].isHighSurrogate() ? 2 : 1);
                    else
                        line->selectAll();
                    grid_->show_refusal(why, line);
                    return true;
                }
            }
        }
        return QStyledItemDelegate::eventFilter(object, event);
    }

  private:
    grid_view* grid_;
};

// A column label in lines that fit the column: broken at blanks, and a word
// wider than the column at the character where it no longer fits.
QString fitted_label(const QString& label, const QFontMetrics& fm, int width)
{
    if (width <= 0 || fm.horizontalAdvance(label) <= width) return label;
    QStringList lines;
    QString line;
    for (const QString& word : label.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
        const QString joined = line.isEmpty() ? word : line + QLatin1Char(' ') + word;
        if (fm.horizontalAdvance(joined) <= width) {
            line = joined;
            continue;
        }
        if (!line.isEmpty()) lines << line;
        line.clear();
        for (const QChar ch : word) {
            if (!line.isEmpty() && fm.horizontalAdvance(line + ch) > width) {
                lines << line;
                line.clear();
            }
            line += ch;
        }
    }
    if (!line.isEmpty()) lines << line;
    return lines.join(QLatin1Char('\n'));
}

} // namespace

QString drop_down_shown_text(const QComboBox* box)
{
    QStyleOptionComboBox option;
    option.initFrom(box);
    option.editable = false;
    option.currentText = box->currentText();
    const QRect room =
        box->style()->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, box);
    return box->fontMetrics().elidedText(box->currentText(), Qt::ElideRight, room.width());
}

grid_view::grid_view(grid_model model, grid_geometry geometry, QWidget* parent)
    : QTableWidget(parent), model_(std::move(model)), geometry_(geometry)
{
    setItemDelegate(new cell_delegate(this));
    horizontalHeader()->setVisible(geometry_.column_headers);
    horizontalHeader()->setHighlightSections(false);
    verticalHeader()->setVisible(geometry_.row_labels);
    verticalHeader()->setHighlightSections(false);
    verticalHeader()->setMinimumSectionSize(1);
    verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    // Beyond the last column the grid shows the dialog's ground; the cells paint their own.
    viewport()->setBackgroundRole(QPalette::Window);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed |
                    QAbstractItemView::AnyKeyPressed);
    setWordWrap(false);
    connect(this, &QTableWidget::itemChanged, this,
            [this](QTableWidgetItem* item) { on_item_changed(item); });
    refresh();
}

void grid_view::refresh()
{
    syncing_ = true;
    setColumnCount(model_.columns());
    setRowCount(model_.rows());
    for (int c = 1; c <= model_.columns(); ++c) {
        const grid_column& col = model_.column(c);
        if (!stretched(c)) setColumnWidth(c - 1, dialog_units_to_pixels_x(col.tmpl.width, geometry_.base_x));
        for (int r = 1; r <= model_.rows(); ++r)
            refresh_cell(c, r);
    }
    syncing_ = false;
    refresh_labels();
    fit();
    fit_focus_policy();
}

void grid_view::fit_focus_policy()
{
    bool takes_input = false;
    for (int c = 1; c <= model_.columns() && !takes_input; ++c)
        for (int r = 1; r <= model_.rows() && !takes_input; ++r)
            takes_input = model_.cell(c, r).state == 1;
    setFocusPolicy(takes_input ? Qt::StrongFocus : Qt::ClickFocus);
}

void grid_view::refresh_labels()
{
    // The header labels are fitted and built only when a label, a column's width or the face changed.
    QString shown = font().key() + QLatin1Char('\n');
    for (int c = 1; c <= model_.columns(); ++c)
        shown += qt_text(model_.column(c).label) + QLatin1Char('\t') + QString::number(columnWidth(c - 1)) +
                 QLatin1Char('\n');
    for (int r = 1; r <= model_.rows(); ++r)
        shown += qt_text(model_.row_label(r)) + QLatin1Char('\n');
    if (shown == labels_shown_) return;
    labels_shown_ = shown;
    syncing_ = true;
    // A label wider than its column (a case name of 20 characters) takes two
    // lines and shows whole, in a smaller face where two lines of the grid's are too few.
    const int margin = 2 * style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, this) + 2;
    QFont face = font();
    const int full_size = QFontInfo(face).pixelSize();
    for (int size = full_size; size >= full_size * 3 / 4; --size) {
        face.setPixelSize(size);
        const QFontMetrics fm(face);
        bool fits = true;
        for (int c = 1; c <= model_.columns() && fits; ++c)
            fits = fitted_label(qt_text(model_.column(c).label), fm, columnWidth(c - 1) - margin)
                       .count(QLatin1Char('\n')) < 2;
        if (fits) break;
    }
    horizontalHeader()->setFont(face);
    const QFontMetrics fm(face);
    for (int c = 1; c <= model_.columns(); ++c) {
        const QString label = qt_text(model_.column(c).label);
        auto* h = new QTableWidgetItem(fitted_label(label, fm, columnWidth(c - 1) - margin));
        h->setToolTip(label);
        setHorizontalHeaderItem(c - 1, h);
    }
    for (int r = 1; r <= model_.rows(); ++r) {
        auto* h = new QTableWidgetItem(qt_text(model_.row_label(r)));
        h->setTextAlignment(Qt::AlignLeft | Qt::AlignVCenter);
        setVerticalHeaderItem(r - 1, h);
    }
    syncing_ = false;
}

void grid_view::fit()
{
    fit_row_labels();
    fit_last_column();
    fit_rows();
}

bool grid_view::stretched(int column) const
{
    return geometry_.stretch_last_column && column == model_.columns();
}

void grid_view::fit_last_column()
{
    const int last = model_.columns();
    if (!stretched(last) || last < 1) return;
    int others = 0;
    for (int c = 0; c < last - 1; ++c)
        others += columnWidth(c);
    const int room = width() - 2 * frameWidth() - label_width_ - others;
    const int fitted = std::max(room, 4 * fontMetrics().averageCharWidth());
    if (fitted == columnWidth(last - 1)) return;
    setColumnWidth(last - 1, fitted);
    // Whether a text is cut, and so has a tip, goes with the width. A cell being
    // edited is left alone: showing it afresh would put its text back into the editor.
    const bool editing = state() == QAbstractItemView::EditingState;
    for (int r = 1; r <= model_.rows(); ++r)
        if (!editing || currentRow() != r - 1 || currentColumn() != last - 1) refresh_cell(last, r);
}

void grid_view::fit_row_labels()
{
    label_width_ = 0;
    if (!geometry_.row_labels) return;
    // The labels give way when they and the columns together are wider than the grid
    // but the columns alone fit, so that every column stays in sight.
    int columns = 0;
    for (int c = 0; c < columnCount(); ++c)
        columns += stretched(c + 1) ? 0 : columnWidth(c);
    const int wanted = dialog_units_to_pixels_x(geometry_.row_label_width, geometry_.base_x);
    const int room = width() - 2 * frameWidth() - columns;
    const int least = std::min(wanted, fontMetrics().averageCharWidth() * 6);
    // Columns too wide for the grid in any case scroll, and the labels keep their width.
    label_width_ = room < least ? wanted : std::min(wanted, room);
    verticalHeader()->setFixedWidth(label_width_);
}

bool grid_view::columns_overflow() const
{
    // Columns scroll whole, so the bar shows only when the columns that fit,
    // counted back from the last, are not all of them; a single column never scrolls.
    const int room = width() - 2 * frameWidth() - label_width_;
    int fitting = 0;
    for (int c = columnCount() - 1, used = 0; c >= 0; --c) {
        used += columnWidth(c);
        if (used > room) break;
        ++fitting;
    }
    return columnCount() > std::max(fitting, 1);
}

void grid_view::fit_rows()
{
    const int given = geometry_.height > 0 ? geometry_.height : height();
    const int header = geometry_.column_headers ? horizontalHeader()->sizeHint().height() : 0;
    // Columns that scroll bring a scroll bar along the bottom; the rows make room for it
    // rather than hide under it.
    const int bar = columns_overflow() ? style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, this) : 0;
    const int frame = 2 * frameWidth();
    const int rows = model_.rows();
    int needed = frame + header + bar;
    if (rows > 0) {
        const int tallest = dialog_units_to_pixels_y(14, geometry_.base_y);
        const int fitting = (given - needed) / rows;
        const int row = std::max(fontMetrics().height() + 2, std::min(tallest, fitting));
        verticalHeader()->setDefaultSectionSize(row);
        for (int r = 0; r < rows; ++r)
            setRowHeight(r, row);
        needed += rows * row;
    }
    // Rows that cannot shrink far enough take the height they need below the grid.
    const int h = std::max(given, needed);
    if (h != height()) resize(width(), h);
}

void grid_view::resizeEvent(QResizeEvent* event)
{
    QTableWidget::resizeEvent(event);
    fit();
}

void grid_view::changeEvent(QEvent* event)
{
    QTableWidget::changeEvent(event);
    if (event->type() != QEvent::FontChange) return;
    // The texts were measured in the old face.
    const bool was_syncing = syncing_;
    syncing_ = true;
    for (int c = 1; c <= model_.columns() && c <= columnCount(); ++c)
        for (int r = 1; r <= model_.rows() && r <= rowCount(); ++r)
            if (QTableWidgetItem* it = item(r - 1, c - 1)) {
                it->setData(measured_text_role, QVariant());
                refresh_cell(c, r);
            }
    syncing_ = was_syncing;
    refresh_labels();
}

void grid_view::refresh_cell(int column, int row)
{
    const bool was_syncing = syncing_;
    syncing_ = true;
    const grid_column& col = model_.column(column);
    const grid_cell& cell = model_.cell(column, row);
    const bool editable = cell.state == 1;
    if (col.tmpl.kind == column_kind::drop_down_list) {
        auto* box = qobject_cast<QComboBox*>(cellWidget(row - 1, column - 1));
        if (!box) {
            box = new cell_drop_down();
            setCellWidget(row - 1, column - 1, box);
            const auto take = [this, box](int index) {
                if (syncing_) return;
                for (int c = 1; c <= model_.columns(); ++c)
                    for (int r = 1; r <= model_.rows(); ++r)
                        if (cellWidget(r - 1, c - 1) == box) {
                            model_.cell(c, r).option = index + 1;
                            model_.cell(c, r).picked = true;
                        }
            };
            connect(box, &QComboBox::currentIndexChanged, this, take);
            // A text cut by a narrow column is read whole from the tip.
            connect(box, &QComboBox::currentTextChanged, box,
                    [box](const QString& t) { box->setToolTip(t); });
            // Choosing the option already on show changes no index, but it is a choice.
            connect(box, &QComboBox::activated, this, take);
        }
        box->clear();
        for (const std::string& o : col.options)
            box->addItem(qt_text(o));
        box->setCurrentIndex(cell.option - 1);
        box->setEnabled(editable);
        fit_options_list(box);
    } else {
        // Only a drop-down left from an earlier arrangement goes: the cell's open editor
        // counts as its widget too, and taking it away would leave the grid stuck in editing.
        if (qobject_cast<QComboBox*>(cellWidget(row - 1, column - 1))) removeCellWidget(row - 1, column - 1);
        QTableWidgetItem* it = item(row - 1, column - 1);
        const bool fresh = it == nullptr;
        if (fresh) {
            it = new QTableWidgetItem();
            setItem(row - 1, column - 1, it);
        }
        // Only what changed is set: a redisplay of unchanged cells costs next to
        // nothing, and an editor open on one of them keeps what is typed in it.
        Qt::ItemFlags flags = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
        if (col.tmpl.kind == column_kind::check_box) {
            if (editable) flags |= Qt::ItemIsUserCheckable;
            it->setCheckState(cell.checked ? Qt::Checked : Qt::Unchecked);
            it->setText(QString());
        } else {
            if (editable) flags |= Qt::ItemIsEditable;
            const QString text = qt_text(cell.text);
            const int width = columnWidth(column - 1);
            it->setText(text);
            // A text cut short by its column reads whole from its tip; one the user typed is measured too.
            if (fresh || it->data(measured_text_role).toString() != text ||
                it->data(measured_width_role).toInt() != width) {
                const bool cut = fontMetrics().horizontalAdvance(text) > width - 6;
                it->setToolTip(cut ? text : QString());
                it->setData(measured_text_role, text);
                it->setData(measured_width_role, width);
            }
            it->setTextAlignment(qt_alignment(col.tmpl.align));
        }
        const bool state_changed = fresh || it->flags() != flags;
        if (state_changed) it->setFlags(flags);
        it->setBackground(editable ? QBrush(Qt::white) : QBrush(read_only_ground));
        syncing_ = was_syncing;
        if (state_changed) fit_focus_policy();
        refresh_followers(column, row);
        return;
    }
    syncing_ = was_syncing;
    fit_focus_policy();
    refresh_followers(column, row);
}

void grid_view::refresh_followers(int column, int row)
{
    for (const int f : model_.followers(row))
        refresh_cell(column, f);
}

void grid_view::on_item_changed(QTableWidgetItem* changed)
{
    if (syncing_) return;
    const int column = changed->column() + 1;
    const int row = changed->row() + 1;
    if (!model_.valid(column, row)) return;
    if (model_.column(column).tmpl.kind == column_kind::check_box) {
        model_.cell(column, row).checked = changed->checkState() == Qt::Checked ? 1 : 0;
        return;
    }
    user_entry(column, row, changed->text());
}

void grid_view::user_entry(int column, int row, const QString& text)
{
    // An editor left by a click elsewhere cannot stay open: the old value stays and the user is told.
    const std::string why = refusal(column, row, text);
    const QByteArray latin = text.toLatin1();
    const bool taken =
        why.empty() &&
        model_.enter_text(column, row,
                          std::string_view(latin.constData(), static_cast<std::size_t>(latin.size())));
    refresh_cell(column, row);
    if (!why.empty()) show_refusal(why, viewport());
    if (taken && entry_sink_) entry_sink_();
}

QLineEdit* grid_view::open_editor() const
{
    if (state() != QAbstractItemView::EditingState) return nullptr;
    // One closed before is hidden and may linger until it is deleted; a grid
    // of a dialog that is not on screen still opens its editors.
    for (QLineEdit* e : viewport()->findChildren<QLineEdit*>())
        if (!e->isHidden()) return e;
    return nullptr;
}

std::string grid_view::refusal(int column, int row, const QString& text) const
{
    if (!model_.valid(column, row)) return {};
    if (const qsizetype at = first_unstorable(text);
        at >= 0 && text[at].unicode() > 0xFF && !model_.is_number_column(column)) {
        const qsizetype length = text[at].isHighSurrogate() ? 2 : 1;
        return "The character \"" + text.mid(at, length).toStdString() +
               "\" cannot be stored in the files; the cell keeps \"" +
               qt_text(model_.cell(column, row).text).toStdString() + "\"";
    }
    const QByteArray latin = text.toLatin1();
    return model_.refusal(column, row,
                          std::string_view(latin.constData(), static_cast<std::size_t>(latin.size())));
}

void grid_view::show_refusal(const std::string& reason, const QWidget* near)
{
    constexpr int shown_ms = 10000;
    last_refusal_ = reason;
    if (auto* main = qobject_cast<QMainWindow*>(window()); main && main->statusBar()) {
        main->statusBar()->showMessage(readable_text(reason), shown_ms);
        return;
    }
    const QWidget* at = near ? near : viewport();
    QToolTip::showText(at->mapToGlobal(QPoint(0, at->height())), readable_text(reason),
                       const_cast<QWidget*>(at), QRect(), shown_ms);
}

QModelIndex grid_view::next_editable(const QModelIndex& from, walk how, bool backwards) const
{
    const int rows = rowCount();
    const int columns = columnCount();
    const int cells = rows * columns;
    if (cells == 0) return {};
    // Cells numbered in the order of the walk.
    const auto number_of = [&](int r, int c) {
        return how == walk::along_rows ? r * columns + c : c * rows + r;
    };
    const auto cell_of = [&](int n) {
        return how == walk::along_rows ? std::pair{n / columns, n % columns} : std::pair{n % rows, n / rows};
    };
    const int start = from.isValid() ? number_of(from.row(), from.column()) : (backwards ? 0 : cells - 1);
    for (int step = 1; step <= cells; ++step) {
        const int n = ((start + (backwards ? -step : step)) % cells + cells) % cells;
        const auto [r, c] = cell_of(n);
        const QTableWidgetItem* it = item(r, c);
        if (it && (it->flags() & Qt::ItemIsEditable)) return indexFromItem(it);
    }
    return {};
}

QModelIndex grid_view::step(walk how, bool backwards) const
{
    const QModelIndex from = currentIndex();
    const QModelIndex next = next_editable(from, how, backwards);
    if (!next.isValid() || !from.isValid()) return next;
    // A walk that comes round again has left the grid's last (or first) cell that takes a value.
    const auto number_of = [&](const QModelIndex& i) {
        return how == walk::along_rows ? i.row() * columnCount() + i.column()
                                       : i.column() * rowCount() + i.row();
    };
    const bool onwards = number_of(next) > number_of(from);
    return onwards != backwards ? next : QModelIndex();
}

void grid_view::leave(bool backwards)
{
    QAbstractScrollArea::focusNextPrevChild(!backwards);
}

QModelIndex grid_view::moveCursor(CursorAction action, Qt::KeyboardModifiers modifiers)
{
    // Tab never lands on a cell that cannot be typed into (a units cell, a result).
    if (action == MoveNext || action == MovePrevious) {
        const QModelIndex next = next_editable(currentIndex(), walk::along_rows, action == MovePrevious);
        return next.isValid() ? next : currentIndex();
    }
    return QTableWidget::moveCursor(action, modifiers);
}

void grid_view::keyPressEvent(QKeyEvent* event)
{
    const int key = event->key();
    if (key != Qt::Key_Tab && key != Qt::Key_Backtab) {
        QTableWidget::keyPressEvent(event);
        return;
    }
    const bool backwards = key == Qt::Key_Backtab || (event->modifiers() & Qt::ShiftModifier);
    event->accept();
    // Ctrl+Tab leaves the grid at once; Tab past its last cell that takes a value goes on to the next
    // control.
    const QModelIndex next =
        (event->modifiers() & Qt::ControlModifier) ? QModelIndex() : step(walk::along_rows, backwards);
    if (next.isValid())
        setCurrentIndex(next);
    else
        leave(backwards);
}

bool grid_view::focusNextPrevChild(bool next)
{
    // Tab and Shift+Tab come here before they reach the grid's keys.
    QKeyEvent key(QEvent::KeyPress, next ? Qt::Key_Tab : Qt::Key_Backtab, Qt::NoModifier);
    keyPressEvent(&key);
    return true;
}

void grid_view::focusInEvent(QFocusEvent* event)
{
    // Come in by Tab: the first cell that takes a value; by Shift+Tab: the last.
    const bool tab = event->reason() == Qt::TabFocusReason;
    if (tab || event->reason() == Qt::BacktabFocusReason) {
        const QModelIndex first = next_editable(QModelIndex(), walk::along_rows, !tab);
        if (first.isValid()) setCurrentIndex(first);
    }
    QTableWidget::focusInEvent(event);
}

void grid_view::closeEditor(QWidget* editor, QAbstractItemDelegate::EndEditHint hint)
{
    const bool tab =
        hint == QAbstractItemDelegate::EditNextItem || hint == QAbstractItemDelegate::EditPreviousItem;
    if (hint != QAbstractItemDelegate::SubmitModelCache && !tab) {
        QTableWidget::closeEditor(editor, hint);
        return;
    }
    // Tab: on along the row; Enter: on down the column, as in a form filled case by case.
    // Past the grid's last cell that takes a value the next control has the focus.
    const bool backwards = hint == QAbstractItemDelegate::EditPreviousItem;
    QTableWidget::closeEditor(editor, QAbstractItemDelegate::NoHint);
    const QModelIndex next = step(tab ? walk::along_rows : walk::down_columns, backwards);
    if (!next.isValid()) {
        leave(backwards);
        return;
    }
    setCurrentIndex(next);
    if (tab && (next.flags() & Qt::ItemIsEditable)) edit(next);
}

void grid_view::commit_editing()
{
    // Editing happens in the current cell (a click or a key starts it there); leaving it commits.
    if (state() == QAbstractItemView::EditingState) setCurrentIndex(QModelIndex());
}

} // namespace kyv::kit
