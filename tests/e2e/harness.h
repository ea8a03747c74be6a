#pragma once
// Drives the real program in-process on the offscreen kit, the way a user
// session goes: files in a fresh working directory, start-up, events pushed
// into the kit's queue, modal exchanges answered by a script, then the form,
// the state and the files looked at.
//
//     kyv::e2e::harness h;                      // shipped packing data and sample case file
//     ASSERT_EQ(h.start(), kyv::app::start_outcome::running);
//     h.answer_file("input_data.txt");          // the file dialog of "&Case data from file"
//     h.push_command(kyv::app::ids::cmd_case_data_from_file);
//     h.run();
//     EXPECT_EQ(h.cell(kyv::app::ids::grid_vapour, 2, 1), "1000.");
//     EXPECT_EQ(h.finish(), 0);
#include <array>
#include <deque>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "app/app_state.h"
#include "app/main_program.h"
#include "app/resources/resource_ids.h"
#include "kit/kit.h"
#include "kit/kit_message_sink.h"

namespace kyv::e2e {

// A file to place in the working directory: name and content (bytes as given).
using file_entry = std::pair<std::string, std::string>;

// The content of a file shipped in the repository's data/ folder.
std::string shipped_file(const std::string& name);
// The shipped "packing_data.txt" and "input_data.txt".
std::vector<file_entry> shipped_files();
// How often what stands in text (a written file, say).
std::size_t count_of(const std::string& text, const std::string& what);
// A file name as the program's boxes show it: blank-padded to 256 characters.
std::string padded(const std::string& name);
// The box of a save target that is refused: the file and why.
std::string refused(const std::string& name, const std::string& reason);

// One answer of the responder script.
using reply = std::function<int(kit::window_kit&, kit::modal_exchange&)>;

class harness {
  public:
    // Creates a fresh working directory holding the files, makes it current,
    // starts the kit with the program's resources. Nothing of the program runs yet.
    explicit harness(const std::vector<file_entry>& files = shipped_files());
    ~harness();
    harness(const harness&) = delete;
    harness& operator=(const harness&) = delete;

    // ---- the program
    // The program's start-up (packing file, defaults, main window, form).
    app::start_outcome start();
    // Runs main-loop turns while events are queued and quit is not requested.
    // Returns the number of turns run.
    int run();
    // Pushes the event and runs until the queue is empty.
    int run_command(int command_id);
    // Shutdown when the program is still running (the loop ended or not);
    // returns the exit status. The destructor calls it when a test did not.
    int finish();
    // The whole program as main() runs it (start-up, loop, shutdown) on the
    // events queued beforehand; the queue must end the loop (a close request of
    // window 0 or Exit), or an idle action must.
    int run_program();
    bool running() const { return started_ && !finished_ && !state_->quit_requested; }

    // ---- events into the kit's queue
    void push_command(int command_id, int window = 0);
    void push_button(int control_id, int window = 0);
    void push_close(int window = 0);
    void push_redraw(int window = 0);
    void push_resize(int width, int height, int window = 0);
    // Actions run when a wait finds the queue empty (for instance inside a
    // chart window's loop); each may push events. With none left such a wait
    // fails the test with an exception instead of hanging.
    void when_idle(std::function<void(kit::window_kit&)> action);

    // ---- modal exchanges
    // Replies used in order, one per exchange. An exchange with no reply left
    // is answered by default: a box OK, a dialog Cancel (OK when it has no
    // Cancel), a file or print dialog cancelled.
    void answer(reply r);
    void answer_box(int button = kit::button_ok);    // the next message box
    void answer_dialog(int button = kit::button_ok); // the next dialog, cells untouched
    void answer_file(const std::string& name);       // the next file dialog, confirmed with name
    void answer_file_cancel();                       // the next file dialog, cancelled
    // A file command whose dialog is confirmed with name.
    void run_command_with_file(int command, const std::string& name);
    std::size_t replies_left() const { return replies_.size(); }
    // Every exchange so far, in order, as the responder saw it (after its reply).
    const std::vector<kit::modal_exchange>& exchanges() const { return exchanges_; }
    // The message boxes among them.
    std::vector<message_box> boxes() const;
    std::vector<std::string> box_titles() const;
    std::vector<std::string> box_texts() const;
    void clear_exchanges() { exchanges_.clear(); }

    // ---- looking and typing
    app::app_state& state() { return *state_; }
    kit::window_kit& kit() { return *kit_; }
    // The text on show in a cell of the data form.
    std::string cell(int grid, int column, int row);
    double cell_value(int grid, int column, int row);
    int cell_state(int grid, int column, int row);
    int columns(int grid);
    std::string column_label(int grid, int column);
    std::string field(int control);
    // The enabled states of the Plot popup, then of its items for cases 1 to 4.
    std::array<bool, 5> plot_menu() const;
    // As if the user typed text into a cell of the data form.
    void type(int grid, int column, int row, std::string_view text);

    // ---- files of the working directory
    const std::filesystem::path& dir() const { return dir_; }
    bool has_file(const std::string& name) const;
    std::string file(const std::string& name) const; // bytes; empty when missing
    void write_file(const std::string& name, const std::string& content) const;
    void remove_file(const std::string& name) const;

    // Renders the main window as a user sees it into a PNG file.
    bool grab_main_window(const std::string& path);

  private:
    int respond(kit::window_kit& k, kit::modal_exchange& exchange);
    int default_reply(const kit::modal_exchange& exchange) const;
    void select_form();

    std::filesystem::path previous_dir_;
    std::filesystem::path dir_;
    std::unique_ptr<kit::window_kit> kit_;
    std::unique_ptr<app::app_state> state_;
    std::unique_ptr<kit::kit_message_sink> sink_;
    std::deque<reply> replies_;
    std::deque<std::function<void(kit::window_kit&)>> idle_actions_;
    std::vector<kit::modal_exchange> exchanges_;
    bool started_ = false;
    bool finished_ = false;
    int exit_status_ = 0;
};

} // namespace kyv::e2e
