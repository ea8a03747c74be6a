#pragma once
// Presentation graphics as calls that append primitives to a display list:
// a graphics area with user units, a plot frame with a data range on linear
// or logarithmic axes, titles, scales with ticks and numbers, line and marker
// plots and legends. Plain C++; the painter replays the list.
#include <array>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "kit/display_list.h"

namespace kyv::kit {

struct axis_ticks {
    std::vector<double> values; // numbered ticks, ascending
    std::vector<std::string> labels;
    std::vector<double> minor; // unnumbered ticks between them, ascending
};

// Where a log axis from lo to hi starts.
double log_axis_start(double lo, double hi);

// Tick marks and their numbers for an axis from lo to hi: round steps of 1, 2
// or 5 times a power of ten on a linear axis. A log axis over at most three
// decades numbers 1, 2 and 5 times each power of ten and marks 3, 4, 6 to 9
// times as minor ticks; over at most six it numbers the powers of ten and
// marks 2 to 9 times; beyond that the powers of ten alone. decimals -1
// chooses the decimals from the step.
axis_ticks make_axis_ticks(double lo, double hi, bool log_scale, int decimals);

class graphics_builder {
  public:
    void set_target(display_list* target) { target_ = target; }
    display_list* target() const { return target_; }

    void area(double x1, double y1, double x2, double y2);
    void units(double x1, double y1, double x2, double y2);
    void clear();
    void colour_mode(int bits) { colour_bits_ = bits; }
    void colour(rgb_colour c) { colour_ = c; }
    void text_font(int family, int style, double width, double height);
    void line_width(int w) { line_width_ = w < 1 ? 1 : w; }
    void text_align(int a) { align_ = a; }
    void text(double x, double y, std::string_view s);

    void frame(double left, double bottom, double right, double top);
    void data_area(double x_min, double y_min, double x_max, double y_max);
    void scale_types(std::string_view x_scale, std::string_view y_scale);
    void decimals(int d) { decimals_ = d; }
    void main_title_factor(double f) { main_factor_ = f; }
    void x_title_factor(double f) { x_factor_ = f; }
    void y_title_factor(double f) { y_factor_ = f; }
    void main_title(std::string_view s, std::string_view options);
    void x_title(std::string_view s, std::string_view options);
    void y_title(std::string_view s, std::string_view options, bool right);
    void x_scale(std::string_view options);
    void y_scale(std::string_view options, bool right);
    void x_grid_lines(int on);
    void y_grid_lines(int on);
    void axis_lines(double x, double y);
    void new_plot(int plot_type, int n_sets, int n_points);
    void style(int set, int line_type, int marker, int fill, rgb_colour line_colour,
               rgb_colour marker_colour);
    void marker(int set, int symbol);
    void line_plot(std::span<const float> x, std::span<const float> y);
    void marker_plot(std::span<const float> x, std::span<const float> y);
    void legend(int set, double x, double y, std::string_view label);

    // Window fractions of a user-unit point and of a data point in the frame.
    point2 user_to_window(double x, double y) const;
    bool data_to_window(double x, double y, point2& out) const;
    clip_rect frame_rect() const;

  private:
    struct set_style {
        int line_type = 0;
        int marker = 0;
        rgb_colour line_colour = 0;
        rgb_colour marker_colour = 0;
        int symbol = 1;
        int plot_type = 6;
    };

    rgb_colour resolved(rgb_colour c) const;
    void draw_y_scale(std::string_view options, bool right);
    // A data value that lies on each axis, to place ticks and axis lines along the other.
    double x_in_range() const;
    double y_in_range() const;
    primitive& add(primitive_kind kind);
    primitive& add_text(point2 at, std::string_view s, text_anchor anchor, double angle,
                        double size_scale = 1.0);
    void add_line(point2 a, point2 b, rgb_colour c, int width, int type, bool clip);
    double text_height() const;
    double text_width() const;
    set_style& style_of(int set);
    text_anchor anchor_of(std::string_view options) const;

    display_list* target_ = nullptr;
    display_list discard_;
    // graphics area (window fractions) and its user units
    double ax1_ = 0, ay1_ = 0, ax2_ = 1, ay2_ = 1;
    double ux1_ = 0, uy1_ = 0, ux2_ = 1, uy2_ = 1;
    // plot frame (fractions of the area) and its data range
    double fl_ = 0.1, fb_ = 0.1, fr_ = 0.9, ft_ = 0.9;
    double dx1_ = 0, dy1_ = 0, dx2_ = 1, dy2_ = 1;
    bool x_log_ = false, y_log_ = false;
    int decimals_ = -1;
    double main_factor_ = 0.5, x_factor_ = 0.7, y_factor_ = 0.7;
    int colour_bits_ = 24;
    rgb_colour colour_ = 0;
    double char_width_ = 0.01, char_height_ = 0.03;
    int line_width_ = 1;
    int align_ = 0;
    std::vector<double> x_tick_positions_, y_tick_positions_; // window fractions of the last scales
    std::vector<double> x_minor_positions_, y_minor_positions_;
    int plot_type_ = 6;
    int n_points_ = 0;
    std::pair<double, double>
        left_numbers_{}; // text width and height of the left y scale since the last clear
    std::array<set_style, 21> sets_{};
};

} // namespace kyv::kit
