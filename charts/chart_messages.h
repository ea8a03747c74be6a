#pragma once
// The texts the charts show: the boxes with their titles, the window and axis
// titles, the legend headings and the status-bar notes.

namespace kyv::charts {

inline constexpr const char* chart_window_caption = "Chart";
inline constexpr const char* print_title = "Graph Print";
inline constexpr const char* chart_credit_text = "KYV-Column BraskDesign Ltd";

// The box at the window limit.
inline constexpr const char* window_limit_title = "Window error";
inline constexpr const char* window_limit_line = "Maximum child windows created.";
inline constexpr const char* window_limit_advice = "Please close one and try again.";

// The box of a chart refused: "Case: " and the case's name, the reason, the
// rule line, no_chart_drawn.
inline constexpr const char* case_prefix = "Case: ";
inline constexpr const char* no_packing_reason = "has no packing usable with the selected method";
inline constexpr const char* not_rated_reason = "has no rated column to chart";
inline constexpr const char* no_chart_drawn = "No chart drawn";

// The Billet & Schultes point search that does not converge.
inline constexpr const char* bs_search_prefix = "B&S chart calculations :";
inline constexpr const char* bs_search_failed = " main loop failed to converge ";
inline constexpr const char* continuing_calculation = "Continuing calculation";

// Axis titles, legend labels and headings of the chart data.
inline constexpr const char* flow_parameter_title = "Flow Parameter";
inline constexpr const char* capacity_title = "Capacity Parameter [N]";
inline constexpr const char* liquid_flux_title = "Liquid Mass Flux (kg/s/m2)";
inline constexpr const char* gas_flux_title = "Gas Mass Flux (kg/s/m2)";
inline constexpr const char* flood_label = "Flood";
inline constexpr const char* left_legend_heading = "LH:mbar/m";
inline constexpr const char* right_legend_heading = "RH:case";

// Status-bar notes of a chart window.
inline constexpr const char* left_points_note =
    "No. of data points >40 ; Left Y data plotted as line instead of x,y pairs ";
inline constexpr const char* right_points_note =
    "No. of data points >40 ;  Right Y data plotted as line instead of x,y pairs ";
// In the status bar's second part, the right side's, when the case's point cannot be drawn.
inline constexpr const char* case_not_rated_note = "Case not rated: no point to draw";
inline constexpr const char* case_outside_note = "Case point outside the axes: not drawn";
// Said in the frame of a chart that shows less than a chart.
inline constexpr const char* nothing_to_draw_note = "Case not rated: nothing to draw";
inline constexpr const char* empty_scales_note = "Empty scales: minimum equals maximum";

} // namespace kyv::charts
