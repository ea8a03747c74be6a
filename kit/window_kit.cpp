// Kit start and close-down, the event queue, windows, status bars and menus.
#include <QAction>
#include <QApplication>
#include <QFont>
#include <QGuiApplication>
#include <QMenu>
#include <QMenuBar>
#include <QPrinter>
#include <QStatusBar>
#include <stdexcept>

#include "kit/kit_impl.h"
#include "kit/menu_builder.h"
#include "kit/qt_text.h"
#include "kit/shipped_font.h"

namespace kyv::kit {

namespace {

constexpr int default_child_width = 720; // a child window without a form, pixels
constexpr int default_child_height = 540;

QApplication& application()
{
    if (auto* app = qobject_cast<QApplication*>(QCoreApplication::instance())) return *app;
    static int argc = 1;
    static char name[] = "kyv_column";
    static char* argv[] = {name, nullptr};
    // Made once and never destroyed: Qt's own statics go at exit in an order
    // that a destroyed application object would trip over.
    static QApplication* app = new QApplication(argc, argv);
    return *app;
}

std::string without_trailing_blanks(std::string_view s)
{
    while (!s.empty() && s.back() == ' ')
        s.remove_suffix(1);
    return std::string(s);
}

} // namespace

window_kit::impl::impl(window_kit& kit) : owner(kit) {}

window_kit::impl::~impl() = default;

void window_kit::impl::push(int type, const window_message& m)
{
    // A window dragged to a new size sends many resizes; the program needs to hear of the last.
    const bool repaint = type == event_expose || type == event_resize;
    if (repaint && !queue.empty() && queue.back().first == type && queue.back().second.win == m.win) {
        queue.back().second = m;
        return;
    }
    queue.emplace_back(type, m);
}

bool window_kit::impl::headless() const
{
    const QString platform = QGuiApplication::platformName();
    return platform == QLatin1String("offscreen") || platform == QLatin1String("minimal");
}

kit_window* window_kit::impl::window(int handle) const
{
    const auto it = windows.find(handle);
    return it == windows.end() ? nullptr : it->second.get();
}

void window_kit::impl::retarget_graphics()
{
    if (hardcopy_open) {
        gr.set_target(&hardcopy_list);
        return;
    }
    kit_window* w = window(current_window);
    gr.set_target(w ? &w->graphics() : nullptr);
}

kit_window* window_kit::impl::open_window(int handle, const window_settings& settings)
{
    if (windows.count(handle)) destroy_window(handle);
    auto w =
        std::make_unique<kit_window>(handle, [this](int type, const window_message& m) { push(type, m); });
    kit_window* win = w.get();
    windows[handle] = std::move(w);
    win->setWindowTitle(qt_text(without_trailing_blanks(settings.title)));
    Qt::WindowFlags flags = Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint;
    if (settings.flags & style_system_menu) flags |= Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint;
    if (settings.flags & style_min_button) flags |= Qt::WindowMinimizeButtonHint;
    if (settings.flags & style_max_button) flags |= Qt::WindowMaximizeButtonHint;
    win->setWindowFlags(flags);
    if (settings.flags & style_status_bar)
        win->statusBar()->setSizeGripEnabled(!(settings.flags & style_fixed_border));
    if (resources) {
        const command_sink to_queue = [this, handle](int id) {
            // A menu or toolbar click leaves the focus in an open cell editor; the
            // command must read what the user typed there.
            for (const auto& [id_of_dialog, d] : dialogs)
                if (d->host_window == handle) d->commit_editing();
            push(event_command, window_message{handle, id});
        };
        if (settings.menu_id > 0) build_menu(*win, *resources, settings.menu_id, to_queue);
        for (int toolbar : settings.toolbar_ids)
            if (toolbar > 0) build_toolbar(*win, *resources, toolbar, to_queue);
        apply_window_icon(*win, *resources);
    }
    win->set_screen_area(screen_area);
    if (settings.dialog_id > 0 && owner.dialog_load(settings.dialog_id)) {
        dialog_instance* form = dialog(settings.dialog_id);
        form->host_window = handle;
        win->set_client(form->widget());
        win->fit_to_client();
    } else {
        win->resize(default_child_width, default_child_height);
    }
    if (settings.flags & style_fixed_border) win->setFixedSize(win->size());
    win->show();
    current_window = handle;
    retarget_graphics();
    return win;
}

void window_kit::impl::destroy_window(int handle)
{
    kit_window* w = window(handle);
    if (!w) return;
    std::vector<int> hosted;
    for (const auto& [id, d] : dialogs)
        if (d->host_window == handle) hosted.push_back(id);
    for (int id : hosted)
        destroy_dialog(id);
    w->allow_close();
    w->hide();
    windows.erase(handle);
    if (current_window == handle) current_window = 0;
    retarget_graphics();
}

// ---- kit start and close-down ----------------------------------------------

window_kit::window_kit() : d_(std::make_unique<impl>(*this))
{
    QApplication& app = application();
    // The built-in face for everything the kit shows (menus, status bar, chart
    // texts), not only for the dialogs: the program looks the same on every host.
    const QString family = shipped_sans_family();
    if (!family.isEmpty() && app.font().family() != family) {
        QFont font = app.font();
        font.setFamily(family);
        font.setHintingPreference(QFont::PreferVerticalHinting);
        app.setFont(font);
    }
}

window_kit::~window_kit()
{
    close_down();
}

void window_kit::install_resources(const resource_set* resources)
{
    d_->resources = resources;
}

const resource_set* window_kit::resources() const
{
    return d_->resources;
}

void window_kit::close_down()
{
    if (d_->hardcopy_open) hardcopy_end();
    std::vector<int> handles;
    for (const auto& [h, w] : d_->windows)
        handles.push_back(h);
    for (auto it = handles.rbegin(); it != handles.rend(); ++it)
        d_->destroy_window(*it);
    d_->dialogs.clear();
    d_->current_dialog = 0;
    d_->current_window = 0;
    d_->retarget_graphics();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// ---- events -----------------------------------------------------------------

int window_kit::wait_event(window_message& message)
{
    for (const auto& [h, w] : d_->windows)
        w->repaint_graphics();
    for (;;) {
        if (!d_->queue.empty()) {
            const auto [type, m] = d_->queue.front();
            d_->queue.pop_front();
            message = m;
            return type;
        }
        if (!d_->headless()) {
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents | QEventLoop::AllEvents);
            continue;
        }
        // Nobody can click offscreen: what Qt still has to deliver, then the idle hook.
        QCoreApplication::processEvents(QEventLoop::AllEvents);
        if (!d_->queue.empty()) continue;
        if (d_->idle && d_->idle(*this)) continue;
        throw std::runtime_error("kit: waiting for an event, but none is queued and no window can send one");
    }
}

void window_kit::push_event(int type, window_message message)
{
    d_->push(type, message);
}

std::size_t window_kit::queued_events() const
{
    return d_->queue.size();
}

void window_kit::set_idle_hook(idle_hook hook)
{
    d_->idle = std::move(hook);
}

// ---- windows ------------------------------------------------------------------

void window_kit::window_open(const window_settings& settings)
{
    d_->open_window(0, settings);
}

int window_kit::window_open_child(const window_settings& settings)
{
    const int handle = d_->next_handle++;
    d_->open_window(handle, settings);
    return handle;
}

void window_kit::window_close_child(int handle)
{
    if (handle != 0) d_->destroy_window(handle);
}

void window_kit::window_select(int handle)
{
    kit_window* w = d_->window(handle);
    if (!w) return;
    d_->current_window = handle;
    d_->retarget_graphics();
    w->raise();
    w->activateWindow();
}

window_placement window_kit::window_get_placement(int handle) const
{
    const kit_window* w = d_->window(handle);
    return w ? w->placement() : window_placement{};
}

void window_kit::window_set_placement(int handle, const window_placement& placement)
{
    if (kit_window* w = d_->window(handle)) w->place(placement);
}

int window_kit::current_window() const
{
    return d_->current_window;
}

bool window_kit::window_exists(int handle) const
{
    return d_->window(handle) != nullptr;
}

std::string window_kit::window_title(int handle) const
{
    kit_window* w = d_->window(handle);
    return w ? w->windowTitle().toStdString() : std::string();
}

void window_kit::window_set_title(int handle, std::string_view title)
{
    if (kit_window* w = d_->window(handle)) w->setWindowTitle(qt_text(without_trailing_blanks(title)));
}

void window_kit::set_screen_area(int width, int height)
{
    d_->screen_area = width > 0 && height > 0 ? QRect(0, 0, width, height) : QRect();
    for (const auto& [h, w] : d_->windows)
        w->set_screen_area(d_->screen_area);
}

bool window_kit::window_grab_png(int handle, const std::string& path)
{
    kit_window* w = d_->window(handle);
    if (!w) return false;
    QCoreApplication::processEvents();
    return w->grab().save(QString::fromStdString(path), "PNG");
}

// ---- status bars ----------------------------------------------------------------

void window_kit::status_bar_parts(int handle, std::span<const int> widths)
{
    if (kit_window* w = d_->window(handle))
        w->set_status_parts(std::vector<int>(widths.begin(), widths.end()));
}

void window_kit::status_bar_text(int handle, int part, std::string_view text)
{
    if (kit_window* w = d_->window(handle)) w->set_status_text(part, without_trailing_blanks(text));
}

std::string window_kit::status_bar_part_text(int handle, int part) const
{
    kit_window* w = d_->window(handle);
    return w ? w->status_text(part) : std::string();
}

std::string window_kit::status_bar_message(int handle) const
{
    kit_window* w = d_->window(handle);
    return w ? w->statusBar()->currentMessage().toStdString() : std::string();
}

void window_kit::status_bar_note(int handle, std::string_view text)
{
    constexpr int shown_ms = 10000;
    kit_window* w = d_->window(handle);
    if (w == nullptr) return;
    if (text.empty())
        w->statusBar()->clearMessage();
    else
        w->statusBar()->showMessage(readable_text(text), shown_ms);
}

std::vector<int> window_kit::status_bar_part_pixels(int handle) const
{
    kit_window* w = d_->window(handle);
    return w ? w->status_part_pixels() : std::vector<int>();
}

// ---- menus and toolbar -------------------------------------------------------------

namespace {

QAction* find_action(kit_window* w, int item)
{
    if (!w) return nullptr;
    const auto it = w->actions().find(item);
    return it == w->actions().end() ? nullptr : it->second;
}

// The popup that holds an item, or none for an item of the bar.
QMenu* menu_of(QAction* action)
{
    for (QObject* o : action->associatedObjects())
        if (auto* menu = qobject_cast<QMenu*>(o)) return menu;
    return nullptr;
}

// An item the user can reach: enabled, and so is every popup above it.
bool reachable(QAction* action)
{
    if (!action->isEnabled()) return false;
    const QMenu* menu = menu_of(action);
    return !menu || reachable(menu->menuAction());
}

} // namespace

void window_kit::menu_set_state(int item, bool enabled, int handle)
{
    if (QAction* a = find_action(d_->window(handle), item)) a->setEnabled(enabled);
}

bool window_kit::menu_item_enabled(int item, int handle) const
{
    QAction* a = find_action(d_->window(handle), item);
    return a && a->isEnabled();
}

bool window_kit::menu_has_item(int item, int handle) const
{
    return find_action(d_->window(handle), item) != nullptr;
}

std::string window_kit::menu_item_text(int item, int handle) const
{
    QAction* a = find_action(d_->window(handle), item);
    return a ? a->text().toStdString() : std::string();
}

void window_kit::menu_highlight(int item, int handle)
{
    kit_window* w = d_->window(handle);
    QAction* a = find_action(w, item);
    if (!a) return;
    // Open the popups from the bar down to the item and rest on it, as the pointer would;
    // the menu then sends the item's status text to the window.
    std::vector<QMenu*> chain;
    for (QMenu* m = menu_of(a); m; m = menu_of(m->menuAction()))
        chain.insert(chain.begin(), m);
    if (chain.empty()) {
        w->menuBar()->setActiveAction(a);
    } else {
        w->menuBar()->setActiveAction(chain.front()->menuAction());
        for (std::size_t i = 1; i < chain.size(); ++i)
            chain[i - 1]->setActiveAction(chain[i]->menuAction());
        chain.back()->setActiveAction(a);
    }
    QCoreApplication::processEvents();
}

void window_kit::menu_trigger(int item, int handle)
{
    QAction* a = find_action(d_->window(handle), item);
    if (a && reachable(a)) a->trigger();
}

std::vector<int> window_kit::toolbar_buttons(int handle) const
{
    kit_window* w = d_->window(handle);
    return w ? w->toolbar_buttons() : std::vector<int>();
}

void window_kit::toolbar_click(int command, int handle)
{
    kit_window* w = d_->window(handle);
    if (!w) return;
    const auto it = w->toolbar_actions().find(command);
    if (it != w->toolbar_actions().end() && it->second->isEnabled()) it->second->trigger();
}

std::string window_kit::toolbar_tooltip(int command, int handle) const
{
    kit_window* w = d_->window(handle);
    if (!w) return {};
    const auto it = w->tooltips().find(command);
    return it == w->tooltips().end() ? std::string() : it->second;
}

} // namespace kyv::kit
