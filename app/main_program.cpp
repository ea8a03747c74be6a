#include "app/main_program.h"

#include <memory>
#include <new>
#include <string>

#include "app/data_form.h"
#include "app/file_commands.h"
#include "app/main_window.h"
#include "app/menu_commands.h"
#include "app/pickers.h"
#include "app/resources/resource_registry.h"
#include "app/ui_helpers.h"
#include "datafiles/packing_file.h"
#include "engine/fp_env.h"
#include "kit/kit.h"
#include "kit/kit_message_sink.h"

namespace kyv::app {

namespace {

constexpr const char* start_input_file_name = "input_data.txt";

std::string packing_file_incomplete_text()
{
    const std::string see = see_file + std::string(packing_report_file_name);
    return join_lines({packing_file_cut_line, no_packings_line, see});
}

} // namespace

start_outcome start_up(app_state& s, kit::window_kit& k)
{
    data_file data;
    // A folder, pipe or device of that name is no packing file either.
    if (!open_existing(k, packing_data_file_name, data, error_report_title, {}, quitting_line))
        return start_outcome::ended;

    report_file report;
    report.open(packing_report_file_name);
    // Without the report the echo lines are dropped; the packings are read all the same.
    if (!report.is_open()) report_open_error(k, packing_report_file_name, error_report_title);

    const packing_file_status status =
        read_packing_file(s.core, data.stream(), report.is_open() ? &report : nullptr);
    report.close();
    if (status == packing_file_status::fatal_read_error) return start_outcome::ended;
    if (!packing_file_complete(status))
        show_message(k, packing_file_incomplete_text(), std::string(warning_title));

    set_start_defaults(s.core);
    s.input_file_name = start_input_file_name;
    s.shown_file_name = start_input_file_name;

    open_main_window(s, k, main_window_title);
    show_cases(s, k);
    s.results_valid = false;
    return start_outcome::running;
}

void main_loop_turn(app_state& s, kit::window_kit& k)
{
    apply_plot_menu_rule(s, k);
    kit::window_message message;
    const int event = k.wait_event(message);
    try {
        switch (event) {
        case kit::event_command:
            // Values the user typed belong to the cases before any command looks at them.
            take_form_edits(s, k);
            on_menu_command(s, k, message.value1, s.quit_requested);
            show_cases(s, k);
            break;
        case kit::event_push_button:
            take_form_edits(s, k);
            on_dialog_button(s, k, message.value1);
            show_cases(s, k);
            break;
        case kit::event_cell_entered:
            if (message.win == 0) take_entered_value(s, k);
            break;
        case kit::event_close_request:
            on_close_request(s, k, s.quit_requested, &message);
            break;
        default:
            // Repaints and resizes are the kit's own business.
            break;
        }
    } catch (const std::bad_alloc&) {
        // The commands change the cases only once they have what they need, so
        // the unsaved form survives a command that runs out of memory.
        show_message(k, join_lines({out_of_memory_line, command_stopped_line}), error_report_title);
    }
}

void shut_down(app_state& s, kit::window_kit& k)
{
    // Last opened first; the list is not compacted, only its count lowered.
    while (s.charts.n_chart_windows > 0) {
        k.window_close_child(s.charts.chart_windows[static_cast<std::size_t>(s.charts.n_chart_windows - 1)]);
        --s.charts.n_chart_windows;
    }
    k.close_down();
}

int main_program(app_state& s, kit::window_kit& k)
{
    kit::kit_message_sink sink(k);
    message_sink* const previous = s.core.messages;
    if (s.core.messages == nullptr) s.core.messages = &sink;

    if (start_up(s, k) == start_outcome::running) {
        while (!s.quit_requested)
            main_loop_turn(s, k);
        shut_down(s, k);
    }
    s.core.messages = previous;
    return 0;
}

int main_program()
{
    enable_flush_to_zero();
    kit::window_kit k;
    k.install_resources(&program_resources());
    auto s = std::make_unique<app_state>();
    return main_program(*s, k);
}

} // namespace kyv::app
