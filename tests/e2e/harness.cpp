/*
 * Runs the program in-process for end-to-end tests. The constructor fills a temporary working
 * directory with the given files, makes it current, and loads a window kit with the program's
 * resources and an app state whose messages go through a kit sink. Pushed events reach the kit's
 * queue, and run() calls main_loop_turn until the queue is empty or the program stops. Modal
 * exchanges reach respond(), which takes scripted replies in order, falls back to defaults, and
 * records each exchange for boxes() and its kin. Form readers select the data form first; the
 * destructor shuts down, checks that no missing cell was addressed, and removes the directory.
 */
#include "tests/e2e/harness.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <sstream>
#include <stdexcept>
#include <system_error>

#include "app/resources/resource_registry.h"

namespace kyv::e2e {

namespace fs = std::filesystem;

namespace {

fs::path source_dir()
{
    // An empty variable counts as unset.
    if (const char* dir = std::getenv("KYV_SOURCE_DIR"); dir != nullptr && *dir != '\0') return dir;
    // Run by hand, outside CTest: this file lies in tests/e2e/ of the source tree.
    return fs::path(__FILE__).parent_path().parent_path().parent_path();
}

fs::path make_working_dir()
{
    // mkdtemp rewrites the six X's in place, so the writable buffer ends up naming the directory
    // it created.
    std::string pattern = (fs::temp_directory_path() / "kyv_e2e_XXXXXX").string();
    // A throw here comes before the current directory is changed, so the process stays where it
    // was.
    if (mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("cannot create a working directory");
    return pattern;
}

std::string read_bytes(const fs::path& path)
{
    // A missing file leaves the stream failed and both iterators at end, which gives an empty
    // string; binary mode keeps every CR byte.
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

} // namespace

std::string shipped_file(const std::string& name)
{
    const fs::path path = source_dir() / "data" / name;
    // The check turns a missing shipped file into an error naming its path, where read_bytes alone
    // would return an empty string.
    if (!fs::exists(path)) throw std::runtime_error("no shipped file " + path.string());
    return read_bytes(path);
}

std::size_t count_of(const std::string& text, const std::string& what)
{
    std::size_t n = 0;
    // The search restarts one past each match, so overlaps count: "aa" stands twice in "aaa", and
    // an empty what counts text.size() + 1.
    for (auto pos = text.find(what); pos != std::string::npos; pos = text.find(what, pos + 1))
        ++n;
    return n;
}

std::string padded(const std::string& name)
{
    return app::file_name_text(name).str();
}

std::string refused(const std::string& name, const std::string& reason)
{
    return std::string("Error opening specified file") + CR + name + CR + reason;
}

std::vector<file_entry> shipped_files()
{
    return {{"packing_data.txt", shipped_file("packing_data.txt")},
            {"input_data.txt", shipped_file("input_data.txt")}};
}

harness::harness(const std::vector<file_entry>& files)
{
    // Run by hand the binary would otherwise look for a display.
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    // The previous directory is saved before anything can change it, so the destructor can return
    // there; the files are written through dir_ before it becomes current.
    previous_dir_ = fs::current_path();
    dir_ = make_working_dir();
    for (const auto& [name, content] : files)
        write_file(name, content);
    fs::current_path(dir_);

    kit_ = std::make_unique<kit::window_kit>();
    kit_->install_resources(&app::program_resources());
    // Both hooks capture this; the destructor resets kit_ itself, and copying is deleted, so no
    // copy can keep hooks pointing at a harness that is gone.
    kit_->set_responder([this](kit::window_kit& k, kit::modal_exchange& ex) { return respond(k, ex); });
    kit_->set_idle_hook([this](kit::window_kit& k) {
        // With no action left the hook reports false, the case the header says fails the test;
        // each wait runs at most one action.
        if (idle_actions_.empty()) return false;
        auto action = std::move(idle_actions_.front());
        idle_actions_.pop_front();
        action(k);
        return true;
    });
    state_ = std::make_unique<app::app_state>();
    sink_ = std::make_unique<kit::kit_message_sink>(*kit_);
    // The state holds a plain pointer to the sink that the harness owns.
    state_->core.messages = sink_.get();
}

harness::~harness()
{
    try {
        // finish() can throw from a half-run program; swallowing it lets the checks and the
        // cleanup below still run.
        finish();
    } catch (...) {
        // A test that failed half-way must still leave the directory behind it clean.
    }
    // No session may address a cell of the form or of a dialog that is not there.
    EXPECT_EQ(kit_->missing_cell_count(), 0) << "first: " << kit_->first_missing_cell();
    // The state goes first because it points at the sink, and the sink goes before the kit it was
    // built on.
    state_.reset();
    sink_.reset();
    kit_.reset();
    std::error_code ec;
    // The error_code overloads keep a failing cleanup from throwing out of the destructor.
    fs::current_path(previous_dir_, ec);
    fs::remove_all(dir_, ec);
}

app::start_outcome harness::start()
{
    started_ = true;
    const app::start_outcome outcome = app::start_up(*state_, *kit_);
    // An ended start-up counts as finished, so finish() never calls shut_down after it.
    if (outcome == app::start_outcome::ended) finished_ = true;
    return outcome;
}

int harness::run()
{
    int turns = 0;
    // Events still queued when quit is requested are left unprocessed.
    while (running() && kit_->queued_events() > 0) {
        app::main_loop_turn(*state_, *kit_);
        ++turns;
    }
    return turns;
}

int harness::run_command(int command_id)
{
    push_command(command_id);
    return run();
}

int harness::finish()
{
    // The guard makes a second call, such as the destructor's after a test's own, only return the
    // status; exit_status_ is set by run_program alone, so after start() this returns 0.
    if (started_ && !finished_) {
        finished_ = true;
        app::shut_down(*state_, *kit_);
    }
    return exit_status_;
}

int harness::run_program()
{
    started_ = true;
    // main_program runs start-up, the loop and shutdown itself, so the session is finished once it
    // returns.
    exit_status_ = app::main_program(*state_, *kit_);
    finished_ = true;
    return exit_status_;
}

void harness::push_command(int command_id, int window)
{
    kit_->push_event(kit::event_command, kit::window_message{window, command_id});
}

void harness::push_button(int control_id, int window)
{
    kit_->push_event(kit::event_push_button, kit::window_message{window, control_id});
}

void harness::push_close(int window)
{
    kit_->push_event(kit::event_close_request, kit::window_message{window});
}

void harness::push_redraw(int window)
{
    kit_->push_event(kit::event_expose, kit::window_message{window});
}

void harness::push_resize(int width, int height, int window)
{
    kit_->push_event(kit::event_resize, kit::window_message{window, 0, width, height});
}

void harness::when_idle(std::function<void(kit::window_kit&)> action)
{
    idle_actions_.push_back(std::move(action));
}

void harness::answer(reply r)
{
    replies_.push_back(std::move(r));
}

void harness::answer_box(int button)
{
    answer([button](kit::window_kit&, kit::modal_exchange& ex) {
        // The wrong kind throws inside the responder, which fails the test instead of answering an
        // exchange the script did not expect.
        if (ex.kind != kit::exchange_kind::message_box)
            throw std::runtime_error("a message box was expected, another exchange came");
        return button;
    });
}

void harness::answer_dialog(int button)
{
    answer([button](kit::window_kit&, kit::modal_exchange& ex) {
        if (ex.kind != kit::exchange_kind::dialog)
            throw std::runtime_error("a dialog was expected, another exchange came");
        return button;
    });
}

void harness::answer_file(const std::string& name)
{
    answer([name](kit::window_kit&, kit::modal_exchange& ex) {
        if (ex.kind != kit::exchange_kind::file_dialog)
            throw std::runtime_error("a file dialog was expected, another exchange came");
        // The name goes into the exchange and 1 confirms it; 0 cancels, as in answer_file_cancel
        // and the defaults.
        ex.file_name = name;
        return 1;
    });
}

void harness::answer_file_cancel()
{
    answer([](kit::window_kit&, kit::modal_exchange& ex) {
        if (ex.kind != kit::exchange_kind::file_dialog)
            throw std::runtime_error("a file dialog was expected, another exchange came");
        return 0;
    });
}

int harness::respond(kit::window_kit& k, kit::modal_exchange& exchange)
{
    int button = 0;
    // Scripted replies are used first, in the order given; defaults apply only once they run out.
    if (!replies_.empty()) {
        reply r = std::move(replies_.front());
        replies_.pop_front();
        button = r(k, exchange);
    } else {
        button = default_reply(exchange);
    }
    // The exchange is recorded after the reply, so a file name set by answer_file shows in
    // exchanges().
    exchanges_.push_back(exchange);
    return button;
}

int harness::default_reply(const kit::modal_exchange& exchange) const
{
    switch (exchange.kind) {
    case kit::exchange_kind::message_box:
        return kit::button_ok;
    case kit::exchange_kind::dialog: {
        // Cancel is found by a control whose text is "Cancel"; a dialog with no resource gets
        // button_cancel, and one without such a control gets OK.
        const kit::dialog_resource* d = kit_->resources()->dialog(exchange.dialog_id);
        if (d == nullptr) return kit::button_cancel;
        for (const kit::control_resource& c : d->controls)
            if (c.text == "Cancel") return c.id;
        return kit::button_ok;
    }
    case kit::exchange_kind::file_dialog:
    case kit::exchange_kind::print_dialog:
        return 0;
    }
    return 0;
}

std::vector<message_box> harness::boxes() const
{
    std::vector<message_box> out;
    for (const kit::modal_exchange& ex : exchanges_)
        if (ex.kind == kit::exchange_kind::message_box) out.push_back(ex.box);
    return out;
}

std::vector<std::string> harness::box_texts() const
{
    std::vector<std::string> out;
    for (const message_box& b : boxes())
        out.push_back(b.text);
    return out;
}

void harness::run_command_with_file(int command, const std::string& name)
{
    answer_file(name);
    run_command(command);
}

std::vector<std::string> harness::box_titles() const
{
    std::vector<std::string> out;
    for (const message_box& b : boxes())
        out.push_back(b.title);
    return out;
}

void harness::select_form()
{
    // A read while another dialog is current switches back to the form first.
    if (kit_->current_dialog() != app::ids::dialog_data_form) kit_->dialog_select(app::ids::dialog_data_form);
}

std::string harness::cell(int grid, int column, int row)
{
    select_form();
    return kit_->grid_cell_text(grid, column, row);
}

double harness::cell_value(int grid, int column, int row)
{
    select_form();
    return kit_->grid_get_cell_double(grid, column, row);
}

int harness::cell_state(int grid, int column, int row)
{
    select_form();
    return kit_->grid_cell_state(grid, column, row);
}

int harness::columns(int grid)
{
    select_form();
    return kit_->grid_column_count(grid);
}

std::string harness::column_label(int grid, int column)
{
    select_form();
    return kit_->grid_column_label(grid, column);
}

std::string harness::field(int control)
{
    select_form();
    return kit_->dialog_get_string(control);
}

std::array<bool, 5> harness::plot_menu() const
{
    // The braces set index 0 to the popup's state and the rest to false; the loop fills indices 1
    // to 4 from the items of cases 1 to 4.
    std::array<bool, 5> states{kit_->menu_item_enabled(app::ids::cmd_plot_popup)};
    for (std::size_t i = 0; i < 4; ++i)
        states[i + 1] = kit_->menu_item_enabled(app::ids::cmd_plot_case[i]);
    return states;
}

void harness::type(int grid, int column, int row, std::string_view text)
{
    select_form();
    kit_->grid_type_cell(grid, column, row, text);
}

bool harness::has_file(const std::string& name) const
{
    return fs::exists(dir_ / name);
}

std::string harness::file(const std::string& name) const
{
    return read_bytes(dir_ / name);
}

void harness::write_file(const std::string& name, const std::string& content) const
{
    // Truncation replaces an existing file wholly.
    std::ofstream out(dir_ / name, std::ios::binary | std::ios::trunc);
    out << content;
}

void harness::remove_file(const std::string& name) const
{
    // fs::remove returns false for a missing file but throws on any other failure.
    fs::remove(dir_ / name);
}

bool harness::grab_main_window(const std::string& path)
{
    return kit_->window_grab_png(0, path);
}

} // namespace kyv::e2e
