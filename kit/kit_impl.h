#pragma once
// What the kit keeps: the event queue, the windows by handle, the loaded
// dialogs by id, the modal-exchange responder and results, the graphics
// builder and the hardcopy.
#include <deque>
#include <map>
#include <memory>
#include <string>
#include <utility>

#include <QRect>

#include "kit/dialog_instance.h"
#include "kit/graphics_builder.h"
#include "kit/kit.h"
#include "kit/kit_window.h"

class QPrinter;

namespace kyv::kit {

class grid_view;

struct window_kit::impl {
    explicit impl(window_kit& kit);
    ~impl();

    window_kit& owner;
    const resource_set* resources = nullptr;

    std::deque<std::pair<int, window_message>> queue;
    idle_hook idle;

    std::map<int, std::unique_ptr<kit_window>> windows; // 0 the main window
    int next_handle = 1;
    QRect screen_area; // where windows with a form open; invalid: the screen's
    int current_window = 0;

    std::map<int, std::unique_ptr<dialog_instance>> dialogs; // by dialog id
    int current_dialog = 0;
    int modal_dialog = 0; // the dialog running modally on screen, 0 none

    modal_responder responder;
    int exit_button = 0; // the button that ended the last modal dialog
    int exit_result = 0; // 1 when the last box, file or print dialog was confirmed

    graphics_builder gr;
    bool hardcopy_open = false;
    display_list hardcopy_list;
    std::unique_ptr<QPrinter> printer;
    std::string hardcopy_title;

    void push(int type, const window_message& m);
    bool headless() const;

    kit_window* window(int handle) const;
    dialog_instance* dialog() const; // the current one
    dialog_instance* dialog(int id) const;
    grid_view* grid(int id) const; // of the current dialog
    // The grid of the current dialog when it has the column, or the cell;
    // otherwise null, and the call is counted as one that missed.
    grid_view* grid_with(int id, const char* operation);
    grid_view* grid_with(int id, int column, const char* operation);
    grid_view* grid_with(int id, int column, int row, const char* operation);
    grid_view* counted(grid_view* g, bool there, int id, int column, int row, const char* operation);
    int missing_cells = 0;
    std::string first_missing_cell;

    kit_window* open_window(int handle, const window_settings& settings);
    void destroy_window(int handle);
    void destroy_dialog(int id);
    void retarget_graphics();
    void on_dialog_button(int dialog_id, int control);
    void on_cell_entry(int dialog_id, int grid);

    // The one way through which every modal exchange runs.
    int exchange(modal_exchange& ex);
    int on_screen(modal_exchange& ex);
    QPrinter& the_printer();
};

// The PDF file that the print dialog proposes in the working folder.
inline constexpr const char* proposed_print_file = "print.pdf";
// Makes the print dialog propose that file, unless the printer already names one.
void propose_print_file(QPrinter& printer);

// The answers of an exchange that nobody can see: OK for a box, Cancel for the rest.
int unattended_answer(const modal_exchange& ex);

} // namespace kyv::kit
