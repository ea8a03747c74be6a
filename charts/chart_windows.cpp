#include "charts/chart_windows.h"

#include <algorithm>
#include <string>

#include "charts/chart_drawing.h"
#include "charts/chart_ids.h"
#include "charts/chart_scaling.h"
#include "kit/kit.h"

namespace kyv::charts {

namespace {

constexpr int chart_window_flags =
    kit::style_system_menu | kit::style_min_button | kit::style_max_button | kit::style_status_bar;
constexpr float log_axis_floor = 1e-12f; // a LOG axis has no place for 0

void graphics_setup(kit::window_kit& k)
{
    k.gr_area(0.0, 0.0, 1.0, 1.0);
    k.gr_units(0.0, 0.0, 1.0, 1.0);
    k.pg_frame(0.1, 0.1, 0.875, 0.9);
}

} // namespace

void open_chart_window(chart_state& charts, kit::window_kit& k, int& handle)
{
    if (charts.n_chart_windows >= max_chart_windows) {
        message_box box;
        box.buttons = buttons_ok;
        box.icon = icon_exclamation;
        box.default_button = 1;
        box.text = join_lines({window_limit_line, window_limit_advice});
        box.title = window_limit_title;
        k.message_box(box);
        return;
    }
    kit::window_settings settings;
    settings.flags = chart_window_flags;
    settings.menu_id = charts.chart_window_menu;
    settings.dialog_id = charts.chart_window_dialog > 0 ? charts.chart_window_dialog : 0;
    settings.title = charts.chart_window_title.trimmed();
    handle = k.window_open_child(settings);
    k.status_bar_parts(handle, chart_status_widths);
    ++charts.n_chart_windows;
    charts.chart_windows[static_cast<std::size_t>(charts.n_chart_windows - 1)] = handle;
}

bool unlist_chart_window(chart_state& charts, int handle)
{
    const auto first = charts.chart_windows.begin();
    const auto last = first + charts.n_chart_windows;
    const auto kept_end = std::remove(first, last, handle);
    if (kept_end == last) return false;
    // Each handle stands at most once, so the count falls by one.
    charts.n_chart_windows -= 1;
    return true;
}

void close_chart_window(chart_state& charts, kit::window_kit& k, int handle)
{
    unlist_chart_window(charts, handle);
    k.window_close_child(handle);
}

void scales_dialog(chart_data& d, kit::window_kit& k)
{
    const int grid = ids::grid_manual_scaling;
    constexpr int left_y_row = 2;
    constexpr int right_y_row = 3;
    k.dialog_load(ids::dialog_manual_scaling);
    // The case is drawn against the right axis; where that axis repeats the
    // left one, its row follows the left row, so a rescale keeps the case on its curves.
    const bool shared_y = d.right_own_range == 0;
    float* const mins[3] = {&d.x_min, &d.left_y_min, &d.right_y_min};
    float* const maxs[3] = {&d.x_max, &d.left_y_max, &d.right_y_max};
    for (int row = 1; row <= 3; ++row) {
        k.grid_put_cell_real(grid, 1, row, *mins[row - 1]);
        k.grid_put_cell_real(grid, 2, row, *maxs[row - 1]);
    }
    if (shared_y) k.grid_follow_row(grid, right_y_row, left_y_row);
    const int button = k.dialog_show(kit::show_modal);
    if (button == kit::button_ok) {
        for (int row = 1; row <= 3; ++row) {
            *mins[row - 1] = k.grid_get_cell_real(grid, 1, row);
            *maxs[row - 1] = k.grid_get_cell_real(grid, 2, row);
        }
        if (shared_y) {
            d.right_y_min = d.left_y_min;
            d.right_y_max = d.left_y_max;
        }
        d.scale_mode = 1;
        if (is_log_scale(d.x_scale)) d.x_min = std::max(d.x_min, log_axis_floor);
        if (is_log_scale(d.y_scale)) {
            d.left_y_min = std::max(d.left_y_min, log_axis_floor);
            d.right_y_min = std::max(d.right_y_min, log_axis_floor);
        }
    } else if (button == ids::button_automatic_scales) {
        d.scale_mode = 0;
    }
}

void titles_dialog(chart_data& d, kit::window_kit& k)
{
    const int grid = ids::grid_chart_titles;
    k.dialog_load(ids::dialog_chart_titles);
    chart_text* const texts[4] = {&d.chart_title, &d.x_title, &d.left_y_title, &d.right_y_title};
    for (int row = 1; row <= 4; ++row)
        k.grid_put_cell_string(grid, 1, row, texts[row - 1]->str());
    if (k.dialog_show(kit::show_modal) != kit::button_ok) return;
    for (int row = 1; row <= 4; ++row)
        *texts[row - 1] = k.grid_get_cell_string(grid, 1, row, static_cast<int>(chart_text_length));
}

void print_chart(chart_data& d, kit::window_kit& k)
{
    if (k.hardcopy_options() != 1) return;
    k.hardcopy_begin(print_title);
    draw_chart(d, k);
    k.hardcopy_end();
}

void begin_chart_window(chart_data& d, kit::window_kit& k)
{
    graphics_setup(k);
    d.draw_left_x = d.left_x;
    d.draw_left_y = d.left_y;
    d.draw_n_left_points = d.n_left_points;
    d.draw_right_x = d.right_x;
    d.draw_right_y = d.right_y;
    d.draw_n_right_points = d.n_right_points;
    d.scale_mode = -1;
    k.gr_text_font(103, 0, 0.01, 0.03);
    draw_chart(d, k);
}

void chart_window_loop(chart_state& charts, kit::window_kit& k, int handle)
{
    chart_data& d = charts.data;
    begin_chart_window(d, k);
    bool select = true;
    for (;;) {
        if (select) k.window_select(handle);
        select = true;
        kit::window_message message;
        const int type = k.wait_event(message);
        // Only the chart's own menu acts on the chart: the main window's menu
        // shares some of its ids ("Billet && Schultes" is "Scales" here), and
        // its commands are not run while the chart is open, as all the others.
        const bool own = message.win == handle;
        const int command = type == kit::event_command && own ? message.value1 : 0;
        if (command == ids::chart_cmd_scales) {
            scales_dialog(d, k);
            draw_chart(d, k);
        } else if (command == ids::chart_cmd_titles) {
            titles_dialog(d, k);
            draw_chart(d, k);
        } else if (command == ids::chart_cmd_print) {
            print_chart(d, k);
        } else if (command == ids::chart_cmd_exit || type == kit::event_close_request) {
            close_chart_window(charts, k, handle);
            k.window_select(0);
            // The main window's close box closed the chart: say why the program goes on. Otherwise a
            // note that the main window's commands wait is out of date now.
            k.status_bar_note(0,
                              type == kit::event_close_request && message.win == 0 ? chart_closed_note : "");
            return;
        } else if (type == kit::event_expose || type == kit::event_resize) {
            draw_chart(d, k);
        } else {
            // A command or button of the main window is not run: its status bar says so.
            if ((type == kit::event_command || type == kit::event_push_button) && !own)
                k.status_bar_note(message.win, chart_open_note);
            select = false; // nothing done: wait again as we are
        }
    }
}

} // namespace kyv::charts
