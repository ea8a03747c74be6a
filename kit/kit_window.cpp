#include "kit/kit_window.h"

#include <QCloseEvent>
#include <QGuiApplication>
#include <QLabel>
#include <QPainter>
#include <QResizeEvent>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QShowEvent>
#include <QStackedWidget>
#include <QStatusBar>
#include <QTimer>
#include <QToolBar>
#include <algorithm>

#include "kit/painter.h"
#include "kit/qt_text.h"

namespace kyv::kit {

namespace {

constexpr int status_scale = 10000; // part widths are given on 0..9999 of the window width

// A status-bar part: a text too long for it (a file's path) is cut in the
// middle, so that its end, the file's own name, stays in sight; the tip has it whole.
class status_part : public QLabel {
  public:
    explicit status_part(QWidget* parent) : QLabel(parent)
    {
        setFrameStyle(QFrame::Panel | QFrame::Sunken);
        setTextFormat(Qt::PlainText);
    }
    QSize sizeHint() const override
    {
        return {fontMetrics().averageCharWidth() * 4, QLabel::sizeHint().height()};
    }
    QSize minimumSizeHint() const override { return {0, QLabel::minimumSizeHint().height()}; }

  protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        drawFrame(&painter);
        const QRect room = contentsRect().adjusted(margin() + 2, 0, -margin() - 2, 0);
        const QString shown = fontMetrics().elidedText(text(), Qt::ElideMiddle, room.width());
        setToolTip(shown == text() ? QString() : text());
        painter.drawText(room, static_cast<int>(Qt::AlignLeft | Qt::AlignVCenter), shown);
    }
};

} // namespace

graphics_canvas::graphics_canvas(const display_list& list, QWidget* parent) : QWidget(parent), list_(list)
{
    setAutoFillBackground(false);
    setMinimumSize(200, 150);
}

void graphics_canvas::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    paint_display_list(list_, painter, QRectF(rect()));
}

kit_window::kit_window(int handle, event_sink sink) : handle_(handle), sink_(std::move(sink))
{
    auto* stack = new QStackedWidget(this);
    canvas_ = new graphics_canvas(graphics_, stack);
    scroll_ = new QScrollArea(stack);
    scroll_->setWidgetResizable(false);
    scroll_->setFrameShape(QFrame::NoFrame);
    // Tab goes round the form's controls, not through the area that holds them.
    scroll_->setFocusPolicy(Qt::NoFocus);
    stack->addWidget(canvas_);
    stack->addWidget(scroll_);
    setCentralWidget(stack);
    scroll_->viewport()->installEventFilter(this);
}

bool kit_window::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == scroll_->viewport() && event->type() == QEvent::Resize) fit_form_width();
    return QMainWindow::eventFilter(watched, event);
}

void kit_window::fit_form_width()
{
    if (!form_) return;
    const int wanted = std::max(form_->minimumWidth(), scroll_->viewport()->width());
    if (form_->width() != wanted) form_->resize(wanted, form_->height());
}

void kit_window::repaint_graphics()
{
    if (canvas_->isVisible()) canvas_->update();
}

void kit_window::set_client(QWidget* form)
{
    auto* stack = static_cast<QStackedWidget*>(centralWidget());
    if (form_ && form_ != form) {
        scroll_->takeWidget();
        form_->setParent(nullptr);
    }
    form_ = form;
    if (form) {
        scroll_->setWidget(form);
        form->show();
        stack->setCurrentWidget(scroll_);
        fit_form_width();
    } else {
        stack->setCurrentWidget(canvas_);
    }
}

void kit_window::fit_to_client()
{
    if (!form_) return;
    // The window takes the size that shows the whole form, as the kit chooses it.
    const QSize form = form_->minimumSize().isEmpty() ? form_->size() : form_->minimumSize();
    int extra_height = 0;
    for (QWidget* w : {static_cast<QWidget*>(menuWidget()), static_cast<QWidget*>(statusBar())})
        if (w && w->isVisibleTo(this)) extra_height += w->sizeHint().height();
    for (QToolBar* t : findChildren<QToolBar*>())
        extra_height += t->sizeHint().height();
    const QSize wanted(form.width() + 4, form.height() + extra_height + 4);
    resize(wanted);
    keep_inside_screen();
    // A form cut at the foot scrolls: its scroll bar must not cover its right-hand side.
    if (height() < wanted.height()) {
        resize(width() + scroll_->verticalScrollBar()->sizeHint().width(), height());
        keep_inside_screen();
    }
}

QRect kit_window::screen_area() const
{
    if (screen_area_.isValid()) return screen_area_;
    // Offscreen there is no screen to keep to: the window is never cut.
    if (QGuiApplication::platformName() == QLatin1String("offscreen")) return {};
    const QScreen* s = screen();
    return s ? s->availableGeometry() : QRect();
}

