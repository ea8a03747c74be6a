#include "kit/dialog_instance.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QEvent>
#include <QFontMetrics>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <algorithm>
#include <utility>
#include <vector>

#include "kit/grid_view.h"
#include "kit/qt_text.h"
#include "kit/shipped_font.h"

namespace kyv::kit {

namespace {

constexpr int screen_dpi = 96; // dialog fonts are sized as on a 96 dpi screen

// A multi-line button breaks its text at the blanks nearest the middle when it does not fit.
QString button_text(const std::string& text, const QFont& font, int width_px)
{
    QString t = qt_text(text);
    if (QFontMetrics(font).horizontalAdvance(QString(t).remove(QLatin1Char('&'))) <= width_px - 8) return t;
    int best = -1;
    for (int i = 0; i < t.size(); ++i)
        if (t[i] == QLatin1Char(' ') &&
            (best < 0 || std::abs(i - t.size() / 2) < std::abs(best - t.size() / 2)))
            best = i;
    if (best < 0) return t;
    int from = best, to = best;
    while (from > 0 && t[from - 1] == QLatin1Char(' '))
        --from;
    while (to + 1 < t.size() && t[to + 1] == QLatin1Char(' '))
        ++to;
    return t.left(from) + QLatin1Char('\n') + t.mid(to + 1);
}

// Widens the controls of a form that stretch with it by what the form has
// grown beyond its own width.
class stretch_filter : public QObject {
  public:
    stretch_filter(QWidget* form, int own_width, std::vector<std::pair<QWidget*, int>> controls)
        : QObject(form), own_width_(own_width), controls_(std::move(controls))
    {
        form->installEventFilter(this);
    }

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Resize) {
            const int grown = std::max(0, static_cast<QWidget*>(watched)->width() - own_width_);
            for (const auto& [w, width] : controls_)
                w->resize(width + grown, w->height());
        }
        return false;
    }

  private:
    int own_width_;
    std::vector<std::pair<QWidget*, int>> controls_;
};

} // namespace

QFont dialog_font(const std::string& /*face*/, int points)
{
    // Every face a resource names (all of them sans faces of one width) is
    // drawn in the built-in face: a host font of the same name would move
    // and wrap the controls differently.
    QFont font;
    const QString shipped = shipped_sans_family();
    if (!shipped.isEmpty()) font.setFamilies({shipped});
    font.setStyleHint(QFont::SansSerif);
    // Hinted advances would make the widths follow the host's hinting settings.
    font.setHintingPreference(QFont::PreferVerticalHinting);
    font.setPixelSize(std::max(1, (points * screen_dpi + 36) / 72));
    return font;
}

