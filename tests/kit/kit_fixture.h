#pragma once
// A small resource set in the shapes of the program's own, and a kit that uses it.
#include <gtest/gtest.h>

#include <memory>

#include "kit/kit.h"

namespace kyv::kit::testing {

// Identifiers of the test resources.
namespace rid {
inline constexpr int menu = 500;
inline constexpr int popup_file = 501;
inline constexpr int popup_plot = 502;
inline constexpr int cmd_open = 510;
inline constexpr int cmd_save = 511;
inline constexpr int cmd_help = 512; // toolbar only
inline constexpr int cmd_go = 520;   // a command on the bar
inline constexpr int cmd_plot_1 = 530;
inline constexpr int cmd_plot_2 = 531;
inline constexpr int child_menu = 550;
inline constexpr int cmd_child_exit = 551;
inline constexpr int toolbar = 600;

inline constexpr int form = 700; // a frameless form for a window's client area
inline constexpr int form_grid = 701;
inline constexpr int form_button = 702;
inline constexpr int form_edit = 703;
inline constexpr int form_label = 704;
inline constexpr int form_group = 705;
inline constexpr int form_template = 710; // units, double, real, text columns

inline constexpr int picker = 720; // a modal dialog with a drop-down grid
inline constexpr int picker_grid = 721;
inline constexpr int picker_template = 711;

inline constexpr int ticks = 730; // a modal dialog with a check-box grid
inline constexpr int ticks_grid = 731;
inline constexpr int ticks_template = 712;
} // namespace rid

const resource_set& test_resources();

// One kit per test, on the test resources; everything it opened goes at the end.
class kit_test : public ::testing::Test {
  protected:
    void SetUp() override;
    void TearDown() override;

    // Opens the main window with the test menu, toolbar and form, and two status-bar parts.
    void open_main_window();
    // Opens a child window with the test's child menu and no form; returns its handle.
    int open_chart_window();
    // Takes every queued event, those that opening windows may have sent.
    void drain_events();

    std::unique_ptr<window_kit> kit;
};

} // namespace kyv::kit::testing
