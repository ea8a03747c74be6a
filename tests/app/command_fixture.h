#pragma once
// A kit with the program's resources and its main window, a state at its
// start-up values, and a script of answers to the modal exchanges that a
// command brings up, each seen exchange recorded.
#include <gtest/gtest.h>

#include <deque>
#include <functional>
#include <string>
#include <vector>

#include "app/app_state.h"
#include "app/resources/resource_ids.h"
#include "app/resources/resource_registry.h"
#include "kit/kit.h"
#include "kit/kit_message_sink.h"

namespace kyv::app::testing {

using answer = std::function<int(kit::window_kit&, kit::modal_exchange&)>;

// Answers a dialog with a button, after an optional action on its grids.
inline answer press(int button, std::function<void(kit::window_kit&)> before = {})
{
    return [button, before](kit::window_kit& k, kit::modal_exchange&) {
        if (before) before(k);
        return button;
    };
}
inline answer ok()
{
    return press(1);
}
inline answer cancel()
{
    return press(2);
}
// Confirms a file dialog with the given name.
inline answer choose_file(std::string name)
{
    return [name](kit::window_kit&, kit::modal_exchange& x) {
        x.file_name = name;
        return 1;
    };
}
inline answer cancel_file()
{
    return [](kit::window_kit&, kit::modal_exchange&) { return 0; };
}

class command_fixture : public ::testing::Test {
  protected:
    command_fixture() : sink(kit)
    {
        kit.install_resources(&program_resources());
        kit.set_responder([this](kit::window_kit& k, kit::modal_exchange& x) {
            seen.push_back(x);
            if (x.kind == kit::exchange_kind::dialog) seen.back().title = k.dialog_caption();
            if (answers.empty()) {
                ADD_FAILURE() << "unexpected modal exchange: " << x.title << x.box.title << " dialog "
                              << x.dialog_id;
                return x.kind == kit::exchange_kind::file_dialog ? 0 : 2;
            }
            auto a = answers.front();
            answers.pop_front();
            return a(k, x);
        });
        set_start_defaults(s.core);
        s.core.messages = &sink;
        s.input_file_name = "input_data.txt";
        s.shown_file_name = "input_data.txt";
        kit::window_settings settings;
        settings.menu_id = ids::menu_main;
        settings.toolbar_ids = {ids::toolbar_main, 0, 0, 0};
        settings.dialog_id = ids::dialog_data_form;
        settings.title = "KYV-Column";
        kit.window_open(settings);
        const int widths[] = {5000, -1};
        kit.status_bar_parts(0, widths);
    }
    ~command_fixture() override
    {
        EXPECT_TRUE(answers.empty()) << answers.size() << " scripted answers left over";
        // The commands address only grid cells that exist.
        EXPECT_EQ(kit.missing_cell_count(), 0) << kit.first_missing_cell();
    }

    std::vector<std::string> box_titles() const
    {
        std::vector<std::string> out;
        for (const auto& x : seen)
            if (x.kind == kit::exchange_kind::message_box) out.push_back(x.box.title);
        return out;
    }
    std::vector<std::string> box_texts() const
    {
        std::vector<std::string> out;
        for (const auto& x : seen)
            if (x.kind == kit::exchange_kind::message_box) out.push_back(x.box.text);
        return out;
    }
    std::vector<int> dialogs_shown() const
    {
        std::vector<int> out;
        for (const auto& x : seen)
            if (x.kind == kit::exchange_kind::dialog) out.push_back(x.dialog_id);
        return out;
    }

    kit::window_kit kit;
    kit::kit_message_sink sink;
    app_state s;
    std::deque<answer> answers;
    std::vector<kit::modal_exchange> seen;
};

// Cases 1..n named "Case A", "Case B", ... with distinct flows and some results.
inline void make_cases(column_state& core, int n)
{
    core.n_cases = n;
    for (int i = 1; i <= n; ++i) {
        case_record& c = core.case_at(i);
        c = core.case_at(0);
        c.case_name = std::string("Case ") + static_cast<char>('A' + i - 1);
        c.vapour_mass_rate = i;
        c.percent_flood = 50.0 + i;
        c.total_pd = 2.0 * i;
    }
}

} // namespace kyv::app::testing
