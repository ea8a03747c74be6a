#pragma once
// The window kit the application and the charts are written against: an event
// queue, windows with menus, toolbar and status bar, dialogs and grids loaded
// by resource id, modal exchanges, presentation graphics and hardcopy.
// Declared without Qt; the implementation runs on Qt 6 Widgets.
#include <array>
#include <functional>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "kit/display_list.h"
#include "kit/help_viewer.h"
#include "kit/resource_model.h"
#include "messages/message_sink.h"

namespace kyv::kit {

// ---- events ---------------------------------------------------------------

enum event_type : int {
    event_none = 0,
    event_command = 2,       // menu item or toolbar button, value1 = command id
    event_push_button = 3,   // push button of a dialog, value1 = control id
    event_cell_entered = 4,  // a cell of the form in a window's client area took what the user
                             // entered (Enter, Tab, a click elsewhere), value1 = grid id
    event_expose = 7,        // the window needs repainting
    event_resize = 8,        // the window was resized, value2/value3 = new client width/height
    event_close_request = 9, // close box; the window stays open, the program decides
};

struct window_message {
    int win = 0;    // 0 the main window, otherwise a child window handle
    int value1 = 0; // command id or control id
    int value2 = 0;
    int value3 = 0;
    int value4 = 0;
};

// ---- windows --------------------------------------------------------------

enum window_style : int {
    style_system_menu = 1,
    style_min_button = 2,
    style_max_button = 4,
    style_status_bar = 32,
    style_fixed_border = 64,
};

// Where a window stands and what it shows of its form: its place and size on
// the screen (without the frame), whether it is maximised, and how far its
// form is scrolled (pixels).
struct window_placement {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
    bool maximised = false;
    int scroll_x = 0;
    int scroll_y = 0;
};

struct window_settings {
    int flags = style_system_menu | style_min_button | style_max_button | style_status_bar;
    int menu_id = 0;                  // 0 none
    std::array<int, 4> toolbar_ids{}; // toolbar resource ids, 0 = none
    int dialog_id = 0;                // a dialog shown without frame in the client area; <= 0 none
    std::string title;                // trailing blanks are dropped
};

// ---- dialogs and grids ----------------------------------------------------

enum dialog_show_type : int { show_modal = 1, show_modeless = 2 };
enum cell_state : int { cell_editable = 1, cell_read_only = 2 };
enum info_item : int { info_exit_button = 1, info_exit_result = 4 };

// File dialog flags.
enum file_flags : int {
    file_save = 1,        // a save dialog (otherwise open)
    file_prompt = 2,      // save: confirm overwriting; open: offer to create a missing file
    file_must_exist = 128 // open: only an existing file
};

// Standard buttons of the modal dialogs.
enum dialog_button : int { button_ok = 1, button_cancel = 2 };

// ---- modal exchanges --------------------------------------------------------

enum class exchange_kind { message_box, dialog, file_dialog, print_dialog };

// What a modal exchange shows, handed to the test responder.
struct modal_exchange {
    exchange_kind kind = exchange_kind::message_box;
    kyv::message_box box;  // message_box
    int dialog_id = 0;     // dialog: current while the responder runs, grids and fields readable
    std::string title;     // dialog caption, file or print dialog title
    std::string filter;    // file dialog: "description|pattern|" pairs
    int flags = 0;         // file dialog flags
    std::string file_name; // file dialog: in the default, out the chosen name;
                           // print dialog: in the PDF file proposed (in the working folder),
                           // out a PDF file to print to, empty for the printer
};

class window_kit;

// Answers a modal exchange in place of the user. Returns the closing button:
// message box 1 OK / 2 Cancel; dialog the control id; file and print dialog 1 OK / 0 Cancel.
using modal_responder = std::function<int(window_kit&, modal_exchange&)>;

// Called by wait_event when no event is queued and no window can deliver one
// (offscreen); it may push events. Returning false ends the wait with a
// std::runtime_error instead of hanging.
using idle_hook = std::function<bool(window_kit&)>;

// ---- the kit ----------------------------------------------------------------

class window_kit {
  public:
    // Kit start. Creates the Qt application object when none exists yet.
    window_kit();
    ~window_kit();
    window_kit(const window_kit&) = delete;
    window_kit& operator=(const window_kit&) = delete;

