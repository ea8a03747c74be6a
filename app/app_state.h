#pragma once
// Everything the application shell keeps for the whole run, in one instance.
#include <cstdint>
#include <string>
#include <string_view>

#include "charts/chart_state.h"
#include "datafiles/file_saving.h"
#include "engine/fixed_text.h"
#include "engine/state.h"

namespace kyv::app {

// A file name as it was chosen, whole: any length, any bytes. Messages show
// it blank-padded to 256 characters, the width their texts give a file name;
// a longer name is shown whole.
class file_name_text {
  public:
    static constexpr std::size_t shown_width = 256;

    file_name_text() = default;
    file_name_text(std::string_view name) : name_(name) {}   // NOLINT: assigned from texts as a text field is
    file_name_text(const char* name) : name_(name) {}        // NOLINT
    file_name_text(const std::string& name) : name_(name) {} // NOLINT

    // The name exactly as chosen: the path that is opened.
    const std::string& name() const { return name_; }
    // The name as messages show it: padded with blanks to 256 characters.
    std::string str() const
    {
        std::string s = name_;
        if (s.size() < shown_width) s.resize(shown_width, ' ');
        return s;
    }
    // The name without trailing blanks.
    std::string trimmed() const { return name_.substr(0, name_.find_last_not_of(' ') + 1); }
    bool operator==(const file_name_text&) const = default;

  private:
    std::string name_;
};

struct app_state {
    column_state core;          // case table, packings, method, project texts, engine scratch
    charts::chart_state charts; // chart data block, chart windows, plot_case, chart_mass_flux
    bool results_valid = false; // the cases on the form are those last solved: the Plot menu may offer them
    bool quit_requested = false;
    file_name_text input_file_name; // the case file last chosen: the next file dialog starts on it
    file_name_text shown_file_name; // the case file last read or saved: the status bar names it
    report_file check_data;     // "check_data.txt": opened by the first case-file read, kept open for the run
    save_space save_space_left; // unset: the disk's own; tests set it to act out a full disk
};

} // namespace kyv::app
