#pragma once
// Identifiers of the chart windows' resources: their menu, its commands and the
// dialogs that the chart window opens. The application's resources define them.

namespace kyv::charts::ids {

inline constexpr int menu_chart = 30003; // also its (empty) popup-id list
inline constexpr int chart_cmd_scales = 40012;
inline constexpr int chart_cmd_titles = 40013;
inline constexpr int chart_cmd_print = 40015;
inline constexpr int chart_cmd_exit = 40001;
inline constexpr int dialog_manual_scaling = 122;
inline constexpr int dialog_chart_titles = 124;
inline constexpr int dialog_plot_range = 126;
inline constexpr int template_manual_scaling = 123;
inline constexpr int template_chart_titles = 125;
inline constexpr int template_plot_range = 127;
inline constexpr int button_cancel_plot_range = 3;   // the Cancel of dialog 126
inline constexpr int grid_manual_scaling = 1035;     // dialog 122
inline constexpr int button_automatic_scales = 1039; // dialog 122; "Revert to full data set" in 126
inline constexpr int grid_chart_titles = 1016;       // dialog 124
inline constexpr int grid_plot_range = 1038;         // dialog 126

} // namespace kyv::charts::ids
