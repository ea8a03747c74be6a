#include "app/resources/resource_registry.h"

#include <algorithm>

#include "app/resources/resource_data.h"

namespace kyv::app {

namespace {

kit::resource_set build_resources()
{
    kit::resource_set set;
    set.menus = resources::menus();
    set.popup_id_lists = resources::popup_id_lists();
    set.menu_status_texts = resources::menu_status_texts();
    set.toolbars = resources::toolbars();
    set.bitmaps = resources::bitmaps();
    set.icons = resources::icons();
    set.strings = resources::strings();
    set.dialogs = resources::dialogs();
    set.dialog_extras_texts = resources::dialog_extras_texts();
    std::ranges::sort(set.dialogs, {}, &kit::dialog_resource::id);
    std::ranges::sort(set.dialog_extras_texts, {}, &kit::dialog_extras_resource::id);
    return set;
}

} // namespace

// Built on first use and never changed afterwards.
const kit::resource_set& program_resources()
{
    static const kit::resource_set set = build_resources();
    return set;
}

} // namespace kyv::app