    // The resources to look ids up in (the application's set); must outlive the kit.
    void install_resources(const resource_set* resources);
    const resource_set* resources() const;

    // Kit close-down: every window and dialog goes. The kit stays usable and a
    // new main window may be opened after it.
    void close_down();

    // Events.
    int wait_event(window_message& message); // blocks; returns the type
    // A repaint or resize queued right after one of the same window replaces it.
    void push_event(int type, window_message message);
    std::size_t queued_events() const;
    void set_idle_hook(idle_hook hook);

    // Windows. Opening a window makes it the current output window.
    void window_open(const window_settings& settings);      // the main window, handle 0
    int window_open_child(const window_settings& settings); // returns the handle (> 0)
    void window_close_child(int handle);
    void window_select(int handle); // output goes there; front and focus
    int current_window() const;
    bool window_exists(int handle) const;
    std::string window_title(int handle) const;
    window_placement window_get_placement(int handle) const;
    // Puts a window (a new one, say) where another stood and scrolls its form as that one was.
    void window_set_placement(int handle, const window_placement& placement);
    void window_set_title(int handle, std::string_view title);
    // Windows that hold a form open inside this area (pixels), as on a screen whose
    // available area it is, rather than inside the screen's; width 0: the screen's again.
    void set_screen_area(int width, int height);
    // Renders the window as a user sees it (menu, toolbar, client area, status bar).
    bool window_grab_png(int handle, const std::string& path);

    // Status bar of a window; widths on the 0..9999 scale of the window width, -1 the rest.
    void status_bar_parts(int handle, std::span<const int> widths);
    void status_bar_text(int handle, int part, std::string_view text); // part from 1; trailing blanks dropped
    std::string status_bar_part_text(int handle, int part) const;
    std::string status_bar_message(int handle) const; // the passing text on show, empty when none
    // A passing note across the status bar (it hides the parts for a while), e.g. why a command was not run;
    // an empty text takes it away.
    void status_bar_note(int handle, std::string_view text);
    std::vector<int> status_bar_part_pixels(int handle) const;

    // Menus: items and popups by id (popups by their popup-id list entry).
    void menu_set_state(int item, bool enabled, int handle = 0);
    bool menu_item_enabled(int item, int handle = 0) const;
    bool menu_has_item(int item, int handle = 0) const;
    std::string menu_item_text(int item, int handle = 0) const;
    // As if the user highlighted (pointed at) the item: its status text goes into the status bar.
    void menu_highlight(int item, int handle = 0);
    // As if the user chose the item: queues its command event when it is enabled.
    void menu_trigger(int item, int handle = 0);
    std::vector<int> toolbar_buttons(int handle = 0) const;
    std::string toolbar_tooltip(int command, int handle = 0) const;
    // As if the user clicked the toolbar button: queues its command event when it is enabled.
    void toolbar_click(int command, int handle = 0);

    // Dialogs. Load makes the dialog current; a dialog loaded again starts afresh.
    bool dialog_load(int id);
    bool dialog_select(int id);
    void dialog_unload();
    int current_dialog() const;
    bool dialog_loaded(int id) const;
    int dialog_show(int type = show_modal); // modal: returns the id of the button that closed it
    void dialog_title(std::string_view text);
    std::string dialog_caption() const;
    void dialog_put_string(int field, std::string_view text); // trailing blanks dropped
    // Every grid of the current dialog takes the text of its open cell editor, as leaving the cell does.
    void dialog_commit_editing();
    std::string dialog_get_string(int field) const;
    // Renders a loaded dialog's client area (no frame or caption) as a user sees it.
    bool dialog_grab_png(int id, const std::string& path);
    // As if the user clicked the push button: in a form it queues a push-button
    // event; in a modal dialog running on screen it ends the dialog.
    void dialog_click(int control);

    // Grids of the current dialog; columns and rows count from 1.
    void grid_columns(int grid, int count, std::span<const int> template_columns);
    void grid_rows(int grid, int count);
    int grid_column_count(int grid) const;
    int grid_row_count(int grid) const;
    void grid_label_column(int grid, int column, std::string_view text);
    void grid_label_row(int grid, int row, std::string_view text);
    std::string grid_column_label(int grid, int column) const;
    std::string grid_row_label(int grid, int row) const;
    void grid_state_cell(int grid, int column, int row, int state);
    // The row shows the cells of the leader row as they are put or typed, and
    // takes no typing of its own.
    void grid_follow_row(int grid, int row, int leader);
    int grid_cell_state(int grid, int column, int row) const;