void kit_window::keep_inside_screen()
{
    const QRect area = screen_area();
    if (!area.isValid()) return;
    // The frame the window system draws round the window counts too; until it is
    // known, a title bar's height is allowed for.
    QMargins frame(frameGeometry().left() - geometry().left(), geometry().top() - frameGeometry().top(),
                   frameGeometry().right() - geometry().right(),
                   frameGeometry().bottom() - geometry().bottom());
    if (frame.isNull() && !isVisible() && QGuiApplication::platformName() == QLatin1String("xcb"))
        frame = QMargins(0, 32, 0, 0);
    const QSize room = area.size().shrunkBy(frame);
    if (width() > room.width() || height() > room.height()) resize(size().boundedTo(room));
    // The form scrolls within the window, the status bar stays in sight.
    QRect outer = geometry().marginsAdded(frame);
    if (!area.contains(outer)) {
        outer.moveLeft(
            std::clamp(outer.left(), area.left(), std::max(area.left(), area.right() - outer.width() + 1)));
        outer.moveTop(
            std::clamp(outer.top(), area.top(), std::max(area.top(), area.bottom() - outer.height() + 1)));
        move(outer.topLeft());
    }
}

void kit_window::set_screen_area(const QRect& area)
{
    screen_area_ = area;
    if (form_) fit_to_client();
}

window_placement kit_window::placement() const
{
    window_placement p;
    const QRect g = isMaximized() ? normalGeometry() : geometry();
    p.x = g.x();
    p.y = g.y();
    p.width = g.width();
    p.height = g.height();
    p.maximised = isMaximized();
    p.scroll_x = scroll_->horizontalScrollBar()->value();
    p.scroll_y = scroll_->verticalScrollBar()->value();
    return p;
}

void kit_window::place(const window_placement& p)
{
    if (p.width > 0 && p.height > 0) setGeometry(p.x, p.y, p.width, p.height);
    if (p.maximised) showMaximized();
    scroll_->horizontalScrollBar()->setValue(p.scroll_x);
    scroll_->verticalScrollBar()->setValue(p.scroll_y);
}

void kit_window::set_status_parts(const std::vector<int>& widths)
{
    QStatusBar* bar = statusBar();
    for (QLabel* l : status_parts_) {
        bar->removeWidget(l);
        delete l;
    }
    status_parts_.clear();
    status_widths_ = widths;
    for (std::size_t i = 0; i < widths.size(); ++i) {
        auto* label = new status_part(bar);
        bar->addWidget(label, widths[i] < 0 ? 1 : 0);
        status_parts_.push_back(label);
    }
    layout_status_parts();
}

void kit_window::layout_status_parts()
{
    const int total = width();
    for (std::size_t i = 0; i < status_parts_.size(); ++i) {
        if (status_widths_[i] < 0) {
            status_parts_[i]->setMinimumWidth(0);
            status_parts_[i]->setMaximumWidth(QWIDGETSIZE_MAX);
            continue;
        }
        const int px = static_cast<int>(static_cast<long long>(status_widths_[i]) * total / status_scale);
        status_parts_[i]->setFixedWidth(px);
    }
}

void kit_window::set_status_text(int part, const std::string& text)
{
    if (part < 1 || part > static_cast<int>(status_parts_.size())) return;
    status_parts_[part - 1]->setText(readable_text(text));
}

std::string kit_window::status_text(int part) const
{
    if (part < 1 || part > static_cast<int>(status_parts_.size())) return {};
    return status_parts_[part - 1]->text().toStdString();
}

std::vector<int> kit_window::status_part_pixels() const
{
    std::vector<int> px;
    for (QLabel* l : status_parts_)
        px.push_back(l->maximumWidth() == QWIDGETSIZE_MAX ? -1 : l->maximumWidth());
    return px;
}

void kit_window::closeEvent(QCloseEvent* event)
{
    if (closing_) {
        event->accept();
        return;
    }
    // The program decides: a close request event, the window stays.
    event->ignore();
    sink_(event_close_request, window_message{handle_, 0, 0, 0, 0});
}

void kit_window::resizeEvent(QResizeEvent* event)
{
    QMainWindow::resizeEvent(event);
    layout_status_parts();
    if (isVisible() && event->oldSize().isValid() && event->oldSize() != event->size()) {
        const QSize client = centralWidget()->size();
        sink_(event_resize, window_message{handle_, 0, client.width(), client.height(), 0});
    }
}

void kit_window::showEvent(QShowEvent* event)
{
    QMainWindow::showEvent(event);
    // Shown again by the window system (restored from an icon): the program repaints.
    if (event->spontaneous()) sink_(event_expose, window_message{handle_, 0, 0, 0, 0});
    // Once the window system has put its frame round the window, the whole of it must still fit.
    if (!event->spontaneous() && form_) QTimer::singleShot(0, this, [this] { keep_inside_screen(); });
}

} // namespace kyv::kit
