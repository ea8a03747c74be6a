#pragma once
// The parts of the program's resource set, one source file each; the
// registry puts them together.
#include <string>
#include <vector>

#include "kit/resource_model.h"

namespace kyv::app::resources {

std::vector<kit::menu_resource> menus();                        // menus.cpp
std::vector<kit::popup_id_list_resource> popup_id_lists();      // menus.cpp
std::vector<kit::menu_status_resource> menu_status_texts();     // strings.cpp
std::vector<kit::string_resource> strings();                    // strings.cpp
std::vector<kit::toolbar_definition_resource> toolbars();       // strings.cpp
std::vector<kit::image_resource> bitmaps();                     // toolbar_images.cpp
std::vector<kit::image_resource> icons();                       // toolbar_images.cpp
std::vector<kit::dialog_resource> dialogs();                    // dialogs.cpp
std::vector<kit::dialog_extras_resource> dialog_extras_texts(); // grids.cpp

// "Case <n>": case n as the Plot menu and the case dialogs label it (menus.cpp).
std::string case_label(int n);

} // namespace kyv::app::resources
