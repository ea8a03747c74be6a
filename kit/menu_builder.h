#pragma once
// Menus and toolbars of a window, built from the resource set: every item,
// popup (by its popup-id list entry) and button becomes an action known by id;
// menu status texts become the actions' status tips, which the status bar
// shows while the item is highlighted.
#include <functional>

#include "kit/resource_model.h"

namespace kyv::kit {

class kit_window;

using command_sink = std::function<void(int command_id)>;

void build_menu(kit_window& window, const resource_set& resources, int menu_id,
                const command_sink& on_command);
void build_toolbar(kit_window& window, const resource_set& resources, int toolbar_id,
                   const command_sink& on_command);
// The window icon: the program's icon group "ICON1" when the set has it.
void apply_window_icon(kit_window& window, const resource_set& resources);

} // namespace kyv::kit
