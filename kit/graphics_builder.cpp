#include "kit/graphics_builder.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <initializer_list>

namespace kyv::kit {

namespace {

constexpr rgb_colour grid_line_colour = 0xC0C0C0;
constexpr double marker_size = 0.016; // fraction of the area height
constexpr double number_scale = 0.8;  // axis numbers relative to the current text height
constexpr double legend_sample = 0.025;
constexpr rgb_colour minor_grid_line_colour = 0xE4E4E4; // drawn first, under the numbered lines
constexpr double minor_tick = 0.5;                      // length against a numbered tick's
// A log axis over at most this many decades numbers 2 and 5 times each decade as
// well; up to the second it marks the other multiples as minor ticks.
constexpr double few_decades = 3;
constexpr double many_decades = 6;

// Where a title with anchor a stands on the span from start to end.
double anchored(text_anchor a, double start, double end)
{
    if (a == text_anchor::left) return start;
    if (a == text_anchor::right) return end;
    return (start + end) / 2;
}

std::string_view trimmed(std::string_view s)
{
    while (!s.empty() && s.back() == ' ')
        s.remove_suffix(1);
    return s;
}

bool is_log(std::string_view scale)
{
    return scale.size() >= 3 && (scale[0] == 'L' || scale[0] == 'l') &&
           (scale[1] == 'O' || scale[1] == 'o') && (scale[2] == 'G' || scale[2] == 'g');
}

bool has(std::string_view options, char c)
{
    return options.find(c) != std::string_view::npos;
}

std::string fixed_number(double v, int decimals)
{
    char buf[48];
    std::snprintf(buf, sizeof buf, "%.*f", decimals, v);
    std::string s = buf;
    if (s == "-0" || s.rfind("-0.", 0) == 0) {
        bool all_zero = s.find_first_not_of("-0.") == std::string::npos;
        if (all_zero) s.erase(0, 1);
    }
    return s;
}

} // namespace

double log_axis_start(double lo, double hi)
{
    // A log axis has no place for zero or less: it starts three decades below its top.
    return lo > 0 ? lo : hi / 1000.0;
}

namespace {

// m times ten to the k, rounded once (a negative power as a division by an exact power).
double times_power_of_ten(double m, int k)
{
    return k >= 0 ? m * std::pow(10.0, k) : m / std::pow(10.0, -k);
}

// The multiples m * 10^k from the list that lie in lo..hi, in order.
std::vector<double> log_multiples(double lo, double hi, std::initializer_list<double> mantissas)
{
    const int k1 = static_cast<int>(std::floor(std::log10(lo) + 1e-9));
    const int k2 = static_cast<int>(std::floor(std::log10(hi) + 1e-9));
    std::vector<double> v;
    for (int k = k1; k <= k2 && v.size() < 400; ++k)
        for (double m : mantissas) {
            const double x = times_power_of_ten(m, k);
            if (x >= lo * (1 - 1e-9) && x <= hi * (1 + 1e-9)) v.push_back(x);
        }
    return v;
}

axis_ticks linear_ticks(double lo, double hi, int decimals)
{
    axis_ticks t;
    const double raw = (hi - lo) / 5.0;
    const double mag = std::pow(10.0, std::floor(std::log10(raw)));
    const double norm = raw / mag;
    const double step = (norm < 1.5 ? 1.0 : norm < 3.0 ? 2.0 : norm < 7.0 ? 5.0 : 10.0) * mag;
    const int auto_decimals = std::max(0, -static_cast<int>(std::floor(std::log10(step) + 1e-9)));
    const int d = decimals >= 0 ? decimals : auto_decimals;
    const double first = std::ceil(lo / step - 1e-9);
    for (double i = first; i * step <= hi + 1e-9 * step && t.values.size() < 100; i += 1.0) {
        double x = i * step;
        if (std::fabs(x) < 1e-12 * step) x = 0;
        t.values.push_back(x);
        t.labels.push_back(fixed_number(x, d));
    }
    return t;
}

axis_ticks log_ticks(double lo, double hi, int decimals)
{
    axis_ticks t;
    const double decades = std::log10(hi / lo);
    if (decades <= few_decades + 1e-9) {
        // Few decades leave room for 2 and 5 times each as numbers, the rest as minor ticks.
        t.values = log_multiples(lo, hi, {1, 2, 5});
        t.minor = log_multiples(lo, hi, {3, 4, 6, 7, 8, 9});
        if (t.values.size() < 2) {
            t.values = log_multiples(lo, hi, {1, 2, 3, 4, 5, 6, 7, 8, 9});
            t.minor.clear();
        }
        // Within a narrow part of one decade the round steps of a linear axis read best.
        if (t.values.size() < 2) return linear_ticks(lo, hi, decimals);
    } else {
        t.values = log_multiples(lo, hi, {1});
        if (decades <= many_decades) t.minor = log_multiples(lo, hi, {2, 3, 4, 5, 6, 7, 8, 9});
    }
    for (double x : t.values) {
        char buf[32];
        if (decimals >= 0)
            std::snprintf(buf, sizeof buf, "%.*f", decimals, x);
        else
            std::snprintf(buf, sizeof buf, "%g", x);
        t.labels.emplace_back(buf);
    }
    return t;
}

} // namespace

axis_ticks make_axis_ticks(double lo, double hi, bool log_scale, int decimals)
{
    if (!(hi > lo) || !std::isfinite(lo) || !std::isfinite(hi)) return {};
    if (!log_scale) return linear_ticks(lo, hi, decimals);
    if (!(hi > 0)) return {};
    return log_ticks(log_axis_start(lo, hi), hi, decimals);
}

rgb_colour graphics_builder::resolved(rgb_colour c) const
{
    if (colour_bits_ == 24) return c & 0xFFFFFF;
    return colour_palette[static_cast<unsigned>(c) % colour_palette.size()];
}

primitive& graphics_builder::add(primitive_kind kind)
{
    // Drawing with no output selected goes nowhere.
    display_list& list = target_ ? *target_ : discard_;
    if (!target_) list.items.clear();
    list.items.emplace_back();
    primitive& p = list.items.back();
    p.kind = kind;
    p.colour = resolved(colour_);
    p.line_width = line_width_;
    return p;
}

double graphics_builder::text_height() const
{
    return char_height_ * (ay2_ - ay1_);
}

double graphics_builder::text_width() const
{
    return char_width_ * (ax2_ - ax1_);
}

primitive& graphics_builder::add_text(point2 at, std::string_view s, text_anchor anchor, double angle,
                                      double size_scale)
{
    primitive& p = add(primitive_kind::text);
    p.points = {at};
    p.text = std::string(trimmed(s));
    p.anchor = anchor;
    p.angle = angle;
    p.size = text_height() * size_scale;
    p.char_width = text_width() * size_scale;
    return p;
}

void graphics_builder::add_line(point2 a, point2 b, rgb_colour c, int width, int type, bool clip)
{
    primitive& p = add(primitive_kind::polyline);
    p.points = {a, b};
    p.colour = c;
    p.line_width = width;
    p.line_type = type;
    p.clipped = clip;
    p.clip = frame_rect();
}

void graphics_builder::area(double x1, double y1, double x2, double y2)
{
    ax1_ = x1, ay1_ = y1, ax2_ = x2, ay2_ = y2;
}

void graphics_builder::units(double x1, double y1, double x2, double y2)
{
    ux1_ = x1, uy1_ = y1, ux2_ = x2, uy2_ = y2;
}

void graphics_builder::clear()
{
    if (target_) target_->items.clear();
    left_numbers_ = {};
}

void graphics_builder::text_font(int /*family*/, int /*style*/, double width, double height)
{
    if (width > 0) char_width_ = width;
    if (height > 0) char_height_ = height;
}

double graphics_builder::x_in_range() const
{
    return x_log_ ? log_axis_start(dx1_, dx2_) : dx1_;
}

double graphics_builder::y_in_range() const
{
    return y_log_ ? log_axis_start(dy1_, dy2_) : dy1_;
}

point2 graphics_builder::user_to_window(double x, double y) const
{
    const double fx = ux2_ != ux1_ ? (x - ux1_) / (ux2_ - ux1_) : 0;
    const double fy = uy2_ != uy1_ ? (y - uy1_) / (uy2_ - uy1_) : 0;
    return {ax1_ + fx * (ax2_ - ax1_), ay1_ + fy * (ay2_ - ay1_)};
}

clip_rect graphics_builder::frame_rect() const
{
    return {ax1_ + fl_ * (ax2_ - ax1_), ay1_ + fb_ * (ay2_ - ay1_), ax1_ + fr_ * (ax2_ - ax1_),
            ay1_ + ft_ * (ay2_ - ay1_)};
}

bool graphics_builder::data_to_window(double x, double y, point2& out) const
{
    auto fraction = [](double v, double lo, double hi, bool log, double& f) {
        if (log) {
            lo = log_axis_start(lo, hi);
            if (!(v > 0) || !(hi > 0) || hi == lo) return false;
            f = (std::log10(v) - std::log10(lo)) / (std::log10(hi) - std::log10(lo));
        } else {
            if (hi == lo) return false;
            f = (v - lo) / (hi - lo);
        }
        return std::isfinite(f);
    };
    double fx = 0, fy = 0;
    if (!fraction(x, dx1_, dx2_, x_log_, fx) || !fraction(y, dy1_, dy2_, y_log_, fy)) return false;
    const clip_rect r = frame_rect();
    out = {r.left + fx * (r.right - r.left), r.bottom + fy * (r.top - r.bottom)};
    return true;
}

void graphics_builder::text(double x, double y, std::string_view s)
{
    const text_anchor a = align_ == 1   ? text_anchor::centre
                          : align_ == 2 ? text_anchor::right
                                        : text_anchor::left;
    add_text(user_to_window(x, y), s, a, 0);
}

void graphics_builder::frame(double left, double bottom, double right, double top)
{
    fl_ = left, fb_ = bottom, fr_ = right, ft_ = top;
}

void graphics_builder::data_area(double x_min, double y_min, double x_max, double y_max)
{
    dx1_ = x_min, dy1_ = y_min, dx2_ = x_max, dy2_ = y_max;
}

void graphics_builder::scale_types(std::string_view x_scale, std::string_view y_scale)
{
    x_log_ = is_log(x_scale);
    y_log_ = is_log(y_scale);
}

text_anchor graphics_builder::anchor_of(std::string_view options) const
{
    if (has(options, 'L')) return text_anchor::left;
    if (has(options, 'R')) return text_anchor::right;
    return text_anchor::centre;
}

void graphics_builder::main_title(std::string_view s, std::string_view options)
{
    const clip_rect r = frame_rect();
    const text_anchor a = anchor_of(options);
    const double x = anchored(a, r.left, r.right);
    const double y = r.top + main_factor_ * (ay2_ - r.top) - 0.35 * text_height();
    add_text({x, y}, s, a, 0);
}

void graphics_builder::x_title(std::string_view s, std::string_view options)
{
    const clip_rect r = frame_rect();
    const text_anchor a = anchor_of(options);
    const double x = anchored(a, r.left, r.right);
    const double y = r.bottom - x_factor_ * (r.bottom - ay1_) - 0.35 * text_height();
    add_text({x, y}, s, a, 0);
}

void graphics_builder::y_title(std::string_view s, std::string_view options, bool right)
{
    const clip_rect r = frame_rect();
    const bool turned = has(options, '9');
    // Turned text runs upwards: its left is the bottom of the frame.
    const text_anchor a = anchor_of(options);
    const double along = anchored(a, r.bottom, r.top);
    const double x = right ? r.right + y_factor_ * (ax2_ - r.right) : r.left - y_factor_ * (r.left - ax1_);
    add_text({x, turned ? along : along - 0.35 * text_height()}, s, turned ? a : text_anchor::centre,
             turned ? 90 : 0);
}

void graphics_builder::x_scale(std::string_view options)
{
    const clip_rect r = frame_rect();
    add_line({r.left, r.bottom}, {r.right, r.bottom}, resolved(colour_), line_width_, 0, false);
    const axis_ticks t = make_axis_ticks(std::min(dx1_, dx2_), std::max(dx1_, dx2_), x_log_, decimals_);
    x_tick_positions_.clear();
    const double tick = 0.012 * (ay2_ - ay1_);
    for (std::size_t i = 0; i < t.values.size(); ++i) {
        point2 p;
        if (!data_to_window(t.values[i], y_in_range(), p)) continue;
        if (p.x < r.left - 1e-9 || p.x > r.right + 1e-9) continue;
        x_tick_positions_.push_back(p.x);
        if (has(options, 'T'))
            add_line({p.x, r.bottom}, {p.x, r.bottom + tick}, resolved(colour_), 1, 0, false);
        if (has(options, 'N'))
            add_text({p.x, r.bottom - 0.02 - number_scale * text_height()}, t.labels[i], text_anchor::centre,
                     0, number_scale);
    }
    x_minor_positions_.clear();
    for (double v : t.minor) {
        point2 p;
        if (!data_to_window(v, y_in_range(), p) || p.x < r.left - 1e-9 || p.x > r.right + 1e-9) continue;
        x_minor_positions_.push_back(p.x);
        if (has(options, 'T'))
            add_line({p.x, r.bottom}, {p.x, r.bottom + minor_tick * tick}, resolved(colour_), 1, 0, false);
    }
}

void graphics_builder::y_scale(std::string_view options, bool right)
{
    // The right axis mirrors the left: its numbers come in the same size even
    // when the text font has changed in between (for the legends).
    const double width = char_width_, height = char_height_;
    if (!right) {
        left_numbers_ = {char_width_, char_height_};
    } else if (left_numbers_.second > 0) {
        char_width_ = left_numbers_.first;
        char_height_ = left_numbers_.second;
    }
    draw_y_scale(options, right);
    char_width_ = width;
    char_height_ = height;
}

void graphics_builder::draw_y_scale(std::string_view options, bool right)
{
    const clip_rect r = frame_rect();
    const double side = right ? r.right : r.left;
    add_line({side, r.bottom}, {side, r.top}, resolved(colour_), line_width_, 0, false);
    const axis_ticks t = make_axis_ticks(std::min(dy1_, dy2_), std::max(dy1_, dy2_), y_log_, decimals_);
    y_tick_positions_.clear();
    const double tick = (right ? -0.012 : 0.012) * (ax2_ - ax1_);
    const double gap = 0.01 * (ax2_ - ax1_);
    for (std::size_t i = 0; i < t.values.size(); ++i) {
        point2 p;
        if (!data_to_window(x_in_range(), t.values[i], p)) continue;
        if (p.y < r.bottom - 1e-9 || p.y > r.top + 1e-9) continue;
        y_tick_positions_.push_back(p.y);
        if (has(options, 'T')) add_line({side, p.y}, {side + tick, p.y}, resolved(colour_), 1, 0, false);
        if (has(options, 'N'))
            add_text({right ? side + gap : side - gap, p.y - 0.35 * number_scale * text_height()},
                     t.labels[i], right ? text_anchor::left : text_anchor::right, 0, number_scale);
    }
    y_minor_positions_.clear();
    for (double v : t.minor) {
        point2 p;
        if (!data_to_window(x_in_range(), v, p) || p.y < r.bottom - 1e-9 || p.y > r.top + 1e-9) continue;
        y_minor_positions_.push_back(p.y);
        if (has(options, 'T'))
            add_line({side, p.y}, {side + minor_tick * tick, p.y}, resolved(colour_), 1, 0, false);
    }
}

void graphics_builder::x_grid_lines(int on)
{
    if (on == 0) return;
    const clip_rect r = frame_rect();
    for (double x : x_minor_positions_)
        add_line({x, r.bottom}, {x, r.top}, minor_grid_line_colour, 1, 1, true);
    for (double x : x_tick_positions_)
        add_line({x, r.bottom}, {x, r.top}, grid_line_colour, 1, 1, true);
}

void graphics_builder::y_grid_lines(int on)
{
    if (on == 0) return;
    const clip_rect r = frame_rect();
    for (double y : y_minor_positions_)
        add_line({r.left, y}, {r.right, y}, minor_grid_line_colour, 1, 1, true);
    for (double y : y_tick_positions_)
        add_line({r.left, y}, {r.right, y}, grid_line_colour, 1, 1, true);
}

void graphics_builder::axis_lines(double x, double y)
{
    const clip_rect r = frame_rect();
    point2 p;
    if (data_to_window(x, y_in_range(), p) && p.x >= r.left - 1e-9 && p.x <= r.right + 1e-9)
        add_line({p.x, r.bottom}, {p.x, r.top}, resolved(colour_), line_width_, 0, true);
    if (data_to_window(x_in_range(), y, p) && p.y >= r.bottom - 1e-9 && p.y <= r.top + 1e-9)
        add_line({r.left, p.y}, {r.right, p.y}, resolved(colour_), line_width_, 0, true);
}

void graphics_builder::new_plot(int plot_type, int /*n_sets*/, int n_points)
{
    plot_type_ = plot_type;
    n_points_ = std::max(n_points, 0);
}

graphics_builder::set_style& graphics_builder::style_of(int set)
{
    return sets_[static_cast<std::size_t>(std::clamp(set, 1, static_cast<int>(sets_.size())) - 1)];
}

void graphics_builder::style(int set, int line_type, int marker, int /*fill*/, rgb_colour line_colour,
                             rgb_colour marker_colour)
{
    set_style& s = style_of(set);
    s.line_type = line_type;
    s.marker = marker;
    s.line_colour = line_colour;
    s.marker_colour = marker_colour;
}

void graphics_builder::marker(int set, int symbol)
{
    style_of(set).symbol = symbol;
}

void graphics_builder::line_plot(std::span<const float> x, std::span<const float> y)
{
    set_style& s = style_of(1);
    s.plot_type = 6;
    const std::size_t n = std::min({x.size(), y.size(), static_cast<std::size_t>(n_points_)});
    std::vector<point2> run;
    auto flush = [&] {
        if (run.size() >= 2) {
            primitive& p = add(primitive_kind::polyline);
            p.points = run;
            p.colour = resolved(s.line_colour);
            p.line_type = s.line_type;
            p.clipped = true;
            p.clip = frame_rect();
        }
        run.clear();
    };
    for (std::size_t i = 0; i < n; ++i) {
        point2 p;
        if (data_to_window(x[i], y[i], p))
            run.push_back(p);
        else
            flush(); // a point a log axis cannot show breaks the line
    }
    flush();
}

void graphics_builder::marker_plot(std::span<const float> x, std::span<const float> y)
{
    set_style& s = style_of(1);
    s.plot_type = 7;
    const std::size_t n = std::min({x.size(), y.size(), static_cast<std::size_t>(n_points_)});
    for (std::size_t i = 0; i < n; ++i) {
        point2 at;
        if (!data_to_window(x[i], y[i], at)) continue;
        // A point inside the frame shows its whole marker, also on the frame's edge; one outside shows none.
        const clip_rect r = frame_rect();
        constexpr double edge = 1e-9;
        const auto outside = [](double v, double a, double b) {
            return v < std::min(a, b) - edge || v > std::max(a, b) + edge;
        };
        if (outside(at.x, r.left, r.right) || outside(at.y, r.bottom, r.top)) continue;
        primitive& p = add(primitive_kind::marker);
        p.points = {at};
        p.colour = resolved(s.marker_colour);
        p.symbol = s.symbol;
        p.size = marker_size * (ay2_ - ay1_);
    }
}

void graphics_builder::legend(int set, double x, double y, std::string_view label)
{
    const set_style& s = style_of(set);
    const point2 at = user_to_window(x, y);
    const double mid = at.y + 0.35 * text_height();
    const double sample = legend_sample * (ax2_ - ax1_);
    if (s.plot_type == 7) {
        primitive& p = add(primitive_kind::marker);
        p.points = {{at.x + sample / 2, mid}};
        p.colour = resolved(s.marker_colour);
        p.symbol = s.symbol;
        p.size = marker_size * (ay2_ - ay1_);
    } else {
        add_line({at.x, mid}, {at.x + sample, mid}, resolved(s.line_colour), line_width_, s.line_type, false);
    }
    // A label too long for the room right of the legend goes on below rather than be cut.
    add_text({at.x + sample * 1.2, at.y}, label, text_anchor::left, 0).wrap = true;
}

} // namespace kyv::kit