base_units base_units_of(const QFont& font)
{
    const QFontMetrics fm(font);
    const int letters =
        fm.horizontalAdvance(QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz"));
    return {(letters / 26 + 1) / 2, fm.height()};
}

dialog_instance::dialog_instance(const resource_set& resources, const dialog_resource& dialog,
                                 button_sink on_button)
    : resource_(dialog), on_button_(std::move(on_button))
{
    build(resources);
}

dialog_instance::~dialog_instance()
{
    delete root_.data();
}

QDialog* dialog_instance::dialog() const
{
    return qobject_cast<QDialog*>(root_.data());
}

void dialog_instance::build(const resource_set& resources)
{
    const QFont font = dialog_font(resource_.font_face, resource_.font_points);
    const QFontMetrics fm(font);
    units_ = base_units_of(font);
    if (resource_.kind == dialog_kind::modal) {
        Qt::WindowFlags flags = Qt::Dialog | Qt::CustomizeWindowHint;
        if (resource_.has(dialog_caption)) flags |= Qt::WindowTitleHint;
        if (resource_.has(dialog_system_menu)) flags |= Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint;
        root_ = new QDialog(nullptr, flags);
    } else {
        root_ = new QWidget();
    }
    root_->setFont(font);
    const QSize size(dialog_units_to_pixels_x(resource_.width, units_.x),
                     dialog_units_to_pixels_y(resource_.height, units_.y));
    // A form widens with the window that shows it; a dialog keeps its size.
    if (resource_.kind == dialog_kind::child) {
        root_->setMinimumSize(size);
        root_->resize(size);
    } else {
        root_->setFixedSize(size);
    }
    set_caption(resource_.caption);

    const extras_parse_result extras = parse_dialog_extras(resources.extras_text(resource_.id), &resource_);
    std::vector<QWidget*> group_boxes;
    for (const control_resource& c : resource_.controls) {
        QWidget* w = make_control(resources, c, extras.extras);
        if (!w) continue;
        w->setGeometry(dialog_units_to_pixels_x(c.x, units_.x), dialog_units_to_pixels_y(c.y, units_.y),
                       dialog_units_to_pixels_x(c.width, units_.x),
                       dialog_units_to_pixels_y(c.height, units_.y));
        controls_[c.id] = w;
        if (c.kind == control_kind::group_box) group_boxes.push_back(w);
    }
    // Group boxes frame their neighbours; they must not cover them.
    for (QWidget* g : group_boxes)
        g->lower();
    std::vector<std::pair<QWidget*, int>> stretched;
    for (const control_resource& c : resource_.controls)
        if (c.has(style_stretch_width) && control(c.id))
            stretched.emplace_back(control(c.id), dialog_units_to_pixels_x(c.width, units_.x));
    if (!stretched.empty()) new stretch_filter(root_, size.width(), std::move(stretched));
    chain_focus();
}

void dialog_instance::chain_focus()
{
    // Tab goes through the controls that take input in reading order, then
    // through the push buttons in reading order, and round.
    std::vector<const control_resource*> inputs;
    std::vector<const control_resource*> buttons;
    for (const control_resource& c : resource_.controls) {
        QWidget* w = control(c.id);
        if (!w || w->focusPolicy() == Qt::NoFocus) continue;
        const bool button =
            c.kind == control_kind::push_button || c.kind == control_kind::default_push_button;
        (button ? buttons : inputs).push_back(&c);
    }
    const auto reading_order = [](const control_resource* a, const control_resource* b) {
        return std::pair{a->y, a->x} < std::pair{b->y, b->x};
    };
    std::stable_sort(inputs.begin(), inputs.end(), reading_order);
    std::stable_sort(buttons.begin(), buttons.end(), reading_order);
    inputs.insert(inputs.end(), buttons.begin(), buttons.end());
    for (std::size_t i = 1; i < inputs.size(); ++i)
        QWidget::setTabOrder(control(inputs[i - 1]->id), control(inputs[i]->id));
}

QWidget* dialog_instance::make_control(const resource_set& resources, const control_resource& c,
                                       const dialog_extras& extras)
{
    QWidget* parent = root_;
    const int width_px = dialog_units_to_pixels_x(c.width, units_.x);
    switch (c.kind) {
    case control_kind::static_text: {
        auto* label = new QLabel(shown_text(c.text), parent);
        // A left-aligned text reads from the top, as a message does.
        const Qt::Alignment horizontal = qt_alignment(c.align) & Qt::AlignHorizontal_Mask;
        label->setAlignment(horizontal | (c.align == alignment::left ? Qt::AlignTop : Qt::AlignVCenter));
        label->setWordWrap(true);
        label->setTextFormat(Qt::PlainText);
        if (c.has(style_sunken) || c.has(style_static_edge) || c.has(style_border))
            label->setFrameStyle(QFrame::Panel | QFrame::Sunken);
        return label;
    }
    case control_kind::group_box: {
        auto* box = new QGroupBox(qt_text(c.text), parent);
        box->setAttribute(Qt::WA_TransparentForMouseEvents);
        return box;
    }
    case control_kind::edit:
    case control_kind::double_edit:
    case control_kind::real_edit: {
        if (c.has(style_multi_line)) {
            auto* edit = new QPlainTextEdit(shown_text(c.text), parent);
            edit->setReadOnly(c.has(style_read_only));
            // A text to read, not to fill in: the pointer selects from it, Tab passes it by.
            if (edit->isReadOnly()) edit->setFocusPolicy(Qt::ClickFocus);
            edit->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
            edit->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
            edit->document()->setDocumentMargin(1);
            return edit;
        }
        auto* edit = new QLineEdit(shown_text(c.text), parent);
        edit->setReadOnly(c.has(style_read_only));
        if (edit->isReadOnly()) edit->setFocusPolicy(Qt::ClickFocus);
        edit->setAlignment(qt_alignment(c.align));
        return edit;
    }
    case control_kind::push_button:
    case control_kind::default_push_button: {
        auto* button = new QPushButton(parent);
        button->setText(c.has(style_multi_line) ? button_text(c.text, root_->font(), width_px)
                                                : qt_text(c.text));
        // On a form (no dialog to end) the button that has the focus takes Enter as well as Space.
        button->setAutoDefault(resource_.kind != dialog_kind::modal);
        button->setDefault(c.kind == control_kind::default_push_button);
        const int id = c.id;
        QObject::connect(button, &QPushButton::clicked, button, [this, id] { on_button_(id); });
        return button;
    }
    case control_kind::check_box: {
        auto* box = new QCheckBox(qt_text(c.text), parent);
        if (const extras_check* chk = extras.check(c.id)) box->setChecked(chk->state != 0);
        if (c.has(style_text_left)) box->setLayoutDirection(Qt::RightToLeft);
        return box;
    }
    case control_kind::radio_button:
        return new QRadioButton(qt_text(c.text), parent);
    case control_kind::drop_down_list: {
        auto* box = new QComboBox(parent);
        if (const extras_menu* m = extras.menu(c.id)) {
            for (const std::string& item : m->items)
                box->addItem(qt_text(item));
            box->setCurrentIndex(m->selected - 1);
        }
        return box;
    }
    case control_kind::grid: {
        grid_definition def;
        def.grid_id = c.id;
        def.columns = 1;
        def.rows = 1;
        if (const grid_definition* g = extras.grid(c.id)) def = *g;
        std::vector<column_template> templates;
        if (const dialog_resource* tmpl = resources.dialog(def.template_id)) {
            const extras_parse_result te = parse_dialog_extras(resources.extras_text(tmpl->id), tmpl);
            templates = column_templates_of(*tmpl, &te.extras);
        }
        grid_geometry geometry;
        geometry.base_x = units_.x;
        geometry.base_y = units_.y;
        geometry.row_label_width = def.row_label_width;
        geometry.height = dialog_units_to_pixels_y(c.height, units_.y);
        geometry.column_headers = c.has(style_column_headers);
        geometry.row_labels = c.has(style_row_labels);
        geometry.stretch_last_column = c.has(style_stretch_width);
        auto* grid = new grid_view(grid_model(def, std::move(templates)), geometry, parent);
        if (const extras_font* f = extras.font(c.id)) {
            QFont font = dialog_font(f->face, f->points);
            font.setWeight(static_cast<QFont::Weight>(std::clamp(f->weight / 10 * 10, 100, 900)));
            font.setItalic(f->italic);
            grid->setFont(font);
        }
        if (!c.has(style_border) && !c.has(style_static_edge)) grid->setFrameShape(QFrame::NoFrame);
        grids_[c.id] = grid;
        return grid;
    }
    }
    return nullptr;
}

grid_view* dialog_instance::grid(int id) const
{
    if (!root_) return nullptr;
    const auto it = grids_.find(id);
    return it == grids_.end() ? nullptr : it->second;
}

QWidget* dialog_instance::control(int id) const
{
    if (!root_) return nullptr;
    const auto it = controls_.find(id);
    return it == controls_.end() ? nullptr : it->second;
}

void dialog_instance::set_caption(const std::string& text)
{
    std::string_view t = text;
    while (!t.empty() && t.back() == ' ')
        t.remove_suffix(1);
    caption_ = std::string(t);
    if (root_) root_->setWindowTitle(qt_text(caption_));
}

void dialog_instance::put_string(int field, const std::string& text)
{
    QWidget* w = control(field);
    const QString t = shown_text(text);
    if (auto* label = qobject_cast<QLabel*>(w))
        label->setText(t);
    else if (auto* line = qobject_cast<QLineEdit*>(w))
        line->setText(t);
    else if (auto* plain = qobject_cast<QPlainTextEdit*>(w))
        plain->setPlainText(t);
    else if (auto* button = qobject_cast<QAbstractButton*>(w))
        button->setText(t);
    else if (auto* group = qobject_cast<QGroupBox*>(w))
        group->setTitle(t);
}

std::string dialog_instance::get_string(int field) const
{
    QWidget* w = control(field);
    QString t;
    if (auto* label = qobject_cast<QLabel*>(w))
        t = label->text();
    else if (auto* line = qobject_cast<QLineEdit*>(w))
        t = line->text();
    else if (auto* plain = qobject_cast<QPlainTextEdit*>(w))
        t = plain->toPlainText();
    else if (auto* button = qobject_cast<QAbstractButton*>(w))
        t = button->text();
    else if (auto* group = qobject_cast<QGroupBox*>(w))
        t = group->title();
    t.replace(QLatin1Char('\n'), QLatin1Char('\r'));
    return std_text(t);
}

void dialog_instance::commit_editing()
{
    for (auto& [id, g] : grids_)
        g->commit_editing();
}

void dialog_instance::on_cell_entry(const std::function<void(int grid)>& sink)
{
    for (auto& [id, g] : grids_)
        g->on_entry([sink, id = id] { sink(id); });
}

} // namespace kyv::kit
