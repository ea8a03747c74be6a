#include "tests/kit/kit_fixture.h"

#include <array>
#include <cstdint>
#include <string>

namespace kyv::kit::testing {

namespace {

// Two 16 x 16 images side by side: a red square, a blue square.
const char* const strip_xpm[] = {
    "32 16 3 1",
    "  c #C0C0C0",
    "r c #FF0000",
    "b c #0000FF",
    "                                ",
    "  rrrrrrrrrrrr    bbbbbbbbbbbb  ",
    "  rrrrrrrrrrrr    bbbbbbbbbbbb  ",
    "  rrrrrrrrrrrr    bbbbbbbbbbbb  ",
    "  rrrrrrrrrrrr    bbbbbbbbbbbb  ",
    "  rrrrrrrrrrrr    bbbbbbbbbbbb  ",
    "  rrrrrrrrrrrr    bbbbbbbbbbbb  ",
    "  rrrrrrrrrrrr    bbbbbbbbbbbb  ",
    "  rrrrrrrrrrrr    bbbbbbbbbbbb  ",
    "  rrrrrrrrrrrr    bbbbbbbbbbbb  ",
    "  rrrrrrrrrrrr    bbbbbbbbbbbb  ",
    "  rrrrrrrrrrrr    bbbbbbbbbbbb  ",
    "  rrrrrrrrrrrr    bbbbbbbbbbbb  ",
    "  rrrrrrrrrrrr    bbbbbbbbbbbb  ",
    "  rrrrrrrrrrrr    bbbbbbbbbbbb  ",
    "                                ",
};

std::string status_bytes(std::initializer_list<std::pair<int, const char*>> records)
{
    std::string bytes;
    for (const auto& [id, text] : records) {
        bytes.push_back(static_cast<char>(id & 0xFF));
        bytes.push_back(static_cast<char>((id >> 8) & 0xFF));
        bytes += text;
        bytes.push_back('\0');
    }
    bytes.append(2, '\0');
    return bytes;
}

control_resource text_limited(control_resource c, int limit)
{
    c.text_limit = limit;
    return c;
}

control_resource control(int id, control_kind kind, std::string text, int x, int y, int w, int h,
                         alignment align = alignment::left, unsigned style = style_none)
{
    control_resource c;
    c.id = id;
    c.kind = kind;
    c.text = std::move(text);
    c.x = x, c.y = y, c.width = w, c.height = h;
    c.align = align;
    c.style = style;
    return c;
}

dialog_resource dialog(int id, dialog_kind kind, std::string caption, int w, int h, unsigned style,
                       std::vector<control_resource> controls)
{
    dialog_resource d;
    d.id = id;
    d.kind = kind;
    d.caption = std::move(caption);
    d.width = w;
    d.height = h;
    d.style = style;
    d.controls = std::move(controls);
    return d;
}

menu_item command(int id, std::string text)
{
    return menu_item{menu_item_kind::command, id, std::move(text), {}, {}};
}

menu_item popup(std::string text, std::vector<menu_item> items)
{
    return menu_item{menu_item_kind::popup, 0, std::move(text), {}, std::move(items)};
}

constexpr unsigned grid_style = style_border | style_row_labels | style_column_headers;

resource_set make_resources()
{
    using namespace rid;
    resource_set r;
    r.menus.push_back(
        {menu,
         {popup("&File", {command(cmd_open, "&Open"), command(cmd_save, "&Save")}), command(cmd_go, "&Go"),
          popup("P&lot", {command(cmd_plot_1, "Case 1"), command(cmd_plot_2, "Case 2")})}});
    r.menus.push_back({child_menu, {command(cmd_child_exit, "Exit")}});
    r.popup_id_lists.push_back({menu, {popup_file, 1, 0, popup_plot, 3, 0, 0}});
    r.menu_status_texts.push_back(
        {menu, status_bytes({{cmd_open, "Open a file"}, {cmd_save, "Save the data"}})});
    r.toolbars.push_back({toolbar, {16, 16, cmd_open, 0, cmd_help, 0, 0}});
    r.bitmaps.push_back({toolbar, "", 32, 16, strip_xpm, static_cast<int>(std::size(strip_xpm))});
    r.strings.push_back({cmd_open, "Open"});
    r.strings.push_back({cmd_help, "Help"});

    r.dialogs.push_back(
        dialog(form, dialog_kind::child, "", 300, 150, dialog_none,
               {control(form_grid, control_kind::grid, "", 8, 14, 280, 60, alignment::left, grid_style),
                control(form_group, control_kind::group_box, "Data  input", 4, 4, 290, 100),
                control(form_button, control_kind::push_button, "Select  Mode", 8, 110, 45, 30,
                        alignment::centre, style_multi_line | style_border | style_raised),
                control(form_edit, control_kind::edit, "", 60, 110, 100, 14, alignment::left,
                        style_read_only | style_multi_line),
                control(form_label, control_kind::static_text, "Warnings", 170, 110, 45, 14,
                        alignment::centre, style_sunken)}));
    r.dialogs.push_back(dialog(
        form_template, dialog_kind::grid_template, "", 1000, 16, dialog_none,
        {control(1003, control_kind::edit, "Units", 0, 0, 40, 14, alignment::centre, style_read_only),
         control(1004, control_kind::double_edit, "Case", 40, 0, 60, 14, alignment::right),
         control(1005, control_kind::real_edit, "Real", 100, 0, 45, 14, alignment::centre),
         text_limited(control(1006, control_kind::edit, "Label", 145, 0, 60, 14, alignment::left), 12)}));
    r.dialogs.push_back(
        dialog(picker, dialog_kind::modal, "Pick one", 200, 60, dialog_caption,
               {control(picker_grid, control_kind::grid, "", 0, 0, 200, 27, alignment::left, grid_style),
                control(1, control_kind::default_push_button, "OK", 40, 36, 40, 14),
                control(2, control_kind::push_button, "Cancel", 100, 36, 40, 14)}));
    control_resource drop = control(1003, control_kind::drop_down_list, "", 0, 0, 120, 14, alignment::left,
                                    style_vertical_scroll);
    drop.list_height = 75;
    r.dialogs.push_back(
        dialog(picker_template, dialog_kind::grid_template, "", 1000, 16, dialog_none, {drop}));
    r.dialogs.push_back(
        dialog(ticks, dialog_kind::modal, "Tick", 120, 97, dialog_caption | dialog_system_menu,
               {control(ticks_grid, control_kind::grid, "", 8, 4, 104, 64, alignment::left, grid_style),
                control(1, control_kind::default_push_button, "OK", 64, 76, 40, 14),
                control(2, control_kind::push_button, "Cancel", 14, 76, 40, 14)}));
    r.dialogs.push_back(dialog(
        ticks_template, dialog_kind::grid_template, "", 1000, 16, dialog_none,
        {control(1003, control_kind::check_box, "?", 0, 0, 15, 14, alignment::left, style_text_left)}));

    r.dialog_extras_texts.push_back(
        {form, "[Grids] \n  701   2   3  710 \n  80 \nMass rate \nDensity \nViscosity \n\0\0"});
    r.dialog_extras_texts.push_back({form_template, "[Ranges] \n[Formats] \n\0\0"});
    r.dialog_extras_texts.push_back({picker, "[Grids] \n  721   1   1  711 \n  40 \nPacking \n\0\0"});
    r.dialog_extras_texts.push_back({picker_template, "[Menus] \n 1003   1   1 \nCase \n\0\0"});
    r.dialog_extras_texts.push_back(
        {ticks, "[Grids] \n  731   1   4  712 \n 100 \nCase 1 \nCase 2 \nCase 3 \nCase 4 \n\0\0"});
    r.dialog_extras_texts.push_back({ticks_template, "[Checks] \n 1003   0 \n\0\0"});
    return r;
}

} // namespace

const resource_set& test_resources()
{
    static const resource_set set = make_resources();
    return set;
}

void kit_test::SetUp()
{
    kit = std::make_unique<window_kit>();
    kit->install_resources(&test_resources());
}

void kit_test::TearDown()
{
    kit.reset();
}

void kit_test::open_main_window()
{
    window_settings settings;
    settings.menu_id = rid::menu;
    settings.toolbar_ids = {rid::toolbar, 0, 0, 0};
    settings.dialog_id = rid::form;
    settings.title = "Test window   ";
    kit->window_open(settings);
    const std::array<int, 2> widths{5000, -1};
    kit->status_bar_parts(0, widths);
}

int kit_test::open_chart_window()
{
    window_settings settings;
    settings.menu_id = rid::child_menu;
    settings.dialog_id = -1;
    settings.title = "Chart";
    return kit->window_open_child(settings);
}

void kit_test::drain_events()
{
    kit->push_event(event_none, {});
    window_message m;
    while (kit->wait_event(m) != event_none) {
    }
}

} // namespace kyv::kit::testing
