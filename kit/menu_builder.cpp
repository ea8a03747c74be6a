#include "kit/menu_builder.h"

#include <QAction>
#include <QMenu>
#include <QMenuBar>
#include <QPixmap>
#include <QToolBar>
#include <map>
#include <vector>

#include "kit/kit_window.h"
#include "kit/qt_text.h"

namespace kyv::kit {

namespace {

constexpr const char* program_icon = "ICON1";

// Adds the items below a bar or popup; every action is remembered by its path of positions.
void add_items(QWidget* parent, QMenuBar* bar, QMenu* menu, const std::vector<menu_item>& items,
               std::vector<int>& path, std::map<std::vector<int>, QAction*>& by_path, kit_window& window,
               const command_sink& on_command)
{
    int position = 0;
    for (const menu_item& item : items) {
        path.push_back(++position);
        QAction* action = nullptr;
        if (item.kind == menu_item_kind::separator) {
            action = menu ? menu->addSeparator() : bar->addSeparator();
        } else if (item.kind == menu_item_kind::popup) {
            auto* popup = new QMenu(qt_text(item.text), parent);
            action = menu ? menu->addMenu(popup) : bar->addMenu(popup);
            add_items(popup, nullptr, popup, item.items, path, by_path, window, on_command);
        } else {
            action = menu ? menu->addAction(qt_text(item.text)) : bar->addAction(qt_text(item.text));
            const int id = item.id;
            QObject::connect(action, &QAction::triggered, &window, [on_command, id] { on_command(id); });
            if (id != 0) window.actions()[id] = action;
        }
        by_path[path] = action;
        path.pop_back();
    }
}

} // namespace

void build_menu(kit_window& window, const resource_set& resources, int menu_id,
                const command_sink& on_command)
{
    const menu_resource* menu = resources.menu(menu_id);
    if (!menu) return;
    QMenuBar* bar = window.menuBar();
    bar->setNativeMenuBar(false);
    bar->clear();
    std::map<std::vector<int>, QAction*> by_path;
    std::vector<int> path;
    add_items(bar, bar, nullptr, menu->bar, path, by_path, window, on_command);
    for (const popup_id_entry& e : resources.popup_ids(menu_id)) {
        const auto it = by_path.find(e.path);
        if (it != by_path.end() && it->second) window.actions()[e.id] = it->second;
    }
    for (const menu_status_text& s : resources.status_texts(menu_id)) {
        const auto it = window.actions().find(s.id);
        if (it != window.actions().end()) it->second->setStatusTip(qt_text(s.text));
    }
}

void build_toolbar(kit_window& window, const resource_set& resources, int toolbar_id,
                   const command_sink& on_command)
{
    const std::optional<toolbar_resource> def = resources.toolbar(toolbar_id);
    if (!def) return;
    auto* bar = window.addToolBar(QString::number(toolbar_id));
    bar->setMovable(false);
    bar->setIconSize(QSize(def->image_width, def->image_height));
    QPixmap strip;
    if (const image_resource* img = resources.bitmap(toolbar_id); img && img->xpm) strip = QPixmap(img->xpm);
    int image = 0;
    for (int id : def->buttons) {
        if (id == 0) {
            bar->addSeparator();
            continue;
        }
        QIcon icon;
        if (!strip.isNull())
            icon = QIcon(strip.copy(image * def->image_width, 0, def->image_width, def->image_height));
        ++image;
        const std::string* tip = resources.string_text(id);
        QAction* action = bar->addAction(icon, tip ? qt_text(*tip) : QString());
        if (tip) {
            action->setToolTip(qt_text(*tip));
            window.tooltips()[id] = *tip;
        }
        QObject::connect(action, &QAction::triggered, &window, [on_command, id] { on_command(id); });
        window.toolbar_buttons().push_back(id);
        window.toolbar_actions()[id] = action;
    }
}

void apply_window_icon(kit_window& window, const resource_set& resources)
{
    if (const image_resource* icon = resources.icon(program_icon); icon && icon->xpm)
        window.setWindowIcon(QIcon(QPixmap(icon->xpm)));
}

} // namespace kyv::kit
