#include "app/help.h"

#include <string>

#include "app/file_messages.h"
#include "app/ui_helpers.h"
#include "kit/kit.h"
#include "messages/message_sink.h"

namespace kyv::app {

void open_help_file(kit::window_kit& k)
{
    switch (k.open_help(help_file_name)) {
    case kit::help_outcome::opened:
        break;
    case kit::help_outcome::file_missing:
        show_message(k, join_lines({help_file_missing, help_file_name}), help_title);
        break;
    case kit::help_outcome::no_viewer:
        show_message(k, join_lines({help_viewer_missing, help_file_name}), help_title);
        break;
    }
}

} // namespace kyv::app
