#pragma once
// The program's whole resource set, built once and kept for the run.
#include "kit/resource_model.h"

namespace kyv::app {

// Every menu, toolbar, string, status text, image, dialog and dialog-extras
// text of the program. The kit is handed this set at start and looks
// resources up in it by id.
const kit::resource_set& program_resources();

} // namespace kyv::app
