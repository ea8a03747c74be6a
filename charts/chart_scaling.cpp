#include "charts/chart_scaling.h"

#include <algorithm>
#include <cmath>

#include "charts/chart_drawing.h"

namespace kyv::charts {

value_range series_range(const series_block& block, int n_points, int n_series)
{
    value_range r;
    bool any = false;
    for (int s = 1; s <= n_series; ++s)
        for (int i = 1; i <= n_points && i <= max_points; ++i) {
            const float v = block[series_place(s, i)];
            if (!std::isfinite(v)) continue;
            r.min = any ? std::min(r.min, v) : v;
            r.max = any ? std::max(r.max, v) : v;
            any = true;
        }
    return r;
}

bool is_log_scale(const fixed_text<3>& scale)
{
    return scale.str() == "LOG";
}

namespace {

bool coordinate_drawable(float v, bool log_axis)
{
    return std::isfinite(v) && (!log_axis || v > 0.0f);
}

} // namespace

bool left_series_drawable(const chart_data& d, int s)
{
    const bool x_log = is_log_scale(d.x_scale);
    const bool y_log = is_log_scale(d.y_scale);
    for (int i = 1; i <= d.draw_n_left_points && i <= max_points; ++i)
        if (coordinate_drawable(d.draw_left_x[series_place(s, i)], x_log) &&
            coordinate_drawable(d.draw_left_y[series_place(s, i)], y_log))
            return true;
    return false;
}

bool right_series_drawable(const chart_data& d, int s)
{
    const bool x_log = is_log_scale(d.x_scale);
    const bool y_log = is_log_scale(d.y_scale);
    if (d.draw_n_right_points < 1) return false;
    for (int i = 1; i <= d.draw_n_right_points && i <= max_points; ++i) {
        const float x = d.draw_right_x[series_place(s, i)];
        const float y = d.draw_right_y[series_place(s, i)];
        if (!coordinate_drawable(x, x_log) || !coordinate_drawable(y, y_log) || x < 0.0f || y < 0.0f)
            return false;
    }
    return true;
}

bool any_left_series_drawable(const chart_data& d)
{
    for (int s = 1; s <= d.n_left_series; ++s)
        if (left_series_drawable(d, s)) return true;
    return false;
}

bool any_right_series_drawable(const chart_data& d)
{
    for (int s = 1; s <= d.n_right_series; ++s)
        if (right_series_drawable(d, s)) return true;
    return false;
}

bool scales_empty(const chart_data& d)
{
    const auto empty = [](float lo, float hi) {
        return !std::isfinite(lo) || !std::isfinite(hi) || lo == hi;
    };
    return empty(d.x_min, d.x_max) || empty(d.left_y_min, d.left_y_max) ||
           (d.n_right_series > 0 && empty(d.right_y_min, d.right_y_max));
}

float drawn_x_min(const chart_data& d)
{
    if (!is_log_scale(d.x_scale) || d.x_min > 0.0f) return d.x_min;
    float lo = 0.0f;
    auto scan = [&lo](const series_block& x, int n_points, int n_series) {
        for (int s = 1; s <= n_series; ++s)
            for (int i = 1; i <= n_points; ++i) {
                const float v = x[series_place(s, i)];
                if (v > 0.0f && (lo == 0.0f || v < lo)) lo = v;
            }
    };
    scan(d.draw_left_x, d.draw_n_left_points, d.n_left_series);
    scan(d.draw_right_x, d.draw_n_right_points, d.n_right_series);
    return lo > 0.0f ? lo : d.x_min;
}

namespace {

// Limits of a y axis from the data range lo..hi: 10 % beyond a logarithmic or
// one-point range, 1 % of the range on a linear one.
value_range y_margins(float lo, float hi, int n_points, bool log_axis, bool from_zero)
{
    value_range r;
    if (n_points <= 1 || log_axis) {
        r.min = static_cast<float>(static_cast<double>(lo) * 0.9);
        r.max = static_cast<float>(static_cast<double>(hi) * 1.1);
        return r;
    }
    const float span = hi - lo;
    const double d = static_cast<double>(span) * 0.01;
    r.max = static_cast<float>(static_cast<double>(hi) + d);
    r.min = from_zero ? 0.0f : static_cast<float>(static_cast<double>(lo) - d);
    return r;
}

// Room round a marker, as a fraction of an axis' span: half a marker is 0.8 %
// of the area's height, which across a window half as wide as high and a frame
// of 0.775 of its width is 2.1 % of the frame.
constexpr double marker_room = 0.025;

// Widens lo..hi where v stands closer than marker_room of the span to an end,
// so that a marker there is drawn whole inside the frame. A logarithmic axis
// is widened in its logarithms, as it is drawn.
void make_room(float& lo, float& hi, float v, bool log_axis)
{
    if (!std::isfinite(v) || !(hi > lo) || v < lo || v > hi) return;
    if (log_axis && !(lo > 0.0f && v > 0.0f)) return;
    const auto to_axis = [log_axis](float a) { return log_axis ? std::log10(double{a}) : double{a}; };
    const auto from_axis = [log_axis](double a) {
        return static_cast<float>(log_axis ? std::pow(10.0, a) : a);
    };
    double a = to_axis(lo);
    double b = to_axis(hi);
    const double p = to_axis(v);
    if (b - p < marker_room * (b - a)) b = (p - marker_room * a) / (1.0 - marker_room);
    if (p - a < marker_room * (b - a)) a = (p - marker_room * b) / (1.0 - marker_room);
    lo = from_axis(a);
    hi = from_axis(b);
}

// Gives the points that are drawn as markers room inside the frame.
void make_marker_room(chart_data& d)
{
    const bool log_x = is_log_scale(d.x_scale);
    const bool log_y = is_log_scale(d.y_scale);
    const bool right_own = d.right_own_range == 1;
    const auto side = [&](const series_block& x, const series_block& y, int n_series, int n_points,
                          const std::array<std::int32_t, max_series>& style, bool right) {
        if (n_points > max_marker_points) return;
        for (int s = 1; s <= n_series; ++s) {
            if (style[static_cast<std::size_t>(s - 1)] != 2) continue;
            if (right ? !right_series_drawable(d, s) : !left_series_drawable(d, s)) continue;
            for (int i = 1; i <= n_points; ++i) {
                make_room(d.x_min, d.x_max, x[series_place(s, i)], log_x);
                float& y_lo = right && right_own ? d.right_y_min : d.left_y_min;
                float& y_hi = right && right_own ? d.right_y_max : d.left_y_max;
                make_room(y_lo, y_hi, y[series_place(s, i)], log_y);
            }
        }
    };
    side(d.draw_left_x, d.draw_left_y, d.n_left_series, d.draw_n_left_points, d.left_style, false);
    if (d.n_right_series > 0)
        side(d.draw_right_x, d.draw_right_y, d.n_right_series, d.draw_n_right_points, d.right_style, true);
    if (d.n_right_series > 0 && !right_own) {
        d.right_y_min = d.left_y_min;
        d.right_y_max = d.left_y_max;
    }
}

} // namespace

void auto_scale(chart_data& d)
{
    const value_range x = series_range(d.draw_left_x, d.draw_n_left_points, d.n_left_series);
    const value_range y = series_range(d.draw_left_y, d.draw_n_left_points, d.n_left_series);
    d.x_min = x.min;
    d.x_max = x.max;
    d.left_y_min = y.min;
    d.left_y_max = y.max;
    float lo = d.left_y_min;
    float hi = d.left_y_max;
    const bool log_y = is_log_scale(d.y_scale);

    const bool right_drawn = d.n_right_series > 0 && any_right_series_drawable(d);
    if (right_drawn) {
        const value_range rx = series_range(d.draw_right_x, d.draw_n_right_points, d.n_right_series);
        d.right_x_min = rx.min;
        d.right_x_max = rx.max;
        d.x_max = std::max(d.x_max, d.right_x_max);
        d.x_min = std::min(d.x_min, d.right_x_min);
        if (d.right_own_range == 0) {
            const value_range ry = series_range(d.draw_right_y, d.draw_n_right_points, d.n_right_series);
            d.right_y_min = ry.min;
            d.right_y_max = ry.max;
            lo = std::min(d.left_y_min, d.right_y_min);
            hi = std::max(d.left_y_max, d.right_y_max);
        }
    }

    const value_range left = y_margins(lo, hi, d.draw_n_left_points, log_y, d.y_from_zero == 1);
    d.left_y_min = left.min;
    d.left_y_max = left.max;

    if (d.n_right_series > 0) {
        if (d.right_own_range == 1) {
            const value_range ry = series_range(d.draw_right_y, d.draw_n_right_points, d.n_right_series);
            const value_range right = y_margins(ry.min, ry.max, d.draw_n_right_points, log_y, false);
            d.right_y_min = right.min;
            d.right_y_max = right.max;
        } else {
            d.right_y_min = d.left_y_min;
            d.right_y_max = d.left_y_max;
        }
    }

    if (d.x_from_zero == 1) d.x_min = 0.0f;
    make_marker_room(d);
}

} // namespace kyv::charts
