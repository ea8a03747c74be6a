#pragma once
// The chart on view: series of both y axes with their drawing copies, styles,
// legends, titles, axis limits and scale types. Single precision like the
// plotting calls it feeds. Nothing clears it between charts.
#include <array>
#include <cstdint>

#include "engine/fixed_text.h"

namespace kyv::charts {

inline constexpr int max_series = 7;
inline constexpr int max_points = 50;
using series_block = std::array<float, max_series * max_points>;

// Place of point i (1..50) of series s (1..7) in a series block.
inline constexpr std::size_t series_place(int s, int i)
{
    return static_cast<std::size_t>((s - 1) * max_points + (i - 1));
}

using legend_label = fixed_text<20>;

// The characters a chart's title and each axis title keep; the Titles editor takes no more.
inline constexpr std::size_t chart_text_length = 100;
using chart_text = fixed_text<chart_text_length>;

struct chart_data {
    fixed_text<30> packing_label;
    series_block left_x{};
    series_block draw_left_x{};
    series_block right_x{};
    series_block draw_right_x{};
    series_block left_y{};
    series_block draw_left_y{};
    series_block right_y{};
    series_block draw_right_y{};
    std::array<std::int32_t, max_series> left_style{}; // 1 line, 2 markers
    std::array<std::int32_t, max_series> right_style{};
    std::int32_t scale_mode = 0; // -1 first drawing, 0 automatic, 1 manual limits
    // Legend labels hold a whole case name (20 characters).
    std::array<legend_label, max_series> left_labels{};
    std::array<legend_label, max_series> right_labels{};
    chart_text chart_title;
    chart_text x_title;
    chart_text left_y_title;
    chart_text right_y_title;
    fixed_text<15> left_legend_heading;
    fixed_text<15> right_legend_heading;
    fixed_text<30> chart_credit;
    float x_min = 0.0f, x_max = 0.0f;
    float right_x_min = 0.0f, right_x_max = 0.0f;
    float left_y_max = 0.0f, left_y_min = 0.0f;
    float right_y_min = 0.0f, right_y_max = 0.0f;
    std::int32_t n_left_series = 0;
    std::int32_t n_right_series = 0;
    std::int32_t n_left_points = 0;
    std::int32_t draw_n_left_points = 0;
    std::int32_t n_right_points = 0;
    std::int32_t draw_n_right_points = 0;
    std::int32_t right_own_range = 0;
    std::int32_t x_from_zero = 0;
    std::int32_t y_from_zero = 0;
    fixed_text<3> x_scale;
    fixed_text<3> y_scale;
};

} // namespace kyv::charts
