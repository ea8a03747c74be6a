#pragma once
// The user interface as data: menus, toolbars, strings, menu status texts,
// dialogs with their controls, dialog-extras texts, images. Plain C++, no Qt:
// the application declares the program's resources in these shapes and the
// kit builds windows, menus, toolbars, dialogs and grids from them.
//
// Sizes and positions of dialogs and controls are in dialog units; the kit
// turns them into pixels through the base units of the dialog's font.
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace kyv::kit {

// ---------------------------------------------------------------- menus

enum class menu_item_kind { command, popup, separator };

struct menu_item {
    menu_item_kind kind = menu_item_kind::command;
    int id = 0;       // command id; 0 for a popup (its id comes from the popup-id list) and a separator
    std::string text; // "&" marks the access key, "&&" shows one "&"
    std::string accelerator;      // shown right of the text; empty when the item has none
    std::vector<menu_item> items; // the items of a popup, in order
};

struct menu_resource {
    int id = 0;
    std::vector<menu_item> bar; // the menu bar items, in order
};

// One record of a popup-id list: the id and the 1-based item positions from
// the menu bar down to the item (every position but the last opens a popup).
struct popup_id_entry {
    int id = 0;
    std::vector<int> path;
    bool operator==(const popup_id_entry&) const = default;
};

// Popup-id list as stored: 16-bit little-endian words, records {id, path..., 0},
// a 0 id ends the list. Same id as its menu.
struct popup_id_list_resource {
    int id = 0;
    std::vector<std::uint16_t> words;
};

// One menu status text: shown across the status bar while the command is highlighted.
struct menu_status_text {
    int id = 0;
    std::string text;
    bool operator==(const menu_status_text&) const = default;
};

// Menu status texts as stored: records of a 16-bit little-endian command id and
// a NUL-terminated text; a 0 id ends the list. Same id as its menu.
struct menu_status_resource {
    int id = 0;
    std::string bytes;
};

// ---------------------------------------------------------------- toolbars, strings, images

// Toolbar definition as stored: 16-bit little-endian words: image width, image
// height, the command ids of the buttons left to right (0 = separator), then 0, 0.
struct toolbar_definition_resource {
    int id = 0;
    std::vector<std::uint16_t> words;
};

// A toolbar decoded: the n-th button (separators not counted) shows the n-th
// image of the bitmap with the toolbar's id; its tooltip is the string with its command id.
struct toolbar_resource {
    int id = 0;
    int image_width = 0;
    int image_height = 0;
    std::vector<int> buttons; // command ids, 0 = separator
};

struct string_resource {
    int id = 0;
    std::string text;
};

// A picture as XPM text (header line, colour lines, pixel rows), which the kit
// hands to Qt's QPixmap(const char* const xpm[]).
struct image_resource {
    int id = 0;       // bitmap id; 0 for an icon, which is named
    std::string name; // icon group name, e.g. "ICON1"; empty for a bitmap
    int width = 0;
    int height = 0;
    const char* const* xpm = nullptr;
    int xpm_lines = 0;
};

// ---------------------------------------------------------------- dialogs and controls

enum class control_kind {
    static_text,
    group_box,
    edit,
    double_edit, // numeric edit holding a double
    real_edit,   // numeric edit holding a single-precision real
    push_button,
    default_push_button, // the button that Enter presses
    check_box,           // automatic check box
    radio_button,
    drop_down_list, // combo box whose list cannot be typed into
    grid,
};

enum class alignment { left, centre, right };

// Style flags of a control (bit set).
enum control_style : unsigned {
    style_none = 0,
    style_read_only = 1u << 0,
    style_multi_line = 1u << 1,
    style_border = 1u << 2,
    style_static_edge = 1u << 3, // thin sunken edge
    style_sunken = 1u << 4,
    style_raised = 1u << 5,         // raised frame of a button
    style_column_headers = 1u << 6, // grid: a column-header row
    style_row_labels = 1u << 7,     // grid: a row-label column
    style_vertical_scroll = 1u << 8,
    style_text_left = 1u << 9, // check box: text left of the box
    style_tab_stop = 1u << 10,
    // A control of a form that widens with its window: its right edge keeps its
    // distance from the form's; a grid's last column takes the room.
    style_stretch_width = 1u << 11,
};

struct control_resource {
    int id = 0;
    control_kind kind = control_kind::static_text;
    std::string text;
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
    alignment align = alignment::left;
    unsigned style = style_none; // control_style bits
    int list_height = 0;         // drop-down list: height of the opened list; 0 otherwise
    int text_limit = 0;          // edit: the most characters it takes; 0 no limit

    bool has(control_style s) const { return (style & s) != 0; }
};

enum class dialog_kind {
    modal,         // a window of its own, shown modally
    child,         // without frame, shown in a window's client area
    grid_template, // column template of grids, never shown
};

// Style flags of a dialog (bit set).
enum dialog_style : unsigned {
    dialog_none = 0,
    dialog_caption = 1u << 0,     // has a caption bar
    dialog_system_menu = 1u << 1, // has a system menu (close box)
};

struct dialog_resource {
    int id = 0;
    dialog_kind kind = dialog_kind::modal;
    unsigned style = dialog_none; // dialog_style bits
    std::string caption;
    int width = 0;
    int height = 0;
    std::string font_face = "MS Sans Serif";
    int font_points = 8;
    std::vector<control_resource> controls; // in tab order

    bool has(dialog_style s) const { return (style & s) != 0; }
    const control_resource* control(int control_id) const;
};

// ---------------------------------------------------------------- dialog-extras texts

// Raw dialog-extras text, same id as its dialog. Lines end with LF; the text
// ends at the first NUL byte.
struct dialog_extras_resource {
    int id = 0;
    std::string_view text;
};

// "[Grids]" record: the initial shape of a grid and the template dialog of its columns.
struct grid_definition {
    int grid_id = 0;
    int columns = 0;
    int rows = 0;
    int template_id = 0;
    int row_label_width = 0;             // dialog units; 0 when the grid has no row labels
    std::vector<std::string> row_labels; // trailing blanks dropped, at most 50 characters
};

// "[Menus]" record: the items of a drop-down control and the selected one (1-based).
struct extras_menu {
    int control_id = 0;
    int selected = 0;
    std::vector<std::string> items;
};

// "[Checks]" record: 0 clear, 1 checked.
struct extras_check {
    int control_id = 0;
    int state = 0;
};

// "[Fonts]" record.
struct extras_font {
    int control_id = 0;
    int points = 0;
    std::string face;
    int weight = 400;
    bool italic = false;
};

struct dialog_extras {
    std::vector<grid_definition> grids;
    std::vector<extras_menu> menus;
    std::vector<extras_check> checks;
    std::vector<extras_font> fonts;
    std::vector<std::string> sections; // section names in the order met, e.g. "[Grids]"

    const grid_definition* grid(int grid_id) const;
    const extras_menu* menu(int control_id) const;
    const extras_check* check(int control_id) const;
    const extras_font* font(int control_id) const;
};

struct extras_parse_result {
    bool ok = false;
    int error_line = 0; // 1-based line of the first fault; 0 when ok
    std::string error;  // what was wrong there
    dialog_extras extras;
};

// Parses a dialog-extras text. `dialog` says which grids have row labels (a
// grid record of a grid with row labels is followed by the label width and
// the labels); without it every grid is taken to have row labels.
extras_parse_result parse_dialog_extras(std::string_view text, const dialog_resource* dialog = nullptr);

// ---------------------------------------------------------------- grid columns

enum class column_kind { edit, double_edit, real_edit, drop_down_list, check_box };

// One column definition of a grid, taken from one control of a template dialog.
struct column_template {
    int control_id = 0;
    column_kind kind = column_kind::edit;
    std::string header; // control text; for a drop-down list its selected item
    int width = 0;      // dialog units
    int height = 0;     // dialog units
    alignment align = alignment::left;
    bool read_only = false;
    int list_height = 0; // drop-down list only
    int text_limit = 0;  // text column: the most characters a cell takes; 0 no limit
    bool vertical_scroll = false;
    bool text_left = false;              // check box only
    bool initially_checked = false;      // check box only
    std::vector<std::string> menu_items; // drop-down list: its items from [Menus]
};

// The columns that a template dialog defines, in template order (column
// definition 1 is the first control). The extras text of the template, when
// it has one, supplies the drop-down items and the initial check states.
std::vector<column_template> column_templates_of(const dialog_resource& template_dialog,
                                                 const dialog_extras* template_extras);

// ---------------------------------------------------------------- the whole set

struct resource_set {
    std::vector<menu_resource> menus;
    std::vector<popup_id_list_resource> popup_id_lists;
    std::vector<menu_status_resource> menu_status_texts;
    std::vector<toolbar_definition_resource> toolbars;
    std::vector<image_resource> bitmaps;
    std::vector<image_resource> icons;
    std::vector<string_resource> strings;
    std::vector<dialog_resource> dialogs;
    std::vector<dialog_extras_resource> dialog_extras_texts;

    const menu_resource* menu(int id) const;
    const dialog_resource* dialog(int id) const;
    const image_resource* bitmap(int id) const;
    const image_resource* icon(std::string_view name) const;
    // The string with that id; nullptr when there is none.
    const std::string* string_text(int id) const;
    // The raw extras text of a dialog; empty when the dialog has none.
    std::string_view extras_text(int dialog_id) const;

    // Decoded forms of the raw resources; empty (or nullopt) when absent.
    std::vector<popup_id_entry> popup_ids(int menu_id) const;
    std::vector<menu_status_text> status_texts(int menu_id) const;
    std::optional<toolbar_resource> toolbar(int id) const;
};

// Decoders of the raw formats (also used by the tests of the data).
std::vector<popup_id_entry> decode_popup_ids(std::span<const std::uint16_t> words);
std::vector<menu_status_text> decode_menu_status_texts(std::string_view bytes);
std::optional<toolbar_resource> decode_toolbar(int id, std::span<const std::uint16_t> words);

// The menu item that a path of 1-based positions from the bar reaches; nullptr when it leads nowhere.
const menu_item* menu_item_at(const menu_resource& menu, std::span<const int> path);

// Dialog units to pixels, with the base units of the dialog's font (average
// character width and height in pixels), rounded as the platform does.
int dialog_units_to_pixels_x(int units, int base_unit_x);
int dialog_units_to_pixels_y(int units, int base_unit_y);

} // namespace kyv::kit