    void grid_put_strings(int grid, int column, std::span<const std::string> texts); // rows 1..n
    void grid_put_cell_string(int grid, int column, int row, std::string_view text);
    // The cell text; with length > 0 cut or blank-padded to that length.
    std::string grid_get_cell_string(int grid, int column, int row, int length = 0) const;

    // Number cells keep the exact value put and show it through the edit
    // descriptor, e.g. "(G12.4E2)"; without one, up to six significant digits.
    void grid_put_cell_double(int grid, int column, int row, double value, std::string_view descriptor = {});
    double grid_get_cell_double(int grid, int column, int row) const;
    void grid_put_cell_real(int grid, int column, int row, float value, std::string_view descriptor = {});
    float grid_get_cell_real(int grid, int column, int row) const;

    void grid_put_cell_check_box(int grid, int column, int row, int state); // 1 checked, 0 clear
    int grid_get_cell_check_box(int grid, int column, int row) const;
    std::vector<int> grid_get_check_boxes(int grid, int column, int rows) const;

    // Drop-down columns: the options (trailing blanks dropped) and the selected option per row (1-based).
    void grid_put_menu(int grid, int column, std::span<const std::string> options,
                       std::span<const int> selected);
    void grid_put_options(int grid, int column, std::span<const int> selected);
    std::vector<int> grid_get_menu(int grid, int column, int rows) const;
    std::vector<std::string> grid_menu_options(int grid, int column) const;
    // Whether the user chose an option of the cell since the program last set its options;
    // grid_pick_option chooses one as the user would.
    bool grid_menu_picked(int grid, int column, int row) const;
    void grid_pick_option(int grid, int column, int row, int option);

    // As if the user typed the text into the cell (a number cell refuses a non-number).
    void grid_type_cell(int grid, int column, int row, std::string_view text);
    // The text on show in the cell.
    std::string grid_cell_text(int grid, int column, int row) const;
    // How many pixels of the column are in sight across the grid.
    int grid_column_shown_width(int grid, int column) const;
    // The cell's tool tip: its whole text where the column is too narrow for it, else empty.
    std::string grid_cell_tip(int grid, int column, int row) const;
    // Whether the user entered a text into the cell since the program last put one.
    bool grid_cell_typed(int grid, int column, int row) const;

    // Calls of the grid operations above that named a cell, column or grid that
    // the current dialog does not have. Each one does nothing (a read gives a
    // blank or 0) and is counted, so that a slip in the code that addresses
    // the cells shows; the first is described for the report.
    int missing_cell_count() const;
    std::string first_missing_cell() const; // empty when there was none

    // Typing as the user does, key by key ('\b' the backspace key, '\x7f' delete): the cell
    // becomes the current one (column and row 0: the current one stays) and its
    // first key opens its editor. False when the cell takes no typing.
    bool grid_key_in(int grid, int column, int row, std::string_view text);
    // The same with the keys of a UTF-8 text, one character each, as a keyboard of any language gives them.
    bool grid_key_in_utf8(int grid, int column, int row, std::string_view text);
    // A UTF-8 text put on the clipboard and pasted (Ctrl+V) into the cell's editor, which opens
    // when it is not open (column and row 0: the current cell). False when the cell takes no typing.
    bool grid_paste(int grid, int column, int row, std::string_view text);
    enum grid_key : int { key_enter = 1, key_tab, key_back_tab, key_space, key_ctrl_tab };
    // A key pressed in the grid, in its open editor when there is one.
    void grid_press(int grid, grid_key key);
    // A key pressed wherever the keyboard focus is (the window brought to the front first).
    void focus_press(grid_key key);
    // The control of the current dialog that has the keyboard focus (a cell
    // editor counts as its grid's); 0 when none of them has it.
    int focus_control() const;
    struct grid_focus {
        int column = 0; // the current cell, 0 none
        int row = 0;
        bool editing = false; // its editor is open
        std::string text;     // what the open editor holds
        std::string selected; // the part of it that is marked
        std::string refusal;  // the reason last shown for a refused text
    };
    grid_focus grid_focus_of(int grid) const;

