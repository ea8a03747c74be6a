#include "app/ui_helpers.h"

#include "app/resources/resource_ids.h"
#include "kit/kit.h"

namespace kyv::app {

void show_message(kit::window_kit& k, std::string text, std::string title)
{
    message_box box;
    box.text = std::move(text);
    box.title = std::move(title);
    k.message_box(box);
}

void release_modal_dialog(kit::window_kit& k)
{
    k.dialog_unload();
    k.dialog_select(ids::dialog_data_form);
}

} // namespace kyv::app
