#pragma once
// The data form (dialog 103 in the main window's client area): the case table
// shown in its grids, and Update, which reads the grids back into the table.
#include "app/app_state.h"

namespace kyv::kit {
class window_kit;
}

namespace kyv::app {

inline constexpr const char* range_warning_title = "Warning : Possible data error";

// Writes the project texts and every case into the form, stores the volume
// rates of each case and fills the warnings field. Leaves dialog 103 current.
void show_cases(app_state& s, kit::window_kit& k);

// Reads the form into the case table (kg/hr and mm back to kg/s and m), marks
// what the basis leaves open as not set, warns about implausible properties,
// clears the results, recomputes the flow parameter, then shows the cases.
// Dialog 103 must be the current dialog.
void update_cases(app_state& s, kit::window_kit& k);

// Takes what the user committed on the form into the cases before a command
// runs: the project texts, and each input cell whose value is no longer the one
// the form was given (untouched values stay exactly as stored). A case with a
// changed input is prepared as Update prepares it (open quantities marked,
// results cleared, flow parameter recomputed) and the results are no longer
// valid; no range is checked. Returns whether an input of a case changed.
bool take_form_edits(app_state& s, kit::window_kit& k);
// The same without closing an open cell editor: what the form's cells hold now.
bool take_committed_values(app_state& s, kit::window_kit& k);

// A value the user committed in a cell of the form (Enter, Tab, a click
// elsewhere): a case whose input changed loses its results on screen at once,
// and the results are no longer valid, so Plot waits for the next Solve.
void take_entered_value(app_state& s, kit::window_kit& k);

// Each case's own flow parameter, as Update computes it; for the cases just
// read from a file, which start from the template's (the form computes the
// volume rates of every case it shows).
void compute_flow_parameters(column_state& core);

} // namespace kyv::app