    // Modal exchanges: the one way every modal box, dialog, file and print dialog runs.
    void set_responder(modal_responder responder);
    int message_box(const kyv::message_box& box); // 1 when confirmed (OK)
    // Returns 1 when confirmed; name holds the default on entry and the chosen path on return.
    int file_dialog(std::string_view filter, int flags, std::string& name, std::string_view title);
    int info(int item) const;

    // Help file: the file of that name in the working directory, opened by the
    // viewer that the desktop registers for a help file.
    static help_outcome open_help(std::string_view file_name);
    // Starts a program (argv[0], found on the path) detached, without a shell;
    // false when it could not be started.
    static bool start_detached(std::span<const std::string> argv);

    // Number to text with an edit descriptor such as "(I1)" or "(G12.4E2)".
    static std::string integer_to_string(int value, std::string_view descriptor);
    static std::string double_to_string(double value, std::string_view descriptor);

    // ---- presentation graphics, into the current output window (or the hardcopy) ----
    void gr_area(double x1, double y1, double x2, double y2);  // fractions of the client area
    void gr_units(double x1, double y1, double x2, double y2); // user units across the area
    void gr_clear();
    void gr_colour_mode(int bits); // 24: colours are RGB values
    void gr_colour(rgb_colour colour);
    void gr_text_font(int family, int style, double width, double height); // 0 family/style: unchanged
    void gr_line_width(int width);
    void gr_text_align(int align);                           // 0 left, 1 centred, 2 right
    void gr_text(double x, double y, std::string_view text); // user units

    void pg_frame(double left, double bottom, double right, double top);     // fractions of the area
    void pg_area(double x_min, double y_min, double x_max, double y_max);    // data range of the frame
    void pg_scale_types(std::string_view x_scale, std::string_view y_scale); // "LOG" or linear
    void pg_decimals(int decimals);                                          // -1 automatic
    void pg_main_title_factor(double factor);
    void pg_x_title_factor(double factor);
    void pg_y_title_factor(double factor);
    void pg_main_title(std::string_view text, std::string_view options); // "C", "L", "R"
    void pg_x_title(std::string_view text, std::string_view options);
    void pg_left_y_title(std::string_view text, std::string_view options); // "C9": centred, turned
    void pg_right_y_title(std::string_view text, std::string_view options);
    void pg_x_scale(std::string_view options); // "N" numbers, "T" tick marks
    void pg_left_y_scale(std::string_view options);
    void pg_right_y_scale(std::string_view options);
    void pg_x_grid_lines(int on);                              // at the ticks of the last x scale
    void pg_y_grid_lines(int on);                              // at the ticks of the last y scale
    void pg_axis_lines(double x, double y);                    // axis lines through a data point
    void pg_new_plot(int plot_type, int n_sets, int n_points); // 6 lines, 7 markers
    void pg_style(int set, int line_type, int marker, int fill, rgb_colour line_colour,
                  rgb_colour marker_colour);
    void pg_marker(int set, int symbol); // 1..21
    void pg_line_plot(std::span<const float> x, std::span<const float> y);
    void pg_marker_plot(std::span<const float> x, std::span<const float> y);
    void pg_legend(int set, double x, double y, std::string_view label); // user units

    const display_list& graphics(int handle) const;
    // Replays a window's graphics into a PNG image of the given size.
    bool graphics_png(int handle, const std::string& path, int width, int height) const;

    // Hardcopy: the options dialog (1 OK), then everything drawn between begin
    // and end goes to the printer or PDF file chosen.
    int hardcopy_options();
    void hardcopy_begin(std::string_view document_title);
    void hardcopy_end();
    std::string hardcopy_file() const; // the PDF file of the last options dialog, empty for a printer

  private:
    struct impl;
    std::unique_ptr<impl> d_;
};

// Minimum and maximum over the first n_points of the first n_series columns of a
// column-major array with the given leading dimension.
void min_max_section(std::span<const float> array, int leading, int n_points, int n_series, float& lo,
                     float& hi);

} // namespace kyv::kit
